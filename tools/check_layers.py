#!/usr/bin/env python3
"""Holds the engine's sources to the layer order of tools/layers.txt.

check_layers.py SOURCE_DIR [OBJECT_DIR]

Fails when a file under src/ includes a header of a higher layer (unless the
climb is listed as known), when a known climb is gone but still listed, when a
folder of src/ has no layer, and, given the folder the engine's object files
were built in, when the files of a one-way folder call each other in a circle.
The folders of a layer listed under [sub-layers] ("calc: tubesheets nozzles
... shared", top first) are held to that order the same way: a file of one may
include headers of its own folder and of the folders after it; a folder of
that layer missing from its line fails.
"""
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_layers(path):
    order, known, one_way, sub = [], set(), [], {}
    section = "order"
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            if line == "[known climbs]":
                section = "known"
            elif line == "[one-way calls]":
                section = "one-way"
            elif line == "[sub-layers]":
                section = "sub"
            elif section == "order":
                order.append(line)
            elif section == "known":
                parts = [p.strip() for p in line.split("->")]
                if len(parts) != 2 or not all(parts):
                    sys.exit(f"{path}:{number}: a known climb reads 'file -> header': {line}")
                known.add((parts[0], parts[1]))
            elif section == "sub":
                layer, _, folders = line.partition(":")
                if not folders.split():
                    sys.exit(f"{path}:{number}: a sub-layer line reads 'layer: folder folder ...': {line}")
                sub[layer.strip()] = folders.split()
            else:
                one_way.append(line.rstrip("/"))
    return order, known, one_way, sub


def above(header, rel, rank, sub_rank):
    """True when header lies in a layer, or a sub-layer of rel's layer, above rel."""
    layer = rel.split("/", 1)[0]
    target = header.split("/", 1)[0] if "/" in header else layer
    if target in rank and rank[target] < rank[layer]:
        return True
    if target != layer or layer not in sub_rank or "/" not in header:
        return False
    mine, theirs = rel.split("/")[1:2], header.split("/")[1:2]
    if len(rel.split("/")) < 3 or len(header.split("/")) < 3:
        return False
    order = sub_rank[layer]
    return mine[0] in order and theirs[0] in order and order[theirs[0]] < order[mine[0]]


def climbs(src, rank, sub_rank=None):
    """(file, header) pairs, paths relative to src/, where header is higher."""
    sub_rank = sub_rank or {}
    found, faults = [], []
    for folder in sorted(os.listdir(src)):
        if os.path.isdir(os.path.join(src, folder)) and folder not in rank:
            faults.append(f"src/{folder}/ has no layer in tools/layers.txt")
    for layer, order in sorted(sub_rank.items()):
        for folder in sorted(os.listdir(os.path.join(src, layer))):
            if os.path.isdir(os.path.join(src, layer, folder)) and folder not in order:
                faults.append(f"src/{layer}/{folder}/ has no place in the sub-layers of {layer}")
    for base, dirs, names in os.walk(src):
        dirs.sort()
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(base, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            layer = rel.split("/", 1)[0]
            if layer not in rank:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    header = m.group(1)
                    if above(header, rel, rank, sub_rank):
                        found.append((rel, header))
    return found, faults


def call_circles(objects, folder):
    """Circles of calls between the object files of one source folder."""
    marker = "/" + folder + "/"
    units = {}
    for obj in objects:
        norm = obj.replace(os.sep, "/")
        if marker in norm and norm.endswith(".o"):
            source = folder + "/" + norm.split(marker, 1)[1][: -len(".o")]
            units[source] = obj
    defined, wanted = {}, {}
    for source, obj in units.items():
        out = subprocess.run(["nm", "--defined-only", obj], capture_output=True, text=True, check=True).stdout
        defined[source] = {l.split()[-1] for l in out.splitlines() if len(l.split()) == 3 and l.split()[1] == "T"}
        out = subprocess.run(["nm", "--undefined-only", obj], capture_output=True, text=True, check=True).stdout
        wanted[source] = {l.split()[-1] for l in out.splitlines() if l.split()}
    calls = {a: {b for b in units if b != a and wanted[a] & defined[b]} for a in units}
    # Strongly connected parts with more than one file (Tarjan).
    index, low, stack, on, parts = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(calls[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            part = []
            while True:
                w = stack.pop()
                on.discard(w)
                part.append(w)
                if w == v:
                    break
            if len(part) > 1:
                parts.append(sorted(part))

    for v in sorted(units):
        if v not in index:
            visit(v)
    return units, parts


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    root = sys.argv[1]
    objects = []
    for folder in sys.argv[2:]:
        for base, _, names in os.walk(folder):
            objects += [os.path.join(base, n) for n in names if n.endswith(".o")]
    order, known, one_way, sub = read_layers(os.path.join(root, "tools", "layers.txt"))
    rank = {name: i for i, name in enumerate(order)}
    sub_rank = {layer: {name: i for i, name in enumerate(folders)} for layer, folders in sub.items()}
    found, faults = climbs(os.path.join(root, "src"), rank, sub_rank)
    for rel, header in found:
        if ("src/" + rel, header) not in known:
            mine, theirs = rel.split("/")[0], header.split("/")[0]
            if mine == theirs:
                mine, theirs = "/".join(rel.split("/")[:2]), "/".join(header.split("/")[:2])
            faults.append(f"src/{rel} includes {header}: {theirs} is above {mine}")
    for rel, header in sorted(known - {("src/" + r, h) for r, h in found}):
        faults.append(f"{rel} -> {header} no longer climbs: strike it from tools/layers.txt")
    if objects:
        for folder in one_way:
            units, parts = call_circles(objects, folder)
            if not units:
                faults.append(f"{folder}: no object file of it was given")
            for part in parts:
                faults.append("files that call each other in a circle: " + ", ".join(part))
    for fault in sorted(faults):
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
