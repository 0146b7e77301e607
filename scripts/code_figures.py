#!/usr/bin/env python3
"""Prints size and coupling figures of the source tree it is run in (or the tree given as
the first argument), so that a change to the program's shape can be measured before and after.

How each figure is counted:

- Source files are the .cpp and .h files under app/ (tests/ for the test figures). Before
  scanning, comments, string and character literals and preprocessor lines are blanked out
  (newlines kept, so line numbers stay right).
- Routines: function bodies found by brace matching at namespace or class scope. A "{" met
  there opens a namespace (after `namespace` or `extern "C"`), a class (after `class`,
  `struct`, `union` or `enum` with no parameter list before it), an initialiser (after "="),
  or a routine when the text since the last ";", "{" or "}" holds a parameter list. Braces
  inside a constructor's initialiser list are part of its head. Lambdas and local classes
  inside a routine belong to that routine. A routine's length runs from the first line of
  its head (the line of its name) to the line of its closing brace, both included.
- Routines taking the whole AppState: routines whose parameter list names `AppState&` or
  `const AppState&`; also shown by the folder under app/ they are in ("(top)": the files at
  the top of app/, where the program is put together).
- Classes holding an AppState&: declarations `AppState& name;` (optionally const), that is a
  reference without an initialiser, which only a class member can be; one per class.
- Files including app_state.h: files whose #include line names app_state.h, counted
  separately for app/ (app_state.cpp itself included) and tests/.
- Raw FileError numbers: `FileError` followed by ==, !=, <, >, <=, >= or = and a number, or
  a number followed by == or != and a name ending in `FileError`.
- Files over 1,000 and over 800 lines: app/ files by their line count, listed.
- Routines over 150 and over 120 lines: as measured above, listed longest first.
"""

import os
import re
import sys

SOURCE_ENDINGS = (".cpp", ".h")


def source_files(root, folder):
    found = []
    base = os.path.join(root, folder)
    for dirpath, dirnames, filenames in os.walk(base):
        dirnames.sort()
        for name in sorted(filenames):
            if name.endswith(SOURCE_ENDINGS):
                found.append(os.path.join(dirpath, name))
    return found


def blank_out(text):
    """Returns text with comments, literals and preprocessor lines replaced by spaces."""
    out = []
    i = 0
    n = len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if line_start and c == "#":
            # A preprocessor line, with its continuations.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append(" \n")
                    i += 2
                    continue
                out.append(" ")
                i += 1
            continue
        line_start = False
        if c == "\n":
            out.append(c)
            line_start = True
            i += 1
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c == "R" and i + 1 < n and text[i + 1] == '"' and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delim = text[i + 2:open_paren]
            end = text.find(")" + delim + '"', open_paren)
            end = n if end < 0 else end + len(delim) + 2
            out.append("R\"" + re.sub(r"[^\n]", " ", text[i + 2:end - 1]) + "\"")
            i = end
        elif c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum())):
            quote = c
            j = i + 1
            while j < n and text[j] != quote and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(quote + " " * max(0, j - i - 2) + (quote if j - i >= 2 else ""))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def matching_paren(text, start):
    depth = 0
    for k in range(start, len(text)):
        if text[k] == "(":
            depth += 1
        elif text[k] == ")":
            depth -= 1
            if depth == 0:
                return k
    return -1


NAME_BEFORE_PAREN = re.compile(r"((?:[A-Za-z_~][\w]*\s*(?:<[^()]*>)?\s*::\s*)*(?:operator\s*[^\s(]+|~?[A-Za-z_]\w*))\s*$")
INIT_LIST = re.compile(r"\)\s*(?:const\s*|noexcept\s*|override\s*|final\s*)*:(?!:)")


class Routine:
    def __init__(self, path, name, first_line, last_line, params):
        self.path = path
        self.name = name
        self.first_line = first_line
        self.last_line = last_line
        self.params = params

    @property
    def length(self):
        return self.last_line - self.first_line + 1


def matching_brace(text, start):
    """The index of the brace closing the one at `start`, or the last index if it never closes."""
    depth = 0
    k = start
    while k < len(text):
        if text[k] == "{":
            depth += 1
        elif text[k] == "}":
            depth -= 1
            if depth == 0:
                return k
        k += 1
    return k


def scan_routines(path, text):
    """Finds the routine bodies of one blanked-out file."""
    routines = []
    stack = []  # kinds of the open braces: "scope" (namespace, class) or "other"
    head_start = 0
    line_of = []
    line = 1
    for ch in text:
        line_of.append(line)
        if ch == "\n":
            line += 1
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c in ";}" :
            if c == "}" and stack:
                stack.pop()
            head_start = i + 1
            i += 1
            continue
        if c != "{":
            i += 1
            continue
        head = text[head_start:i]
        stripped = head.strip()
        paren = head.find("(")
        if re.search(r"\bnamespace\b", head) or re.search(r"\bextern\s+\"", head):
            stack.append("scope")
            head_start = i + 1
            i += 1
            continue
        if paren >= 0 and INIT_LIST.search(head) and re.search(r"[\w>]\s*$", stripped) and not re.search(r"\)\s*$", stripped):
            # A brace initialiser inside a constructor's initialiser list: part of the head.
            i = matching_brace(text, i) + 1
            continue
        if re.search(r"=\s*$", stripped) or re.search(r"\breturn\b", head):
            kind = "other"
        elif paren < 0 and re.search(r"\b(class|struct|union|enum)\b", head):
            kind = "scope"
        elif paren >= 0:
            kind = "routine"
        else:
            kind = "other"
        if kind != "routine":
            # An initialiser or other braces at this scope: skipped whole.
            if kind == "other":
                i = matching_brace(text, i) + 1
                continue
            stack.append(kind)
            head_start = i + 1
            i += 1
            continue
        # A routine: its body runs to the matching brace.
        absolute_paren = head_start + paren
        match = NAME_BEFORE_PAREN.search(text[head_start:absolute_paren])
        name = re.sub(r"\s+", "", match.group(1)) if match else "?"
        name_at = head_start + (match.start(1) if match else len(head) - len(head.lstrip()))
        close = matching_paren(text, absolute_paren)
        params = text[absolute_paren:close + 1] if close >= 0 else ""
        j = min(matching_brace(text, i), n - 1)
        routines.append(Routine(path, name, line_of[name_at], line_of[j], params))
        head_start = j + 1
        i = j + 1
    return routines


APPSTATE_PARAM = re.compile(r"\bAppState\s*&")
APPSTATE_MEMBER = re.compile(r"\bAppState\s*&\s*\w+\s*;")
INCLUDES_APP_STATE = re.compile(r'^\s*#\s*include\s*["<][^">]*\bapp_state\.h[">]', re.M)
RAW_FILE_ERROR = re.compile(r"\bFileError\s*(?:==|!=|<=|>=|<|>|=)\s*-?\d+|\b\d+\s*(?:==|!=)\s*[\w.>-]*FileError\b")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    root = os.path.abspath(root)
    app_files = source_files(root, "app")
    test_files = source_files(root, "tests")

    routines = []
    members = 0
    app_including = 0
    raw_file_error = 0
    lengths = []
    for path in app_files:
        with open(path, encoding="utf-8", errors="replace") as f:
            raw = f.read()
        text = blank_out(raw)
        rel = os.path.relpath(path, root)
        routines.extend(scan_routines(rel, text))
        members += len(APPSTATE_MEMBER.findall(text))
        if INCLUDES_APP_STATE.search(raw):
            app_including += 1
        raw_file_error += len(RAW_FILE_ERROR.findall(text))
        lengths.append((raw.count("\n") + (0 if raw.endswith("\n") or not raw else 1), rel))

    tests_including = 0
    for path in test_files:
        with open(path, encoding="utf-8", errors="replace") as f:
            if INCLUDES_APP_STATE.search(f.read()):
                tests_including += 1

    whole_state = [r for r in routines if APPSTATE_PARAM.search(r.params)]
    print(f"routines in app/: {len(routines)}")
    print(f"routines taking the whole AppState: {len(whole_state)}")
    by_folder = {}
    for r in whole_state:
        parts = r.path.split(os.sep)
        folder = parts[1] if len(parts) > 2 else "(top)"
        by_folder[folder] = by_folder.get(folder, 0) + 1
    print("    by folder: " + ", ".join(f"{f} {n}" for f, n in sorted(by_folder.items(), key=lambda x: (-x[1], x[0]))))
    print(f"classes holding an AppState&: {members}")
    print(f"app files including app_state.h: {app_including}")
    print(f"test files including app_state.h: {tests_including}")
    print(f"raw numbers compared with or assigned to FileError: {raw_file_error}")
    for limit in (1000, 800):
        over = sorted((l for l in lengths if l[0] > limit), reverse=True)
        print(f"files over {limit:,} lines: {len(over)}")
        for count, rel in over:
            print(f"  {count:5d}  {rel}")
    for limit in (150, 120):
        over = sorted((r for r in routines if r.length > limit), key=lambda r: (-r.length, r.path))
        print(f"routines over {limit} lines: {len(over)}")
        for r in over:
            print(f"  {r.length:5d}  {r.path}:{r.first_line}  {r.name}")


if __name__ == "__main__":
    main()
