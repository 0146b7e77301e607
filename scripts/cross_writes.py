#!/usr/bin/env python3
"""Counts writes into a subsystem's part of the state made by code in another subsystem's folder.

Usage: cross_writes.py [--build DIR] [--jobs N] [--list] [ROOT]
       cross_writes.py --check

ROOT is the source tree (default: the tree this script is in); DIR holds its
compile_commands.json (default ROOT/build/ci). The count reads the program with clang-query
(the clang compiler's front end), so every expression is seen as the compiler sees it: types,
overloaded operators, implicit `this`. `--list` prints every counted cross write. `--check`
counts a small built-in tree with known writes and exits non-zero if the counts differ.

How a write is counted:

- The writes are, in the .cpp files under app/ and every header they include from app/
  (directly or through the build's layer roots, whose links lead back to app/; a write in a
  header counts once however many files include it; template instantiations are
  not counted again; nor are the member copies of a compiler-made or defaulted operator=):
  - an assignment or compound assignment (=, +=, -=, *=, /=, %=, &=, |=, ^=, <<=, >>=), built
    in or an overloaded operator (so `st.main.Name = "x"` on a std::string counts); its target
    is the left-hand side;
  - ++ or --, prefix or postfix, built in or overloaded; its target is the operand;
  - a call of a non-const member function declared outside app/ (the standard library's and
    Qt's: push_back, clear, resize, insert, erase, append, ...) except the accessors that only
    hand out a reference or an iterator (operator[], at, front, back, begin, end, rbegin, rend,
    data, find, lower_bound, upper_bound, equal_range); its target is the object called on.
  A call of a routine or member function of the program's own is not a write here, even where
  it takes a non-const reference: the routine is counted where it writes (and a write through
  a reference parameter is counted only where the parameter's own type places it, below).
- A local reference is followed to what it was initialised with: after `auto& L =
  st.record.ClientLines;` the write `L[11] = x` is a write into the record, and so on through
  a reference to a reference. Pointers (`*p = 1`) and the variables of range-for loops are
  not followed.
- The target is followed inward through parentheses, casts, subscripts (built in and
  operator[]), the accessor calls above and member accesses (`.` and `->`) to its root. A write
  whose root is a local variable or parameter held by value (a copy, not a part of the state)
  is not counted. Roots that are references, pointers, `this` (a class's members, including
  the references it holds) or anything else are.
- The part written is found from the written member back toward the root: the first struct or
  class that declares one of the members on the way and is declared in a subsystem's folder
  (app/<folder>/, any folder but base and platform) owns the write. So `st.intake.Fields[14]
  = 1` is owned by the folder that declares the type of `AppState::intake` (intake_fees),
  `st.record.matching.SeriesStep = 1` by the folder declaring `matching`'s type, and
  `m.Offset += 1` through a `frame::MainState& m` by frame. AppState itself (app/app_state.h)
  owns nothing. Where no member on the way is declared in a subsystem's folder, the type of
  the target itself decides (`st.grid = MonthGrid()`, `part = {}` through a part reference).
  A type is placed by where its definition is (struct or class with a body, found in the
  headers and sources under app/), and else by its namespace when that names a folder. A
  class's writes to its own members count for the class's folder, so the total holds them;
  a copy of another subsystem's struct that a class holds by value counts for that struct's
  folder.
- The writing folder is the folder of the file the write is in; the files at the top of app/
  (where the program is put together) are shown as "(top)" and left out of the cross total.
  A write is a cross write when the writing folder is not the owning folder.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from code_figures import blank_out  # noqa: E402

NOT_OWNERS = ("base", "platform")
TOP = "(top)"
ASSIGN_OPERATORS = ["=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>="]
ACCESSORS = ["operator[]", "at", "front", "back", "begin", "end", "rbegin", "rend", "data",
             "find", "lower_bound", "upper_bound", "equal_range"]


def quoted(names):
    return ", ".join('"%s"' % n for n in names)


# The build reaches app/'s headers through its layer roots (folders of links to them).
APP_FILES = '"/app/|/layer_roots/"'
IN_APP = ('isExpansionInFileMatching(' + APP_FILES + '), unless(isInTemplateInstantiation()), '
          'unless(hasAncestor(functionDecl(anyOf(isImplicit(), isDefaulted()))))')
MATCHERS = [
    'binaryOperator(isAssignmentOperator(), %s, hasLHS(expr().bind("t")))' % IN_APP,
    'cxxOperatorCallExpr(hasAnyOverloadedOperatorName(%s), %s, hasArgument(0, expr().bind("t")))'
    % (quoted(ASSIGN_OPERATORS), IN_APP),
    'unaryOperator(hasAnyOperatorName("++", "--"), %s, hasUnaryOperand(expr().bind("t")))' % IN_APP,
    'cxxOperatorCallExpr(hasAnyOverloadedOperatorName("++", "--"), %s, hasArgument(0, expr().bind("t")))'
    % IN_APP,
    'cxxMemberCallExpr(%s, on(expr().bind("t")), callee(cxxMethodDecl(unless(isConst()), '
    'unless(hasAnyName(%s)), unless(isExpansionInFileMatching(%s)))))' % (IN_APP, quoted(ACCESSORS), APP_FILES),
]
# The local references a write can go through (`auto& L = st.record.ClientLines;`).
ALIASES = ('varDecl(hasType(lValueReferenceType()), hasInitializer(expr()), unless(parmVarDecl()), '
           'isExpansionInFileMatching(%s)).bind("alias")' % APP_FILES)


# ---------------------------------------------------------------------------------------------
# Where each type is declared.

TYPE_HEAD = re.compile(r"\b(namespace|struct|class|union)\b\s*((?:\w+\s*::\s*)*\w+)?")


def declared_types(root):
    """Maps the qualified name of each struct or class defined under app/ to its folder."""
    found = {}
    app = os.path.join(root, "app")
    for dirpath, dirnames, filenames in os.walk(app):
        dirnames.sort()
        rel = os.path.relpath(dirpath, app)
        folder = TOP if rel == "." else rel.split(os.sep)[0]
        for name in sorted(filenames):
            if not name.endswith((".h", ".cpp")):
                continue
            with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as f:
                text = blank_out(f.read())
            scan_types(text, folder, found)
    return found


def scan_types(text, folder, found):
    # A stack of the scopes the braces open: a name for a namespace or class, None otherwise.
    stack = []
    pending = None  # the scope the next "{" opens
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c.isalpha() or c == "_":
            m = TYPE_HEAD.match(text, i)
            if m and m.start() == i and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
                keyword, name = m.group(1), m.group(2)
                # What follows the name decides: "{" or a base list opens a body.
                j = m.end()
                while j < n and text[j] in " \t\n":
                    j += 1
                rest = text[j:j + 200]
                if keyword == "namespace":
                    if rest.startswith("{"):
                        pending = ("namespace", name or "(anonymousnamespace)")
                elif name and (rest.startswith("{") or re.match(r"final\b\s*[{:]", rest) or
                               (rest.startswith(":") and not rest.startswith("::"))):
                    pending = ("class", re.sub(r"\s+", "", name))
                    scope = [s for s in stack if s]
                    qualified = "::".join(scope + [pending[1]])
                    found.setdefault(qualified, folder)
                i = m.end()
                continue
            while i < n and (text[i].isalnum() or text[i] == "_"):
                i += 1
            continue
        if c == "{":
            stack.append(pending[1] if pending else None)
            pending = None
        elif c == "}":
            if stack:
                stack.pop()
        elif c == ";":
            pending = None
        i += 1


# ---------------------------------------------------------------------------------------------
# Reading clang-query's output.

class Node:
    def __init__(self, kind, line):
        self.kind = kind
        self.line = line
        self.children = []

    def types(self):
        """The node's type as written and, if it differs, as it desugars."""
        m = re.search(r"> '((?:[^']|'(?!:|\s))*)'(?::'([^']*)')?", self.line)
        if not m:
            return "", ""
        return m.group(1), m.group(2) or m.group(1)


def parse_dump(lines):
    root = None
    stack = []
    for line in lines:
        m = re.match(r"^([ |`-]*)([A-Za-z]\w*)", line)
        if not m:
            continue
        depth = len(m.group(1)) // 2
        node = Node(m.group(2), line)
        while len(stack) > depth:
            stack.pop()
        if stack:
            stack[-1].children.append(node)
        else:
            root = node
        stack.append(node)
    return root


LOCATION = re.compile(r'^(/[^:]+):(\d+):(\d+): note: "t" binds here')


def parse_output(text, aliases):
    """Yields (path, line, column, dump root) for every write in clang-query's output, and
    fills `aliases` with the initialiser of each local reference, by its declaration's address."""
    for block in text.split("\nMatch #")[1:]:
        lines = block.split("\n")
        where = None
        dump = []
        in_dump = False
        alias = False
        for line in lines:
            if where is None:
                m = LOCATION.match(line)
                if m:
                    where = (m.group(1), int(m.group(2)), int(m.group(3)))
                    continue
            if line.startswith('Binding for "t":') or line.startswith('Binding for "alias":'):
                in_dump = True
                alias = line.startswith('Binding for "alias":')
                continue
            if in_dump:
                if not line.strip():
                    in_dump = False
                    continue
                dump.append(line)
        if alias and dump:
            declaration = parse_dump(dump)
            m = re.match(r"VarDecl (0x[0-9a-f]+) ", declaration.line.lstrip("|`- ")) if declaration else None
            if m and declaration.children:
                aliases[m.group(1)] = declaration.children[0]
        elif where and dump:
            yield where + (parse_dump(dump),)


def plain_type(name):
    name = re.sub(r"\b(const|volatile|struct|class|union)\b", "", name)
    name = re.sub(r"<.*", "", name)  # a template's arguments
    name = name.replace("*", "").replace("&", "")
    return re.sub(r"\s+", "", name)


SKIPPED = ("ImplicitCastExpr", "ParenExpr", "CXXStaticCastExpr", "CStyleCastExpr",
           "CXXFunctionalCastExpr", "MaterializeTemporaryExpr", "ExprWithCleanups",
           "CXXConstCastExpr", "CXXReinterpretCastExpr", "CXXBindTemporaryExpr")


def member_chain(node):
    """The member accesses from the target inward, as (member name, holder's type), and the
    root the chain starts from."""
    chain = []
    while node is not None:
        kind = node.kind
        if kind in SKIPPED or kind == "ArraySubscriptExpr":
            node = node.children[0] if node.children else None
        elif kind == "CXXOperatorCallExpr":
            # operator[] or operator-> : the callee, then the object.
            node = node.children[1] if len(node.children) > 1 else None
        elif kind == "CXXMemberCallExpr":
            callee = node.children[0] if node.children else None
            node = callee.children[0] if callee is not None and callee.children else None
        elif kind == "MemberExpr":
            m = re.search(r" (?:\.|->)(\w+) 0x", node.line)
            base = node.children[0] if node.children else None
            holder = base.types()[1] if base is not None else ""
            chain.append((m.group(1) if m else "?", plain_type(holder)))
            node = base
        else:
            return chain, node
    return chain, None


def alias_of(root):
    """The address of the local reference the root names, if it names one."""
    if root is None or root.kind != "DeclRefExpr":
        return None
    m = re.search(r" Var (0x[0-9a-f]+) '\w+' '[^']*&[^']*'", root.line)
    return m.group(1) if m else None


def held_by_value(root):
    """True if the root is a local variable or parameter held by value."""
    if root is None or root.kind != "DeclRefExpr":
        return False
    m = re.search(r" (ParmVar|Var) 0x\w+ '\w+' '((?:[^']|'(?!$))*)'", root.line)
    if not m:
        return False
    return "&" not in m.group(2) and "*" not in m.group(2)


def folder_of(type_name, types, subsystems):
    if not type_name:
        return None
    if type_name in types:
        folder = types[type_name]
        return None if folder in NOT_OWNERS or folder == TOP else folder
    first = type_name.split("::")[0]
    if "(anonymousnamespace)" in type_name:
        # A type of one file: its owner is that file's folder, found by its namespace.
        return first if first in subsystems else None
    return first if first in subsystems else None


def owner_of(target, types, subsystems, aliases, seen=()):
    chain, root = member_chain(target)
    if held_by_value(root):
        return None
    for _, holder in chain:
        folder = folder_of(holder, types, subsystems)
        if folder:
            return folder
    address = alias_of(root)
    if address in aliases and address not in seen:
        folder = owner_of(aliases[address], types, subsystems, aliases, seen + (address,))
        if folder:
            return folder
    if chain or root is not None:
        return folder_of(plain_type(target.types()[1]), types, subsystems)
    return None


# ---------------------------------------------------------------------------------------------
# Running clang-query.

def run_batch(clang_query, build, files):
    command = [clang_query, "-p", build, "--extra-arg=-Wno-unknown-warning-option",
               "-c", "set bind-root false", "-c", "set output dump", "-c", "enable output diag"]
    for matcher in MATCHERS + [ALIASES]:
        command += ["-c", "match " + matcher]
    result = subprocess.run(command + files, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            universal_newlines=True, errors="replace")
    return result.stdout


def count(root, build, jobs, clang_query):
    root = os.path.abspath(root)
    app = os.path.join(root, "app") + os.sep
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    files = sorted({os.path.abspath(os.path.join(e["directory"], e["file"])) for e in entries
                    if os.path.abspath(os.path.join(e["directory"], e["file"])).startswith(app)})
    subsystems = sorted(d for d in os.listdir(os.path.join(root, "app"))
                        if os.path.isdir(os.path.join(root, "app", d)) and d not in NOT_OWNERS)
    types = declared_types(root)
    batches = [files[k:k + 6] for k in range(0, len(files), 6)]
    seen = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for output in pool.map(lambda b: run_batch(clang_query, build, b), batches):
            # A batch's files are parsed together, so a declaration's address names one
            # declaration within the batch.
            aliases = {}
            writes = list(parse_output(output, aliases))
            for path, line, column, target in writes:
                path = os.path.realpath(path)
                if not path.startswith(os.path.realpath(app)):
                    continue
                key = (path, line, column)
                if key in seen:
                    continue
                rel = os.path.relpath(path, os.path.realpath(app))
                writer = TOP if os.sep not in rel else rel.split(os.sep)[0]
                seen[key] = (writer, owner_of(target, types, subsystems, aliases), rel, line)
    return [w for w in seen.values() if w[1]]


def tally(writes):
    pairs = {}
    for writer, owner, _, _ in writes:
        pairs[(writer, owner)] = pairs.get((writer, owner), 0) + 1
    return pairs


def report(writes, listing):
    pairs = tally(writes)
    cross = {p: n for p, n in pairs.items() if p[0] != p[1] and p[0] != TOP}
    total = sum(pairs.values())
    top = sum(n for p, n in pairs.items() if p[0] == TOP)
    print("Writes into a subsystem's part: %d (%d from the files at the top of app/)" % (total, top))
    print("Cross-subsystem writes: %d" % sum(cross.values()))
    into_frame = sum(n for p, n in cross.items() if p[1] == "frame")
    print("  of them into frame's parts: %d; into the other subsystems' parts: %d"
          % (into_frame, sum(cross.values()) - into_frame))
    print()
    print("%-18s -> %-18s %6s" % ("writing folder", "owning folder", "writes"))
    for (writer, owner), n in sorted(cross.items(), key=lambda x: (-x[1], x[0])):
        print("%-18s -> %-18s %6d" % (writer, owner, n))
    print()
    print("Cross writes by writing folder:")
    by_writer = {}
    for (writer, _), n in cross.items():
        by_writer[writer] = by_writer.get(writer, 0) + n
    for writer, n in sorted(by_writer.items(), key=lambda x: (-x[1], x[0])):
        own = pairs.get((writer, writer), 0)
        print("  %-18s %6d  (own part: %d)" % (writer, n, own))
    if listing:
        print()
        for writer, owner, rel, line in sorted(writes, key=lambda w: (w[2], w[3])):
            if writer != owner and writer != TOP:
                print("%s:%d: %s -> %s" % (rel, line, writer, owner))


# ---------------------------------------------------------------------------------------------
# The self-test.

CHECK_TREE = {
    "lib/text.h": """
        #pragma once
        struct Text {
          Text& operator=(const char*) { return *this; }
          Text& operator+=(const char*) { return *this; }
          int size() const { return 0; }
        };
        struct Numbers {
          void push_back(int) {}
          int& operator[](int) { static int x; return x; }
          int& at(int) { static int x; return x; }
          int size() const { return 0; }
        };
    """,
    "app/alpha/alpha_state.h": """
        #pragma once
        #include "text.h"
        namespace alpha {
        struct Inner { int step; };
        struct AlphaState {
          int count;
          int list[3];
          Text name;
          Numbers items;
          Inner inner;
          void Reset() { count = 0; }
        };
        void Clear(AlphaState& a);
        }  // namespace alpha
    """,
    "app/alpha/alpha.cpp": """
        #include "alpha/alpha_state.h"
        namespace alpha {
        void Clear(AlphaState& a) { a.count = 0; a.name = ""; }
        }  // namespace alpha
    """,
    "app/beta/beta_state.h": """
        #pragma once
        namespace beta {
        struct BetaState { int total; };
        }  // namespace beta
    """,
    "app/app_state.h": """
        #pragma once
        #include "alpha/alpha_state.h"
        #include "beta/beta_state.h"
        struct AppState {
          alpha::AlphaState alpha;
          beta::BetaState beta;
          int loose;
        };
    """,
    "app/beta/beta_work.cpp": """
        #include "app_state.h"
        namespace beta {
        namespace {
        struct Local { int n; };
        class Holder {
         public:
          explicit Holder(alpha::AlphaState& a) : a_(a) {}
          void Bump() { a_.count++; own_ = 1; }
         private:
          alpha::AlphaState& a_;
          int own_ = 0;
        };
        }  // namespace
        int Work(AppState& st, alpha::AlphaState& a, alpha::AlphaState copy) {
          st.alpha.count = 1;          // alpha
          st.alpha.count += 2;         // alpha
          ++st.alpha.list[1];          // alpha
          st.alpha.name = "x";         // alpha, overloaded =
          st.alpha.name += "y";        // alpha, overloaded +=
          st.alpha.items.push_back(3); // alpha, a library modifier
          st.alpha.items[0] = 4;       // alpha, through operator[]
          st.alpha.items.at(1)--;      // alpha, through at()
          st.alpha.inner.step = 5;     // alpha, a member of a member
          st.alpha = alpha::AlphaState{};  // alpha, the whole part
          a.count--;                   // alpha, through a part reference
          (a.list)[2] = 6;             // alpha
          a.Reset();                   // not a write here: the owner's routine
          alpha::Clear(a);             // not a write here: the owner's routine
          copy.count = 7;              // not counted: a copy
          Local l{0};
          l.n = 8;                     // not counted: a local
          auto& list = st.alpha.list;
          list[0] = 12;                // alpha, through a local reference
          int& slot = list[1];
          slot += 1;                   // alpha, through a reference to a reference
          int& mine = l.n;
          mine = 13;                   // not counted: a reference to a local
          st.beta.total = 9;           // beta's own
          st.loose = 10;               // no subsystem's part
          int x = st.alpha.count + st.alpha.items.size() + a.name.size();  // reads
          x = 11;                      // a local
          Holder h(a);
          h.Bump();
          return x;
        }
        }  // namespace beta
    """,
}

# Holder::Bump writes a_.count (alpha) and own_ (beta's own class).
CHECK_EXPECTED = {("beta", "alpha"): 15, ("beta", "beta"): 2, ("alpha", "alpha"): 3}


def check(clang_query):
    work = tempfile.mkdtemp(prefix="cross_writes_check_")
    try:
        for rel, text in CHECK_TREE.items():
            path = os.path.join(work, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write("\n".join(line[8:] for line in text.strip("\n").split("\n")) + "\n")
        # The headers are reached as the build reaches them: through links in a layer root.
        roots = os.path.join(work, "build", "layer_roots", "all")
        for rel in CHECK_TREE:
            if rel.startswith("app/") and rel.endswith(".h"):
                link = os.path.join(roots, rel[len("app/"):])
                os.makedirs(os.path.dirname(link), exist_ok=True)
                os.symlink(os.path.join(work, rel), link)
        entries = []
        for rel in CHECK_TREE:
            if rel.endswith(".cpp"):
                entries.append({"directory": work, "file": os.path.join(work, rel),
                                "arguments": ["clang++", "-std=c++17", "-fsyntax-only", "-I" + roots,
                                              "-I" + os.path.join(work, "lib"), os.path.join(work, rel)]})
        with open(os.path.join(work, "compile_commands.json"), "w") as f:
            json.dump(entries, f)
        writes = count(work, work, 2, clang_query)
        got = tally(writes)
        if got != CHECK_EXPECTED:
            print("cross_writes --check: expected %s, counted %s" % (sorted(CHECK_EXPECTED.items()),
                                                                     sorted(got.items())))
            for w in sorted(writes, key=lambda w: (w[2], w[3])):
                print("  %s:%d: %s -> %s" % (w[2], w[3], w[0], w[1]))
            return 1
        print("cross_writes --check: counts as expected")
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("root", nargs="?", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--build", help="the folder holding compile_commands.json (default ROOT/build/ci)")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--list", action="store_true", help="print every cross write")
    parser.add_argument("--check", action="store_true", help="count the built-in tree and compare")
    parser.add_argument("--clang-query", default=shutil.which("clang-query") or "clang-query")
    args = parser.parse_args()
    if not shutil.which(args.clang_query):
        print("cross_writes: clang-query not found", file=sys.stderr)
        return 2
    if args.check:
        return check(args.clang_query)
    build = args.build or os.path.join(args.root, "build", "ci")
    report(count(args.root, build, args.jobs, args.clang_query), args.list)
    return 0


if __name__ == "__main__":
    sys.exit(main())
