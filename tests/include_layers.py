"""Checks the includes of the libraries and the programs against the headers that
the libraries' file sets state.

A file may include a header of its own library, or a public header (file set
HEADERS) of a library its target links; a public header includes only public
ones; every header in a library's folders lies in one of its file sets; and a
header is public only where another target or a public header includes it. So a
layer that reaches up, or past another library's walls, fails here.

    include_layers.py SOURCE_DIR LAYERS_FILE

LAYERS_FILE holds, for each target, the lines "target NAME", then "dir",
"sources", "links", "public" and "private" with their values, lists separated by
';', as tests/CMakeLists.txt writes them from the targets' properties.
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def read_targets(path, source_dir):
    targets = {}
    with open(path, encoding="utf-8") as file:
        for line in file:
            what, _, values = line.rstrip("\n").partition(" ")
            if what == "target":
                target = targets.setdefault(values, {})
                continue
            target[what] = [item for item in values.split(";") if item]
    for target in targets.values():
        folder = target.pop("dir")[0]
        for kind in ("sources", "public", "private"):
            paths = {os.path.normpath(os.path.join(folder, item)) for item in target[kind]}
            target[kind] = {os.path.relpath(path, source_dir) for path in paths if path.endswith((".h", ".cpp"))}
    return targets


def linked(targets, name):
    """The targets that name links, directly or through another."""
    found, todo = set(), [name]
    while todo:
        for other in targets[todo.pop()]["links"]:
            if other in targets and other not in found:
                found.add(other)
                todo.append(other)
    return found


def includes_of(source_dir, file):
    path = os.path.join(source_dir, file)
    if not os.path.exists(path):  # made by the build, and not yet
        return []
    with open(path, encoding="utf-8", errors="replace") as source:
        return INCLUDE.findall(source.read())


def main(source_dir, layers_file):
    source_dir = os.path.realpath(source_dir)
    targets = read_targets(layers_file, source_dir)
    owner = {}
    for name, target in targets.items():
        for header in target["public"] | target["private"]:
            owner[header] = name
    problems = []

    # Every header in a library's folders is in one of its file sets.
    for folder in sorted({header.split("/")[0] for header in owner}):
        for path, _, names in os.walk(os.path.join(source_dir, folder)):
            for file in names:
                header = os.path.relpath(os.path.join(path, file), source_dir)
                if file.endswith(".h") and header not in owner:
                    problems.append(f"{header} is in no file set")

    needed = set()
    for name, target in targets.items():
        reachable = linked(targets, name)
        for file in sorted(target["sources"] | target["public"] | target["private"]):
            for header in includes_of(source_dir, file):
                other = owner.get(header)
                if other is None:
                    if os.path.exists(os.path.join(source_dir, header)):
                        problems.append(f"{file} includes {header}, which no file set holds")
                elif other != name:
                    needed.add(header)
                    if other not in reachable:
                        problems.append(f"{file} includes {header}, but {name} does not link {other}")
                    elif header not in targets[other]["public"]:
                        problems.append(f"{file} includes {header}, a private header of {other}")
                elif file in target["public"]:
                    needed.add(header)
                    if header not in target["public"]:
                        problems.append(f"the public {file} includes {header}, a private header")
    for name, target in targets.items():
        for header in sorted(target["public"] - needed):
            problems.append(f"{header} is public, but only {name} includes it")

    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
