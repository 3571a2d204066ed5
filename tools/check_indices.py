#!/usr/bin/env python3
"""Holds the numbered slots into the process-wide records to a baseline that
only shrinks: every word that travels between files is to be read by its name
from the dictionary (src/data/words/, src/data/words.h).

check_indices.py SOURCE_DIR            fail on a file whose count rose or fell
check_indices.py SOURCE_DIR --lower    lower the baseline to the counts now
                                       (never raises one)
check_indices.py SOURCE_DIR --counts   print the totals per form

Counted, in every .h and .cpp file under src/ but src/data/ (where the records
and their names live), comments included: a call of one of these forms with a
whole-number literal for one of its indices.
  MASTARR   MASTARR(r, c)
  RUNSET    RUNSET(n)
  item      item(n), itemGiven(n)
  INPARR    INPARR(n), INPFLG(n)
  local     the local word helpers W(n), w(n), C(n), T(n, m), cond(n), M(r, c)
The baseline, tools/indices.txt, holds "path form count" a line. A count above
its line (or a file or form without one) fails: a new numeric index. A count
below its line fails too, asking for the line to be lowered (--lower does it),
so that a move onto names is kept.
"""
import os
import re
import sys

FORMS = {
    "MASTARR": ("MASTARR",),
    "RUNSET": ("RUNSET",),
    "item": ("item", "itemGiven"),
    "INPARR": ("INPARR", "INPFLG"),
    "local": ("W", "w", "C", "T", "cond", "M"),
}
FORM_OF = {name: form for form, names in FORMS.items() for name in names}
CALL = re.compile(r"(?<![\w.>])(" + "|".join(sorted(FORM_OF, key=len, reverse=True)) + r")\s*\(")
LITERAL = re.compile(r"^\s*\d+\s*$")
BASELINE = os.path.join("tools", "indices.txt")


def arguments(text, start):
    """The top-level arguments of the call whose "(" is at start, or None."""
    depth, args, current = 0, [], []
    for i in range(start, min(len(text), start + 400)):
        ch = text[i]
        if ch == "(":
            depth += 1
            if depth == 1:
                continue
        elif ch == ")":
            depth -= 1
            if depth == 0:
                args.append("".join(current))
                return args
        elif ch == "," and depth == 1:
            args.append("".join(current))
            current = []
            continue
        current.append(ch)
    return None


def count_text(text):
    """{form: count} of the numbered slots in a source text."""
    counts = {}
    for m in CALL.finditer(text):
        # A declaration or definition of the helper itself names no slot.
        before = text[max(0, m.start() - 40):m.start()]
        if re.search(r"(float|int|auto|bool|double|int64_t)\s*&?\s*$", before):
            continue
        args = arguments(text, m.end() - 1)
        if args and any(LITERAL.match(a) for a in args):
            form = FORM_OF[m.group(1)]
            counts[form] = counts.get(form, 0) + 1
    return counts


def count_tree(root):
    """{(path, form): count} for the files under src/ outside src/data/."""
    found = {}
    src = os.path.join(root, "src")
    for base, dirs, names in os.walk(src):
        dirs.sort()
        rel_base = os.path.relpath(base, root).replace(os.sep, "/")
        if rel_base == "src/data" or rel_base.startswith("src/data/"):
            continue
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            rel = f"{rel_base}/{name}"
            with open(os.path.join(base, name), encoding="utf-8", errors="replace") as f:
                for form, n in count_text(f.read()).items():
                    found[(rel, form)] = n
    return found


def read_baseline(path):
    base = {}
    if not os.path.exists(path):
        return base
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split()
            if len(parts) != 3 or parts[1] not in FORMS or not parts[2].isdigit():
                sys.exit(f"{path}:{number}: a line reads 'path form count': {line}")
            base[(parts[0], parts[1])] = int(parts[2])
    return base


HEAD = """# Numbered slots into the process-wide records still left, per file and form
# (tools/check_indices.py counts them). A count may only fall: lower a line with
# `python3 tools/check_indices.py . --lower` once a file has moved onto names.
"""


def write_baseline(path, counts):
    lines = [f"{p} {form} {n}\n" for (p, form), n in sorted(counts.items()) if n > 0]
    with open(path, "w", encoding="utf-8") as f:
        f.write(HEAD + "".join(lines))


def main(argv):
    if len(argv) < 2 or argv[2:] not in ([], ["--lower"], ["--counts"]):
        print(__doc__, file=sys.stderr)
        return 2
    root = argv[1]
    now = count_tree(root)
    path = os.path.join(root, BASELINE)
    base = read_baseline(path)
    if argv[2:] == ["--counts"]:
        for form in FORMS:
            print(f"{form} {sum(n for (_, f), n in now.items() if f == form)}")
        print(f"all {sum(now.values())}")
        return 0
    if argv[2:] == ["--lower"]:
        lowered = {key: min(n, now.get(key, 0)) for key, n in base.items()}
        write_baseline(path, lowered)
        return 0
    faults = []
    for key in sorted(set(now) | set(base)):
        n, limit = now.get(key, 0), base.get(key, 0)
        if n > limit:
            faults.append(f"{key[0]}: {n - limit} new numeric {key[1]} index(es) ({n}, baseline {limit}): "
                          "name the word in src/data/words/ and read it by its name")
        elif n < limit:
            faults.append(f"{key[0]}: {key[1]} fell from {limit} to {n}: lower the baseline with "
                          "`python3 tools/check_indices.py . --lower`")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
