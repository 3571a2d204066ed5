"""Page templates: builds DAT/LAN/<prefix>.<lang> and DAT/LAN/<prefix>INDX.<lang>
from the readable page sources under install/src/templates/.

A prefix's pages may come from several sources, one per page family:
<prefix>.<lang>.<family>.txt (e.g. B_EN.ENG.thickness.txt), or the single
source <prefix>.<lang>.txt. Each page is written as its rows:

    ; a comment line
    [page 22]
    head1: first header line (picture items "<NAME c1 r1 c2 r2>" go here)
    head2: second header line
    X|text of a body row

The number is the page's number within its prefix (the digits of the record
code: "B_EN0022" is page 22 of B_EN); pages may come in any order and leave
gaps, and a number given twice (in one source or across the sources of a
prefix) is refused. A body row is its row control code (one character, blank
allowed), "|", and up to 79 columns of text with the field marks. A page has at
most 24 rows; missing rows are blank. Texts are written in code page 437.

Template file: per page, the two header lines and 24 body rows, each ended by
CR LF; a row with a blank control code loses its trailing blanks, any other row
is padded so that its code stands in column 80. At most 2050 bytes per page. A
page number no source gives (a gap) is written as the absent-page marker, which
the page emitter reports like a missing template and prints nothing for.
Index file: one little-endian 32-bit integer per page, the byte before the
page's start (-1 for page 1); at most 200 pages.
"""
import pathlib
import re
import struct

ROWS = 24
COLS = 79
PAGE_LIMIT = 2050
PAGE_COUNT_LIMIT = 200
LANGUAGES = ("ENG", "GER", "FRE", "SPA", "ITA", "CHI")
PAGE_RE = re.compile(r"^\[page (\d+)\]\s*$")
FAMILY_RE = re.compile(r"^[A-Za-z0-9_-]+$")
# The whole text of a page that no source gives; the page emitter knows it.
ABSENT_PAGE = b"~~ABSENT PAGE~~\r\n"


def _fail(source, line_no, text):
    raise SystemExit(f"{source}:{line_no}: {text}")


def parse(source):
    """The pages of one source: {number: page}."""
    pages = {}
    page = None
    for line_no, raw in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
        if raw.startswith(";") or not raw.strip():
            continue
        m = PAGE_RE.match(raw)
        if m:
            number = int(m.group(1))
            if not 1 <= number <= PAGE_COUNT_LIMIT:
                _fail(source, line_no, f"page {number} outside 1 to {PAGE_COUNT_LIMIT}")
            if number in pages:
                _fail(source, line_no, f"page {number} given twice")
            page = {"head": ["", ""], "rows": [], "where": f"{source}:{line_no}"}
            pages[number] = page
            continue
        if page is None:
            _fail(source, line_no, "text before the first [page n]")
        if raw.startswith("head1:") or raw.startswith("head2:"):
            text = raw[6:].removeprefix(" ")
            if len(text) > 80:
                _fail(source, line_no, "header line over 80 columns")
            page["head"][int(raw[4]) - 1] = text
            continue
        if len(raw) < 2 or raw[1] != "|":
            _fail(source, line_no, "a row is written as code|text")
        text = raw[2:]
        if len(text) > COLS:
            _fail(source, line_no, f"row over {COLS} columns")
        if len(page["rows"]) == ROWS:
            _fail(source, line_no, f"more than {ROWS} rows")
        page["rows"].append((raw[0], text))
    return pages


def page_bytes(page, source, number):
    lines = list(page["head"])
    rows = page["rows"] + [(" ", "")] * (ROWS - len(page["rows"]))
    for code, text in rows:
        lines.append(text.rstrip(" ") if code == " " else text.ljust(COLS) + code)
    data = "".join(line + "\r\n" for line in lines).encode("cp437")
    if len(data) > PAGE_LIMIT:
        raise SystemExit(f"{source}: page {number} has {len(data)} bytes, more than {PAGE_LIMIT}")
    if data.startswith(ABSENT_PAGE):
        raise SystemExit(f"{source}: page {number} begins as the absent-page marker")
    return data


def source_key(source):
    """(prefix, language) of a source file name, refused when malformed."""
    parts = source.name[: -len(".txt")].split(".")
    if len(parts) not in (2, 3) or len(parts[0]) != 4 or parts[1] not in LANGUAGES or (
            len(parts) == 3 and not FAMILY_RE.match(parts[2])):
        raise SystemExit(f"{source}: name must be <4-character prefix>.<language>[.<family>].txt")
    return parts[0], parts[1]


def build(sources):
    """Template and index bytes of one prefix and language from its sources."""
    pages = {}
    for source in sources:
        for number, page in parse(source).items():
            if number in pages:
                raise SystemExit(f"{page['where']}: page {number} given twice (also {pages[number]['where']})")
            pages[number] = page
    body = bytearray()
    index = []
    for number in range(1, max(pages, default=0) + 1):
        index.append(len(body) - 1)
        page = pages.get(number)
        body += ABSENT_PAGE if page is None else page_bytes(page, page["where"], number)
    return bytes(body), b"".join(struct.pack("<i", i) for i in index)


def generate(src_dir, out_dir):
    src = pathlib.Path(src_dir) / "templates"
    out = pathlib.Path(out_dir) / "DAT" / "LAN"
    out.mkdir(parents=True, exist_ok=True)
    groups = {}
    for source in sorted(src.glob("*.txt")):
        groups.setdefault(source_key(source), []).append(source)
    for (prefix, lang), sources in sorted(groups.items()):
        body, index = build(sources)
        if not index:
            continue
        (out / f"{prefix}.{lang}").write_bytes(body)
        (out / f"{prefix}INDX.{lang}").write_bytes(index)
