#!/usr/bin/env python3
"""Checks that the folders of src/ are layers: a folder includes only folders below it.

The order, from the ground up:
    platform; editions; config; texts; shell; link; idle_data; rf/engine; rf/display; server;
    config_window; apps

A layer is a folder of src/ or, for rf/, one of its two folders (the RF engine, and the RF display
above it); a file belongs to the layer whose folder holds it. Every #include "<layer>/..." of a
file under src/ that names a layer at the same rank or higher than the file's own (another layer)
runs up or sideways, and a file of src/ outside every layer fails the check. Each such include is one line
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

ORDER = ["platform", "editions", "config", "texts", "shell", "link", "idle_data", "rf/engine", "rf/display",
         "server", "config_window", "apps"]
RANK = {name: i for i, name in enumerate(ORDER)}
INCLUDE = re.compile(r'\s*#\s*include\s+"([a-z_]+/[^"]+)"')
ALLOWED = os.path.join("scripts", "layers_allowed.txt")


def layer_of(rel):
    """The layer of a path relative to src/ ("rf/engine/x.h" -> "rf/engine"); None outside them."""
    for name in sorted(ORDER, key=len, reverse=True):
        if rel.startswith(name + "/"):
            return name
    return None


def sources(root):
    """The source files of src/, as paths relative to src/."""
    src = os.path.join(root, "src")
    for folder, _, files in os.walk(src):
        for name in files:
            if name.endswith((".h", ".hpp", ".cpp", ".cc")):
                yield os.path.relpath(os.path.join(folder, name), src).replace(os.sep, "/")


def outside_layers(root):
    """The source files of src/ that belong to no layer, sorted."""
    return sorted(rel for rel in sources(root) if layer_of(rel) is None)


def violations(root):
    """The include lines of src/ that run up or sideways, sorted."""
    found = set()
    for rel in sources(root):
        own = layer_of(rel)
        if own is None:
            continue
        with open(os.path.join(root, "src", rel), encoding="utf-8", errors="replace") as f:
            for line in f:
                m = INCLUDE.match(line)
                if not m:
                    continue
                header = m.group(1)
                target = layer_of(header)
                if target is None or target == own:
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
    stray = outside_layers(root)
    for rel in stray:
        print("in no layer: src/" + rel)
    print("%d include lines run up or sideways (%d allowed, %d new, %d listed but gone); %d files in no layer"
          % (len(lines), len(lines) - len(new), len(new), len(gone), len(stray)))
    return 1 if new or gone or stray else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
