#!/usr/bin/env python3
"""Checks that the libraries of src/'s layers call only downward, and that no circle of calls
among the source files takes in more than two files.

Each layer of src/ (a folder; rf/ is two, its engine and its display) is one static library
(CMakeLists.txt: libkr_<folder>.a, "/" written "_": libkr_rf_engine.a), linked to the layer right
below it. A linker reading them from the top down resolves a call that runs up silently when the
object defining it was pulled in already, so the libraries' symbol tables are compared here, in
the order of scripts/check_layers.py: a symbol that a layer's library leaves undefined, that
neither it nor a library below defines, and that a library above defines strongly, is a call that
runs up. Weak definitions (inline functions, templates) are emitted wherever they are used and do
not count as the definer.

A second check holds the files of src/ apart by their calls: the objects of all the libraries
form a graph (an object calls another when it leaves undefined a symbol that the other defines
strongly), and no circle of that graph may take in more than two files. A circle means none of
its files can be read, tested or changed without all the others. Two files may call each other
only where they are a window and its own controller: the pairs of WINDOW_CONTROLLERS, each a
window file (frm...) and the controller file (cls...) of the same folder that runs the window's
work and shows it there. Any other pair fails, and so does a row of the table whose files are
missing, are not a window and a controller of one folder, or do not call each other. A
virtual table's slots are not calls (the class's own methods, reached by dispatch through the
interface above it); calls to inline functions and templates are not seen, as they are emitted
in the caller.

    python3 scripts/check_link_layers.py BUILD_DIR
    python3 scripts/check_link_layers.py --circles BUILD_DIR   (the circle and pair checks alone)

Both checks run by default (CTest `link_layers`).
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_layers import ORDER  # noqa: E402

# Strong definitions: text, data, bss, read-only data, small data, common.
STRONG = set("TDBRGSC")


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


def library(build, folder):
    """The static library of a layer ("rf/engine" -> BUILD/libkr_rf_engine.a)."""
    return os.path.join(build, "libkr_%s.a" % folder.replace("/", "_"))


def check_folders(build):
    libs = []
    for folder in ORDER:
        path = library(build, folder)
        if not os.path.exists(path):
            print("missing library: " + path)
            return False, 1
        libs.append((folder, split(members(path))))
    bad = 0
    below = set()  # everything the folders up to this one define
    for i, (folder, (strong, defined, undefined)) in enumerate(libs):
        below |= defined
        open_calls = undefined - below
        for upper, (upper_strong, _, _) in libs[i + 1:]:
            bad += report(folder, upper, open_calls & upper_strong)
    return True, bad


# The most files a circle of calls may take in.
MAX_CIRCLE = 2

# The only circles of two files allowed: a window and its own controller, window file ->
# controller file (folder/stem, as the circle check names them).
WINDOW_CONTROLLERS = {
    "idle_data/frmData": "idle_data/clsDataProcess",
    "idle_data/frmVehAdmin": "idle_data/clsVehAdmin_window",
    "link/frmFWLoad": "link/clsProcessFWLoad",
    "link/frmInput": "link/clsIFormProcess",
    "rf/display/frmRFShow": "rf/display/clsRFShow",
}


def uses(path):
    """{member: symbols its code or data refers to}, leaving out the slots of virtual tables."""
    out = subprocess.run(["readelf", "-W", "-r", path], capture_output=True, text=True, check=True).stdout
    found = {}
    current, counted = None, False
    for line in out.splitlines():
        if line.startswith("File: "):
            current = found.setdefault(line[line.index("(") + 1:line.rindex(")")], set())
            continue
        if line.startswith("Relocation section "):
            counted = "._ZTV" not in line.split("'")[1]
            continue
        parts = line.split()
        if current is None or not counted or len(parts) < 5 or not parts[0][:1].isdigit() and not parts[0][:1] in "abcdef":
            continue
        current.add(parts[4])
    return found


def circles(build):
    """(the objects of all the folders as folder/stem, the circles of calls among them: each as
    (sorted member names, [(caller, callee, names)]), two files or more)."""
    owner, needs = {}, {}
    for folder in ORDER:
        path = library(build, folder)
        used = uses(path)
        for member, syms in members(path).items():
            if stem(member) == "mocs_compilation":
                continue
            name = "%s/%s" % (folder, stem(member))
            needs[name] = {n for n, k in syms.items() if k == "U"} & used.get(member, set())
            for n, k in syms.items():
                if k in STRONG:
                    owner.setdefault(n, name)
    graph = {a: {} for a in needs}
    for a, wanted in needs.items():
        for n in wanted:
            b = owner.get(n)
            if b and b != a:
                graph[a].setdefault(b, set()).add(n)
    # Tarjan's strongly connected components, iteratively.
    index, low, stack, on, found = {}, {}, [], set(), []
    counter = 0
    for root in sorted(graph):
        if root in index:
            continue
        work = [(root, iter(sorted(graph[root])))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on.add(root)
        while work:
            v, it = work[-1]
            w = next(it, None)
            if w is not None:
                if w not in index:
                    index[w] = low[w] = counter
                    counter += 1
                    stack.append(w)
                    on.add(w)
                    work.append((w, iter(sorted(graph[w]))))
                elif w in on:
                    low[v] = min(low[v], index[w])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                comp = []
                while True:
                    w = stack.pop()
                    on.discard(w)
                    comp.append(w)
                    if w == v:
                        break
                if len(comp) > 1:
                    inside = set(comp)
                    ties = [(a, b, graph[a][b]) for a in sorted(comp) for b in sorted(graph[a]) if b in inside]
                    found.append((sorted(comp), ties))
    return set(graph), found


def window_and_controller(window, controller):
    """Why a row of WINDOW_CONTROLLERS is no window and controller of one folder ("" when it is)."""
    (wfolder, wstem), (cfolder, cstem) = window.rsplit("/", 1), controller.rsplit("/", 1)
    if not wstem.startswith("frm"):
        return "%s is no window file (frm...)" % window
    if not cstem.startswith("cls"):
        return "%s is no controller file (cls...)" % controller
    if wfolder != cfolder:
        return "%s and %s are in two folders" % (window, controller)
    return ""


def allowed_pair(files):
    a, b = files
    return WINDOW_CONTROLLERS.get(a) == b or WINDOW_CONTROLLERS.get(b) == a


def show_ties(ties):
    for a, b, names in ties:
        shown = demangle(sorted(names))
        print("  %s -> %s: %s" % (a, b, ", ".join(n.split("(")[0] for n in shown[:6])))


def check_circles(build):
    """(circles of more than MAX_CIRCLE files, pairs that are no window and its own controller,
    rows of WINDOW_CONTROLLERS that do not hold)."""
    objects, found = circles(build)
    circled = pairs = 0
    for files, ties in found:
        if len(files) > MAX_CIRCLE:
            circled += 1
            print("circle of %d files: %s" % (len(files), ", ".join(files)))
        elif not allowed_pair(files):
            pairs += 1
            print("two files call each other, not a window and its own controller: %s" % ", ".join(files))
        else:
            continue
        show_ties(ties)
    pairs_found = {tuple(files) for files, _ in found if len(files) == 2}
    rows = 0
    for window, controller in sorted(WINDOW_CONTROLLERS.items()):
        missing = [f for f in (window, controller) if f not in objects]
        why = ("no such object: " + ", ".join(missing)) if missing else window_and_controller(window, controller)
        if not why and tuple(sorted((window, controller))) not in pairs_found:
            why = "they do not call each other: remove the row"
        if why:
            rows += 1
            print("window and controller %s, %s: %s" % (window, controller, why))
    return circled, pairs, rows


def report_circles(build):
    circled, pairs, rows = check_circles(build)
    print("%d circles of more than %d files" % (circled, MAX_CIRCLE))
    print("%d pairs of files that call each other and are not a window and its own controller" % pairs)
    if rows:
        print("%d rows of WINDOW_CONTROLLERS that do not hold" % rows)
    return circled + pairs + rows


def main(argv):
    if len(argv) > 1 and argv[1] == "--circles":
        return 1 if report_circles(argv[2] if len(argv) > 2 else "build") else 0
    build = argv[1] if len(argv) > 1 else "build"
    found, bad = check_folders(build)
    if not found:
        return 1
    print("%d calls run up" % bad)
    circled = report_circles(build)
    return 1 if bad or circled else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
