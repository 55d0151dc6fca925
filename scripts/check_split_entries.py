#!/usr/bin/env python3
"""The test programs that run as several CTest entries, each picking its tests with a gtest
filter: every test a program lists is run by at least one of its entries, and every entry runs at
least one test. Reads the lines "program|path|entry|filter" CMakeLists.txt writes; fails naming
each test no entry runs and each entry that runs nothing, and each CTest entry of the build (the
list file's folder) that picks its tests with a filter but is missing from the list (registered
some other way, so that this check would not see it)."""
import fnmatch
import os
import re
import subprocess
import sys
from collections import defaultdict


def listed_tests(path):
    out = subprocess.run([path, "--gtest_list_tests"], check=True, capture_output=True, text=True).stdout
    tests, suite = [], None
    for line in out.splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            suite = line.split("#")[0].strip()  # "Suite." or "Prefix/Suite."
        else:
            tests.append(suite + line.split("#")[0].strip())
    return tests


def matches_any(name, patterns):
    return any(fnmatch.fnmatchcase(name, p) for p in patterns if p)


def picks(name, gtest_filter):
    # gtest's filter: positive patterns, then after the first '-' the negative ones; ':' between
    # patterns; '*' and '?' as wildcards (fnmatch also knows [...], which no entry uses).
    positive, _, negative = gtest_filter.partition("-")
    positive_patterns = positive.split(":") if positive else ["*"]
    return matches_any(name, positive_patterns) and not matches_any(name, negative.split(":"))


def filtered_entries(build_dir):
    """The CTest entries of the build whose command passes a gtest filter, read from the build's
    CTestTestfile.cmake (not by running ctest, which would write over the log of the ctest run
    this check is part of)."""
    names = []
    testfile = os.path.join(build_dir, "CTestTestfile.cmake")
    with open(testfile, encoding="utf-8") as f:
        for line in f:
            sub = re.match(r'^subdirs\("((?:[^"\\]|\\.)*)"\)', line)
            if sub:
                names += filtered_entries(os.path.join(build_dir, sub.group(1)))
                continue
            test = re.match(r"^add_test\(\[=\[(.+?)\]=\]\s+(.*)\)\s*$", line)
            if test and any(a.startswith("--gtest_filter=")
                            for a in re.findall(r'"((?:[^"\\]|\\.)*)"', test.group(2))):
                names.append(test.group(1))
    return sorted(names)


def main(list_file):
    entries = defaultdict(list)
    paths = {}
    with open(list_file, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            program, path, entry, gtest_filter = line.split("|", 3)
            paths[program] = path
            entries[program].append((entry, gtest_filter))
    faults = []
    for program, program_entries in sorted(entries.items()):
        tests = listed_tests(paths[program])
        for test in tests:
            if not any(picks(test, flt) for _, flt in program_entries):
                faults.append(f"{program}: {test} is run by none of its entries "
                              f"({', '.join(e for e, _ in program_entries)})")
        for entry, flt in program_entries:
            if not any(picks(test, flt) for test in tests):
                faults.append(f"{program}: the entry {entry} (--gtest_filter={flt}) runs no test")
        print(f"{program}: {', '.join(e for e, _ in program_entries)}")
    listed = {entry for program_entries in entries.values() for entry, _ in program_entries}
    for entry in filtered_entries(os.path.dirname(os.path.abspath(list_file))):
        if entry not in listed:
            faults.append(f"the entry {entry} picks its tests with a filter but is not noted for this "
                          f"check (register it with kr_add_test)")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
