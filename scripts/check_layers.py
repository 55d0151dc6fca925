#!/usr/bin/env python3
"""Checks that the folders of src/ are layers: a folder includes only folders below it.

The order, from the ground up:
    platform; editions; config; texts; shell; link; idle_data; rf; server; config_window; apps

Every #include "<folder>/..." of a file under src/ that names a folder at the same rank or
higher than the file's own (another folder) runs up or sideways. Each such include is one line
"<file> -> <included header>" (paths relative to src/). Lines known today are listed in
scripts/layers_allowed.txt (one a line, "#" starts a comment); the check fails (status 1) on a
line that is not listed, and on a listed line that no longer exists, so that each change that
removes an upward include also removes it from the list. Every such include is printed with
its state. bench/, tools/ and tests/ are not looked at.

    python3 scripts/check_layers.py [ROOT]            check (ROOT: the repository, default ".")
    python3 scripts/check_layers.py [ROOT] --list     print every upward or sideways include
    python3 scripts/check_layers.py [ROOT] --update   write the allow-list from the tree as it is
"""
import os
import re
import sys

ORDER = ["platform", "editions", "config", "texts", "shell", "link", "idle_data", "rf", "server",
         "config_window", "apps"]
RANK = {name: i for i, name in enumerate(ORDER)}
INCLUDE = re.compile(r'\s*#\s*include\s+"(([a-z_]+)/[^"]+)"')
ALLOWED = os.path.join("scripts", "layers_allowed.txt")


def violations(root):
    """The include lines of src/ that run up or sideways, sorted."""
    src = os.path.join(root, "src")
    found = set()
    for folder, _, files in os.walk(src):
        for name in files:
            if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            own = rel.split("/")[0]
            if own not in RANK:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    header, target = m.group(1), m.group(2)
                    if target == own or target not in RANK:
                        continue
                    if RANK[target] >= RANK[own]:
                        found.add(rel + " -> " + header)
    return sorted(found)


def read_allowed(path):
    if not os.path.exists(path):
        return []
    out = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                out.append(line)
    return out


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    root = args[0] if args else "."
    lines = violations(root)
    allowed_path = os.path.join(root, ALLOWED)

    if "--list" in argv:
        for line in lines:
            print(line)
        return 0
    if "--update" in argv:
        with open(allowed_path, "w", encoding="utf-8") as f:
            f.write("# Include lines that still run up or sideways (scripts/check_layers.py).\n")
            f.write("# Written by: python3 scripts/check_layers.py --update\n")
            for line in lines:
                f.write(line + "\n")
        print("%s: %d lines" % (ALLOWED, len(lines)))
        return 0

    allowed = set(read_allowed(allowed_path))
    new = [line for line in lines if line not in allowed]
    gone = sorted(allowed - set(lines))
    for line in lines:
        print(("allowed:     " if line in allowed else "NOT ALLOWED: ") + line)
    for line in gone:
        print("no longer exists (delete it from %s): %s" % (ALLOWED, line))
    print("%d include lines run up or sideways (%d allowed, %d new, %d listed but gone)"
          % (len(lines), len(lines) - len(new), len(new), len(gone)))
    return 1 if new or gone else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
