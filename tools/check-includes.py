#!/usr/bin/env python3
"""Checks the core library's include graph against the folder order of the
README's Layout section: a folder includes only itself and the folders listed
after it, and no two files include each other (directly or in a circle).
Prints each violation and exits 1 when there is one."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
core = root / "src" / "core"

# The folders in the order the README lists them under src/core/.
readme = (root / "README.md").read_text(encoding="utf-8")
layout = readme.split("    src/core/", 1)[1].split("    src/tablegen/", 1)[0]
order = [m.group(1) for m in re.finditer(r"^      (\w+)/", layout, re.M)]
folders = {p.name for p in core.iterdir() if p.is_dir()}
problems = []
if set(order) != folders:
    problems.append(f"README layout lists {sorted(order)}, src/core has {sorted(folders)}")
rank = {name: i for i, name in enumerate(order)}

include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
graph = {}
for path in sorted(core.rglob("*")):
    if path.suffix not in (".h", ".cpp") or path.parent == core:
        continue
    name = path.relative_to(core).as_posix()
    folder = name.split("/", 1)[0]
    targets = []
    for target in include.findall(path.read_text(encoding="utf-8", errors="replace")):
        if "/" not in target or not (core / target).exists():
            continue  # generated headers, and headers beside the file
        targets.append(target)
        other = target.split("/", 1)[0]
        if other in rank and folder in rank and rank[other] < rank[folder]:
            problems.append(f"{name} includes {target}: {other}/ is listed before {folder}/")
    graph[name] = targets

# Circles among files, a header and its .cpp taken as one.
unit = lambda name: name.rsplit(".", 1)[0]
edges = {}
for name, targets in graph.items():
    edges.setdefault(unit(name), set()).update(unit(t) for t in targets if unit(t) != unit(name))
state = {}
def visit(node, stack):
    state[node] = 1
    stack.append(node)
    for nxt in sorted(edges.get(node, ())):
        if state.get(nxt) == 1:
            problems.append("include circle: " + " -> ".join(stack[stack.index(nxt):] + [nxt]))
        elif nxt not in state:
            visit(nxt, stack)
    stack.pop()
    state[node] = 2
for node in sorted(edges):
    if node not in state:
        visit(node, [])

for problem in problems:
    print(problem)
print(f"{len(graph)} files checked, {len(problems)} problems")
sys.exit(1 if problems else 0)
