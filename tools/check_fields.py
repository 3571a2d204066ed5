#!/usr/bin/env python3
"""A field of a record that a routine reads names a writer: the named fields of
the records under src/data/ (CMPGEO, HDWORK, TSFXRS, TEJDAT ...), found by the
compiler's own reading of every engine source.

check_fields.py SOURCE_DIR [--jobs N] [--cache DIR]

clang-query parses each file under src/ and reports every use of a field that
a header of src/data/ declares (a member of a plain record, not of the array
and text templates). A use is a read when its value is taken (the field, or an
element of it, converted to a value or handed to a const member function); an
access to one of its own fields is neither; any other use writes (assigned,
stepped, bound to a reference or a pointer that may write, handed to a member
function that may change it), and a record formed from a list of values writes
each field of it. Uses inside a function whose name says it resets
or clears do not count as writes: the cleared value is no writer. Assigning a
record as a whole, or a field that is a record, writes every field of it.

A field that is read and written nowhere is a fault, naming the field, its
header line and a reader, unless its declaration says why the cleared value is
the meant one with a comment "none: <why>" on its line, or names it a known gap,
"unfilled: <what reads it and what it gets>" (listed on every run).

Parsing every file takes minutes: with --cache, each file's findings are kept
under DIR by the text of the file, of every engine header it reads and of the
query, so a run after a change parses only the files the change reaches.

Exit 0 when every field read has a writer, 1 on faults, 77 (skipped) when
clang-query is not installed.
"""
import concurrent.futures
import hashlib
import os
import pathlib
import re
import shutil
import subprocess
import sys

DATA = "src/data/"
# Header templates and helpers whose members are the storage of every record.
NOT_RECORDS = ("array.h", "text.h", "bits_key.h", "checks.h")
RESETS = "[Rr]eset|[Cc]lear"

FIELD = (f'fieldDecl(isExpansionInFileMatching("{DATA}"), '
         f'unless(isExpansionInFileMatching("{DATA}({"|".join(n.replace(".", "[.]") for n in NOT_RECORDS)})")), '
         'hasParent(cxxRecordDecl(unless(classTemplateSpecializationDecl()), unless(hasAncestor(classTemplateDecl())))))')
VALUE = 'implicitCastExpr(anyOf(hasCastKind("CK_LValueToRValue"), hasCastKind("CK_NoOp")))'
CONST_CALL = 'memberExpr(member(cxxMethodDecl(isConst())))'
NOOP = 'hasCastKind("CK_NoOp")'
DECAY = 'hasCastKind("CK_ArrayToPointerDecay")'


def on_element(name, parent):
    """An element access (operator()) of the field bound as name, whose value
    goes to parent."""
    return (f'hasParent(cxxOperatorCallExpr(hasArgument(0, ignoringParenImpCasts(memberExpr(equalsBoundNode("{name}")))), '
            f'hasParent({parent})))')


def read(name):
    return ("anyOf("
            "hasType(isConstQualified()), "
            f"hasParent({VALUE}), "
            f"{on_element(name, VALUE)}, "
            f"hasParent({CONST_CALL}), "
            f"{on_element(name, CONST_CALL)}, "
            f"hasParent(implicitCastExpr({DECAY}, hasParent(arraySubscriptExpr(hasParent({VALUE}))))))")


# A field reached only to get at a field of its own (a record's, not the
# storage of the array and text templates).
THROUGH = f"memberExpr(member({FIELD}))"


def passing(name):
    return ("anyOf("
            f"hasParent({THROUGH}), "
            f"{on_element(name, THROUGH)}, "
            f"hasParent(implicitCastExpr({NOOP}, hasParent({THROUGH}))), "
            f"hasParent(implicitCastExpr({DECAY}, hasParent(arraySubscriptExpr(hasParent({THROUGH}))))))")


ASSIGN = 'cxxOperatorCallExpr(hasOverloadedOperatorName("="))'
WHOLE = f"anyOf(hasParent({ASSIGN}), {on_element('whole', ASSIGN)})"
IN_RESET = f'hasAncestor(functionDecl(matchesName("{RESETS}")))'

QUERY = "\n".join([
    "set output dump",
    "set bind-root false",
    f'match cxxRecordDecl(isExpansionInFileMatching("{DATA}"), isDefinition(), unless(isImplicit()), '
    'unless(classTemplateSpecializationDecl())).bind("record")',
    f'match memberExpr(member({FIELD}), expr().bind("read"), {read("read")})',
    f'match memberExpr(member({FIELD}), expr().bind("write"), unless({read("write")}), unless({passing("write")}), '
    f'unless({IN_RESET}))',
    f'match memberExpr(member({FIELD}), expr().bind("whole"), {WHOLE}, unless({IN_RESET}))',
    f'match declRefExpr(to(varDecl(hasType(cxxRecordDecl(isExpansionInFileMatching("{DATA}"))))), '
    f'hasParent({ASSIGN}), unless({IN_RESET})).bind("wholevar")',
    f'match initListExpr(hasType(cxxRecordDecl(isExpansionInFileMatching("{DATA}"))), unless({IN_RESET})).bind("wholeinit")',
    "",
])

NODE = re.compile(r"^(\w+) (0x[0-9a-f]+) <([^>]*)>(.*)$")
CHILD_FIELD = re.compile(r"^[|`]-FieldDecl (0x[0-9a-f]+) <([^>]*)> \S+ (?:\w+ )*?(\w+) '([^']*)'")
WHERE = re.compile(r"(?:(/[^:,]+|[^:,<>\s]+\.(?:h|cpp)):)?(?:line:)?(\d+):\d+")
MEMBER = re.compile(r"\.(\w+) (0x[0-9a-f]+)$|->(\w+) (0x[0-9a-f]+)$")
TYPE_NAME = re.compile(r"[A-Za-z_]\w*")


class Fault(Exception):
    pass


def system_flags():
    """Include flags of the libraries the drawing layer compiles against."""
    if shutil.which("pkg-config") is None:
        return []
    done = subprocess.run(["pkg-config", "--cflags", "cairo"], capture_output=True, text=True)
    return done.stdout.split() if done.returncode == 0 else []


def run_query(root, path, flags=()):
    """The clang-query output of one source file."""
    args = ["clang-query", "-f", "/dev/stdin", str(path), "--", "-std=c++20", "-w",
            f"-I{root / 'src'}", f"-I{root / 'include'}", *flags]
    done = subprocess.run(args, input=QUERY, capture_output=True, text=True)
    if done.returncode != 0 or "error:" in done.stderr:
        raise Fault(f"clang-query failed on {path}:\n{done.stderr[-2000:]}")
    return done.stdout


def parse(text, fields, uses):
    """Adds the records' fields {address: (record, field, type, file, line)} and
    the uses [(kind, field address, file, line)] of one file's output."""
    kind, first, last_file, last_line = None, False, None, 0
    record = None
    for raw in text.splitlines():
        m = re.match(r'^Binding for "(\w+)":$', raw)
        if m:
            kind, first = m.group(1), True
            continue
        if kind is None or not raw.strip():
            continue
        if first:
            first = False
            node = NODE.match(raw)
            if not node:
                kind = None
                continue
            where = WHERE.search(node.group(3))
            if where and where.group(1):
                last_file = where.group(1)
            if where:
                last_line = int(where.group(2))
            if kind == "record":
                name = node.group(4).split()
                record = name[-2] if name and name[-1] == "definition" else (name[-1] if name else "?")
                continue
            if kind in ("wholevar", "wholeinit"):
                t = re.search(r"'([^']*)'\s*$", raw)
                uses.append(("wholevar", t.group(1) if t else "", last_file, last_line))
                kind = None
                continue
            member = MEMBER.search(raw)
            if member:
                address = member.group(2) or member.group(4)
                uses.append((kind, address, last_file, last_line))
            kind = None
            continue
        if kind == "record":
            field = CHILD_FIELD.match(raw)
            for w in WHERE.finditer(raw.split("'")[0]):
                if w.group(1):
                    last_file = w.group(1)
                last_line = int(w.group(2))
            if field:
                fields[field.group(1)] = (record, field.group(3), field.group(4), last_file, last_line)


INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def closure(root, path, memo):
    """The engine's own files a source reads, itself first, by their includes."""
    seen, order, pending = set(), [], [path]
    while pending:
        p = pending.pop()
        if p in seen:
            continue
        seen.add(p)
        order.append(p)
        if p not in memo:
            found = []
            for name in INCLUDE.findall(p.read_text(encoding="utf-8", errors="replace")):
                for base in (p.parent, root / "src", root / "include"):
                    if (base / name).is_file():
                        found.append((base / name).resolve())
                        break
            memo[p] = found
        pending.extend(memo[p])
    return sorted(order)


def cached_query(root, path, flags, cache, memo):
    """run_query, kept under the cache folder by the text of every file the
    source reads and of the query itself."""
    if cache is None:
        return run_query(root, path, flags)
    digest = hashlib.sha256(QUERY.encode())
    digest.update(" ".join(flags).encode())
    for p in closure(root, path.resolve(), memo):
        digest.update(str(p).encode())
        digest.update(p.read_bytes())
    kept = cache / (digest.hexdigest() + ".txt")
    if kept.is_file():
        return kept.read_text(encoding="utf-8")
    text = run_query(root, path, flags)
    kept.write_text(text, encoding="utf-8")
    return text


def source_files(root):
    return sorted(p for p in (root / "src").rglob("*.cpp"))


def check(root, jobs, cache=None):
    if shutil.which("clang-query") is None:
        print("clang-query is not installed: the field check is skipped", file=sys.stderr)
        return 77
    # Field addresses are those of one parse: each file keeps its own table.
    per_file = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        flags = system_flags()
        memo = {}
        if cache is not None:
            cache.mkdir(parents=True, exist_ok=True)
            # Each file's includes are read once, before the workers start.
            for p in source_files(root):
                closure(root, p.resolve(), memo)
        sources = source_files(root)
        for path, text in zip(sources, pool.map(lambda p: cached_query(root, p, flags, cache, memo), sources)):
            fields, uses = {}, []
            parse(text, fields, uses)
            per_file.append((path, fields, uses))

    declared = {}                # (record, field) -> (type, file, line)
    members = {}                 # record -> [field]
    reads, writes = {}, set()
    whole_types = set()
    for path, fields, uses in per_file:
        for record, field, type_, file_, line in fields.values():
            if file_ and file_.endswith(NOT_RECORDS):
                continue
            declared.setdefault((record, field), (type_, file_, line))
            members.setdefault(record, [])
            if field not in members[record]:
                members[record].append(field)
        for kind, address, file_, line in uses:
            if kind == "wholevar":
                whole_types.update(TYPE_NAME.findall(address))
                continue
            if address not in fields:
                continue
            record, field, type_, header, _ = fields[address]
            if header and header.endswith(NOT_RECORDS):
                continue
            key = (record, field)
            if kind == "read":
                reads.setdefault(key, f"{pathlib.Path(file_ or path).name}:{line}" if file_ else f"{path.name}:{line}")
            elif kind == "write":
                writes.add(key)
            elif kind == "whole":
                whole_types.update(TYPE_NAME.findall(type_))
    # A record written as a whole writes its fields, and the records they hold.
    pending = [t for t in whole_types if t in members]
    seen = set()
    while pending:
        record = pending.pop()
        if record in seen:
            continue
        seen.add(record)
        for field in members[record]:
            writes.add((record, field))
            for t in TYPE_NAME.findall(declared[(record, field)][0]):
                if t in members:
                    pending.append(t)

    faults, known = [], []
    for key, reader in sorted(reads.items()):
        if key in writes:
            continue
        type_, file_, line = declared[key]
        header = pathlib.Path(file_) if file_ else None
        text = ""
        if header and header.exists():
            lines = header.read_text(encoding="utf-8", errors="replace").splitlines()
            text = lines[line - 1] if 0 < line <= len(lines) else ""
        if "none:" in text:
            continue
        if "unfilled:" in text:
            known.append(f"{key[0]}::{key[1]}")
            continue
        where = f"{header.relative_to(root.resolve()) if header else '?'}:{line}"
        faults.append(f"{where}: {key[0]}::{key[1]} is read ({reader}) but nothing writes it: "
                      "write it, change its reader, or say why on its line ('// none: <why the cleared value is meant>')")
    if known:
        print("Read and filled by no routine yet, as their declarations say ('unfilled:'): " + ", ".join(known))
    for f in faults:
        print(f, file=sys.stderr)
    return 1 if faults else 0


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = pathlib.Path(argv[1]).resolve()
    jobs = int(os.environ.get("PYRLE_CHECK_JOBS", str(os.cpu_count() or 3)))
    if "--jobs" in argv:
        jobs = int(argv[argv.index("--jobs") + 1])
    cache = pathlib.Path(argv[argv.index("--cache") + 1]).resolve() if "--cache" in argv else None
    try:
        return check(root, jobs, cache)
    except Fault as fault:
        print(fault, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
