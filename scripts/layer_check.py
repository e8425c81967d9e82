#!/usr/bin/env python3
"""Checks that no source of the core includes a library above its own.

    layer_check.py CORE_DIR

Each folder of CORE_DIR is one library, zelmar_<folder>; the files at CORE_DIR's root are
zelmar_commands. The libraries' order, from the floor up, is kCoreLibraries in CORE_DIR's
CMakeLists.txt. A `#include "core/<folder>/..."` of a library later in that order than the
including file's own is an upward include: each one is printed with its file and line, and the
exit status is 1. Exit 0 when there is none; 2 when the order cannot be read.
"""
import os
import re
import sys

ROOT_LIBRARY = "commands"


def library_order(core):
    """The core's libraries from the floor up, as kCoreLibraries lists them."""
    with open(os.path.join(core, "CMakeLists.txt"), encoding="utf-8") as f:
        m = re.search(r"set\(kCoreLibraries(.*?)\)", f.read(), re.S)
    return re.findall(r"zelmar_(\w+)", m.group(1)) if m else []


def library_of(core, path):
    """The library a file of the core belongs to, by its folder."""
    relative = os.path.relpath(path, core)
    parts = relative.split(os.sep)
    return ROOT_LIBRARY if len(parts) == 1 else parts[0]


def included_library(include):
    """The library an include of the core names; None for an include from elsewhere."""
    parts = include.split("/")
    if len(parts) < 2 or parts[0] != "core":
        return None
    return ROOT_LIBRARY if len(parts) == 2 else parts[1]


def upward_includes(core, order):
    rank = {name: i for i, name in enumerate(order)}
    found = []
    include = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
    for folder, _, names in os.walk(core):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            own = library_of(core, path)
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = include.match(line)
                    if not m:
                        continue
                    target = included_library(m.group(1))
                    if target is not None and rank.get(target, -1) > rank.get(own, len(order)):
                        found.append("%s:%d: %s（zelmar_%s 在 zelmar_%s 之上）" %
                                     (os.path.relpath(path, os.path.dirname(core)), number, m.group(1), target, own))
    return found


def main():
    if len(sys.argv) != 2:
        print("用法：layer_check.py CORE_DIR", file=sys.stderr)
        return 2
    order = library_order(sys.argv[1])
    if not order:
        print("无法从 %s/CMakeLists.txt 读出 kCoreLibraries" % sys.argv[1], file=sys.stderr)
        return 2
    found = upward_includes(sys.argv[1], order)
    for line in found:
        print(line)
    if found:
        print("共 %d 处包含了上层的库" % len(found))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
