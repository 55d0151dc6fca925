#!/usr/bin/env python3
"""Checks that the libraries of src/'s folders call only downward, and that the RF engine calls
the RF display only through its port.

Each folder of src/ is one static library (CMakeLists.txt: libkr_<folder>.a), linked to the
folder right below it. A linker reading them from the top down resolves a call that runs up
silently when the object defining it was pulled in already, so the libraries' symbol tables are
compared here, in the order of scripts/check_layers.py: a symbol that a folder's library leaves
undefined, that neither it nor a library below defines, and that a library above defines
strongly, is a call that runs up. Weak definitions (inline functions, templates) are emitted
wherever they are used and do not count as the definer.

rf/ holds the RF engine and the RF display. The display's files are listed in DISPLAY below;
every other file of rf/ is the engine, which reaches the display only through RF_Display_Port
(rf/rf_display_port.h). The same comparison runs between the engine's and the display's
objects of libkr_rf.a, and no engine file includes a display header. A new file of rf/ counts
as engine until it is listed here.

    python3 scripts/check_link_layers.py BUILD_DIR [SOURCE_DIR]
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_layers import ORDER  # noqa: E402

# Strong definitions: text, data, bss, read-only data, small data, common.
STRONG = set("TDBRGSC")

# The RF display's files in rf/ (without extension): its windows, the vehicle page that fills
# its grid, its visualisation mode and start checks, its captions, and the implementations of
# the ports that reach those windows.
DISPLAY = {
    "frmRFShow", "frmRFShow_grid", "frmRFShow_lamps", "clsRFShow", "modRFShow",
    "modRFProcess_visualisation", "modRFProcess_start_checks", "frmAddressProg", "rf_captions",
    "rf_display_port_impl", "rf_fleet_port", "rf_transfer_port", "rf_ports",
}

INCLUDE = re.compile(r'\s*#\s*include\s+"rf/([A-Za-z0-9_]+)\.h"')


def stem(name):
    """clsRFShow.cpp.o -> clsRFShow; clsRFShow.cpp -> clsRFShow."""
    return name.split(".", 1)[0]


def members(path):
    """{member: {symbol: kind}} of a static library (nm's POSIX format), undefined ones as 'U'."""
    out = subprocess.run(["nm", "--format=posix", path], capture_output=True, text=True, check=True).stdout
    found = {}
    current = None
    for line in out.splitlines():
        if line.endswith(":") and "[" in line:
            current = found.setdefault(line[line.index("[") + 1:line.rindex("]")], {})
            continue
        parts = line.split()
        if current is None or len(parts) < 2:
            continue
        kind = parts[1]
        # An undefined symbol is kept only when the member does not also define it.
        if kind == "U" and parts[0] in current:
            continue
        current[parts[0]] = kind
    return found


def split(objects):
    """(strong definitions, any definitions, undefined) of a set of members."""
    strong, defined, undefined = set(), set(), set()
    for syms in objects.values():
        for name, kind in syms.items():
            if kind == "U":
                undefined.add(name)
            else:
                defined.add(name)
                if kind in STRONG:
                    strong.add(name)
    return strong, defined, undefined - defined


def demangle(names):
    if not names:
        return []
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True).stdout
    return out.splitlines()


def report(lower, upper, names):
    for name in demangle(sorted(names)):
        print("%s calls up into %s: %s" % (lower, upper, name))
    return len(names)


def check_folders(build):
    libs = []
    for folder in ORDER:
        path = os.path.join(build, "libkr_%s.a" % folder)
        if not os.path.exists(path):
            print("missing library: " + path)
            return None, 1
        libs.append((folder, split(members(path)), path))
    bad = 0
    below = set()  # everything the folders up to this one define
    for i, (folder, (strong, defined, undefined), _) in enumerate(libs):
        below |= defined
        open_calls = undefined - below
        for upper, (upper_strong, _, _), _ in libs[i + 1:]:
            bad += report(folder, upper, open_calls & upper_strong)
    rf_path = next(path for folder, _, path in libs if folder == "rf")
    return rf_path, bad


def check_rf(rf_path, below_rf):
    # The folder's generated Qt meta-object code belongs to neither side.
    objects = {m: s for m, s in members(rf_path).items() if stem(m) != "mocs_compilation"}
    engine = {m: s for m, s in objects.items() if stem(m) not in DISPLAY}
    display = {m: s for m, s in objects.items() if stem(m) in DISPLAY}
    missing = sorted(DISPLAY - {stem(m) for m in display})
    for name in missing:
        print("rf display file listed but not in %s: %s" % (os.path.basename(rf_path), name))
    display_strong = split(display)[0]
    engine_defined = split(engine)[1]
    bad = len(missing)
    for member, syms in sorted(engine.items()):
        calls = {n for n, k in syms.items() if k == "U"} - engine_defined - below_rf
        bad += report("rf engine " + stem(member), "the rf display", calls & display_strong)
    return bad


def check_rf_includes(source):
    folder = os.path.join(source, "src", "rf")
    bad = 0
    for name in sorted(os.listdir(folder)):
        if stem(name) in DISPLAY or not name.endswith((".h", ".cpp")):
            continue
        with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
            for line in f:
                m = INCLUDE.match(line)
                if m and m.group(1) in DISPLAY:
                    print("rf engine %s includes the rf display's rf/%s.h" % (name, m.group(1)))
                    bad += 1
    return bad


def main(argv):
    build = argv[1] if len(argv) > 1 else "build"
    source = argv[2] if len(argv) > 2 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    rf_path, bad = check_folders(build)
    if rf_path is None:
        return 1
    below_rf = set()
    for folder in ORDER[:ORDER.index("rf")]:
        below_rf |= split(members(os.path.join(build, "libkr_%s.a" % folder)))[1]
    bad += check_rf(rf_path, below_rf)
    bad += check_rf_includes(source)
    print("%d calls or includes run up" % bad)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
