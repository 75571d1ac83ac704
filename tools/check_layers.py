#!/usr/bin/env python3
"""Checks that no kernel module includes a header of a higher layer.

    check_layers.py [--source DIR] [--list]

The layers and the place of each module come from cmake/KernelLayers.txt, the
table the build reads too. Every #include "..." of every file under Compiler/
is resolved to a module; an include of a module in a higher layer than the
including one is reported with its file and line, and the exit status is 1.
With --list the modules of each layer are printed instead.
"""

import argparse
import fnmatch
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".c", ".cc", ".cpp", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


class Table:
    def __init__(self, path):
        self.layers = []
        self.dirs = {}
        self.modules = []  # (pattern, layer), first match wins
        with open(path, encoding="utf-8") as f:
            for number, raw in enumerate(f, 1):
                words = raw.split("#", 1)[0].split()
                if not words:
                    continue
                where = f"{path}:{number}"
                if words[0] == "layers":
                    self.layers = words[1:]
                elif words[0] == "dir" and len(words) == 3:
                    self._layer(words[2], where)
                    self.dirs[words[1]] = words[2]
                elif words[0] == "module" and len(words) >= 3:
                    self._layer(words[1], where)
                    self.modules += [(m, words[1]) for m in words[2:]]
                else:
                    raise SystemExit(f"{where}: cannot read the line: {raw.strip()}")

    def _layer(self, name, where):
        if name not in self.layers:
            raise SystemExit(f"{where}: unknown layer {name}")

    def layer_of(self, module):
        """The layer of a module (directory/stem), or None outside the table."""
        for pattern, layer in self.modules:
            if fnmatch.fnmatchcase(module, pattern):
                return layer
        return self.dirs.get(module.split("/", 1)[0])

    def rank(self, layer):
        return self.layers.index(layer)


def module_of(path):
    return os.path.splitext(path)[0].replace(os.sep, "/")


def kernel_files(compiler):
    for top, dirs, files in os.walk(compiler):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(top, name), compiler)


def resolve(include, rel, compiler, table):
    """The module an include names, or None for a header outside the kernel."""
    if os.path.exists(os.path.join(compiler, include)) or include.split("/", 1)[0] in table.dirs:
        return module_of(include)
    beside = os.path.normpath(os.path.join(os.path.dirname(rel), include))
    if os.path.exists(os.path.join(compiler, beside)):
        return module_of(beside)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--source", default=here, help="the source tree (default: this script's)")
    parser.add_argument("--list", action="store_true", help="print the modules of each layer")
    args = parser.parse_args()

    table = Table(os.path.join(args.source, "cmake", "KernelLayers.txt"))
    compiler = os.path.join(args.source, "Compiler")
    files = list(kernel_files(compiler))
    problems = []
    seen = set()
    included = set()
    for rel in files:
        module = module_of(rel)
        seen.add(module)
        layer = table.layer_of(module)
        if layer is None:
            problems.append(f"Compiler/{rel}: the directory has no layer in cmake/KernelLayers.txt")
            continue
        with open(os.path.join(compiler, rel), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = resolve(m.group(1), rel, compiler, table)
                if target is None or target == module:
                    continue
                included.add(target)  # generated headers have no file here
                other = table.layer_of(target)
                if other is not None and table.rank(other) > table.rank(layer):
                    problems.append(f'Compiler/{rel}:{number}: the {layer} module {module} includes '
                                    f'"{m.group(1)}" of the higher layer {other}')
    for pattern, layer in table.modules:
        if not any(fnmatch.fnmatchcase(s, pattern) for s in seen | included):
            problems.append(f"cmake/KernelLayers.txt: {pattern} ({layer}) names no module")

    if args.list:
        for layer in table.layers:
            names = sorted(s for s in seen if table.layer_of(s) == layer)
            print(f"{layer}: {' '.join(names)}")
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"check_layers: {len(problems)} problem(s)", file=sys.stderr)
        return 1
    if not args.list:
        print(f"check_layers: {len(files)} files, no include of a higher layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
