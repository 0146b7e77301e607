#!/usr/bin/env python3
"""Lists how the subsystems of app/ include each other, and the order with the fewest
include lines pointing upward, so the layering can be measured again after a change.

Usage: scripts/subsystem_includes.py [source tree] [--lines] [--order a,b,c,...]

- A subsystem is a folder of app/ other than the ground (base, frame) and the window
  (main_window) and backup, which stand above the others. The shared state (app/app_state.*)
  is counted on its own, since it gathers every subsystem's part.
- An include line of a file of subsystem A that names "B/..." for another subsystem B is one
  include of B by A. Includes of app_state.h are counted per subsystem, apart.
- The forms (files ending in _form or _qt) build above all the plain logic, so a form's
  include of another subsystem's logic header never points upward; only the plain logic's
  includes (and a form's includes of another subsystem's forms) are counted.
- The headers that app_state.h reaches (the parts of the shared state) are in every
  subsystem's reach, since every subsystem sees the shared state; an upward include of one
  of them is listed apart, as "through the shared state", and not counted as a cut to make.
- The best order is found by dynamic programming over the sets of subsystems: the order that
  leaves the fewest include lines pointing from a subsystem to one placed above it. With
  --order, that order is measured instead. --lines prints each upward line.
Exits 1 when the order found (or given) leaves any include pointing upward.
"""

import os
import re
import sys

GROUND = {"base", "frame"}
ABOVE = {"main_window", "backup"}
INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]')


def is_form(path):
    return re.search(r"_(form|qt)\.(h|cpp)$", path) is not None


def state_closure(app):
    """The headers of app/ that app_state.h reaches through its includes."""
    seen = set()
    todo = ["app_state.h"]
    while todo:
        f = todo.pop()
        if f in seen or not os.path.exists(os.path.join(app, f)):
            continue
        seen.add(f)
        with open(os.path.join(app, f), encoding="utf-8", errors="replace") as text:
            for line in text:
                m = INCLUDE.match(line)
                if m:
                    todo.append(m.group(1))
    return seen


def main(argv):
    root = "."
    show_lines = False
    given = None
    args = list(argv)
    while args:
        a = args.pop(0)
        if a == "--lines":
            show_lines = True
        elif a == "--order":
            given = args.pop(0).split(",")
        else:
            root = a
    app = os.path.join(root, "app")
    folders = sorted(d for d in os.listdir(app) if os.path.isdir(os.path.join(app, d)))
    subsystems = [d for d in folders if d not in GROUND | ABOVE]
    # edges[a][b] = list of (file, line) where a includes b
    edges = {a: {} for a in folders}
    state_users = {}
    shared = state_closure(app)
    for a in folders:
        for dirpath, _, names in os.walk(os.path.join(app, a)):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, app)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for n, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1)
                        if target == "app_state.h":
                            state_users.setdefault(a, []).append(rel)
                            continue
                        b = target.split("/")[0]
                        if is_form(rel) and not is_form(target):
                            continue
                        if b in folders and b != a:
                            if target in shared and b not in GROUND:
                                b = "shared:" + b
                            edges[a].setdefault(b, []).append("%s:%d: %s" % (rel, n, line.strip()))

    def weight(a, b):
        return len(edges[a].get(b, []))

    print("includes of other subsystems (lines), per subsystem:")
    for a in folders:
        row = ", ".join("%s %d" % (b, len(v)) for b, v in sorted(edges[a].items()))
        print("  %-16s %s" % (a, row or "-"))
    print("files including app_state.h: " + ", ".join(
        "%s %d" % (a, len(v)) for a, v in sorted(state_users.items())))

    n = len(subsystems)
    if given is None:
        # cost[S] = fewest upward lines among the subsystems of S placed as the lowest |S|.
        INF = float("inf")
        cost = [INF] * (1 << n)
        last = [-1] * (1 << n)
        cost[0] = 0
        for s in range(1 << n):
            if cost[s] == INF:
                continue
            for j in range(n):
                if s & (1 << j):
                    continue
                # j goes just above the subsystems of s: the lines from s up to j point upward.
                add = sum(weight(subsystems[i], subsystems[j]) for i in range(n) if s & (1 << i))
                t = s | (1 << j)
                if cost[s] + add < cost[t]:
                    cost[t] = cost[s] + add
                    last[t] = j
        order = []
        s = (1 << n) - 1
        while s:
            j = last[s]
            order.append(subsystems[j])
            s &= ~(1 << j)
        order.reverse()
    else:
        order = given
        missing = set(subsystems) - set(order)
        if missing:
            sys.exit("the order leaves out: " + ", ".join(sorted(missing)))
    place = {a: i for i, a in enumerate(order)}
    upward = []
    through_state = []
    for a in order:
        for b, lines in sorted(edges[a].items()):
            if b.startswith("shared:"):
                if b[7:] in place and place[b[7:]] > place[a]:
                    through_state.append((a, b[7:], lines))
            elif b in place and place[b] > place[a]:
                upward.append((a, b, lines))
    # Below the subsystems nothing may include them; the window and backup stand above them
    # (the backup's part of the shared state aside).
    for a in sorted(GROUND):
        for b, lines in sorted(edges[a].items()):
            if not (a == "frame" and b == "base"):
                upward.append((a, b, lines))
    for a in order:
        for b in sorted(ABOVE):
            if b in edges[a]:
                upward.append((a, b, edges[a][b]))
    total = sum(len(lines) for _, _, lines in upward)
    print("order, lowest first: " + " < ".join(order))
    print("include lines pointing upward: %d" % total)
    for a, b, lines in upward:
        print("  %s -> %s: %d" % (a, b, len(lines)))
        if show_lines:
            for l in lines:
                print("      " + l)
    print("upward includes of the shared state's headers (not counted): %d"
          % sum(len(lines) for _, _, lines in through_state))
    for a, b, lines in through_state:
        print("  %s -> %s: %d" % (a, b, len(lines)))
        if show_lines:
            for l in lines:
                print("      " + l)
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
