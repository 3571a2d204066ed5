#!/usr/bin/env python3
"""Finds what one test file would leak into the next of its unity batch.

The test program compiles its files in batches, one translation unit each
(CMake's unity build), so that what a file declares at namespace scope, even in
an anonymous namespace, is seen by every later file of its batch. Two files
that define one name mostly stop the compiler, but not always: a helper of one
file may be an overload of another's, and a call may then silently take the
other file's. A macro left defined, or a using-directive at namespace scope,
reaches the later files unseen. This check names each such case, with both
places, before anything compiles.

    check_unity_batches.py STAMP BATCHES

BATCHES lists the files one a line, a blank line between batches
(tests/cmake/unity_batches.cmake); STAMP is touched when they are clean.
"""

import re
import sys
from pathlib import Path

# gtest's definitions name classes after their arguments, not after the macro.
GTEST_MACROS = {
    "TEST", "TEST_F", "TEST_P", "TYPED_TEST", "TYPED_TEST_P", "TYPED_TEST_SUITE",
    "TYPED_TEST_SUITE_P", "REGISTER_TYPED_TEST_SUITE_P", "INSTANTIATE_TEST_SUITE_P",
    "INSTANTIATE_TYPED_TEST_SUITE_P", "GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST",
}
# Declarations that define no name of their own (a namespace alias may be repeated).
SKIPPED = {"static_assert", "friend", "namespace"}
# Overloaded on purpose, each for a type of its own file: a clash of those
# types stops the compiler.
OVERLOADS_BY_TYPE = {"PrintTo"}
KEYWORDS = {
    "const", "constexpr", "consteval", "constinit", "inline", "static", "extern", "volatile",
    "unsigned", "signed", "void", "bool", "char", "int", "long", "short", "double", "float",
    "auto", "struct", "class", "union", "enum", "typename", "template", "operator", "noexcept",
    "override", "final", "decltype", "sizeof", "alignas", "mutable", "thread_local", "return",
    "namespace", "using", "typedef", "friend", "virtual", "explicit", "requires", "concept",
}
TOKEN = re.compile(r'[A-Za-z_]\w*|::|""|\S')
IDENTIFIER = re.compile(r"[A-Za-z_]\w*$")


def strip(text):
    """The text without comments and literals; directives stay, one per line."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            out.append(" ")
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            delim_end = text.find("(", i + 2)
            delim = text[i + 2:delim_end]
            end = text.find(")" + delim + '"', delim_end)
            i = n if end < 0 else end + len(delim) + 2
            out.append('""')
        elif c in "\"'":
            # A digit separator (1'000) is no literal.
            if c == "'" and i > 0 and text[i - 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append('""')
        else:
            out.append(c)
            i += 1
    return "".join(out)


def directives(lines):
    """Macros the file leaves defined, those it defines for its headers, and the
    code lines (directives blanked)."""
    defined = {}
    for_headers = {}
    code = []
    joined = ""
    for number, line in enumerate(lines, 1):
        if joined or line.lstrip().startswith("#"):
            joined += line.rstrip("\\") + " "
            if line.endswith("\\"):
                code.append("")
                continue
            m = re.match(r"\s*#\s*(define|undef)\s+(\w+)", joined)
            if re.match(r"\s*#\s*include\b", joined):
                for_headers.update(defined)
            if m and m.group(1) == "define":
                defined[m.group(2)] = number
            elif m:
                defined.pop(m.group(2), None)
            joined = ""
            code.append("")
        else:
            code.append(line)
    return defined, for_headers, code


def declared(words, body):
    """The name a namespace-scope declaration defines, its kind and, for an alias,
    what it names; None for one that defines nothing of its own. `body` says
    whether braces follow."""
    # The template header's own names are not the declaration's.
    while words and words[0] == "template":
        depth, k = 0, 1
        while k < len(words):
            depth += {"<": 1, ">": -1}.get(words[k], 0)
            k += 1
            if depth == 0:
                break
        words = words[k:]
    while words[:2] == ["[", "["]:
        words = words[words.index("]") + 2:] if "]" in words else []
    if not words or words[0] in SKIPPED or words[0] in GTEST_MACROS:
        return None
    if words[0] == "using":
        if words[2:3] == ["="]:
            return (words[1], "alias", " ".join(words[3:]))
        # A using-declaration.
        return (words[-1], "using", " ".join(words[1:])) if "::" in words and IDENTIFIER.match(words[-1]) else None
    if words[0] == "typedef":
        return (words[-1], "alias", " ".join(words[1:-1]))
    head = words[:words.index("=")] if "=" in words else words
    kind = next((w for w in head[:3] if w in ("struct", "class", "union", "enum")), None)
    if kind:
        k = words.index(kind) + 1
        k += words[k:k + 1] in (["class"], ["struct"])
        # A type defined here, not one only declared or named.
        if body and k < len(words) and IDENTIFIER.match(words[k]):
            return (words[k], "type", "")
        return None
    depth = 0
    for k, w in enumerate(words):
        if w == "(" and depth == 0 and k > 0:
            name = words[k - 1]
            member = k > 1 and words[k - 2] == "::"
            # A prototype defines nothing: its body follows somewhere.
            if body and IDENTIFIER.match(name) and name not in KEYWORDS | OVERLOADS_BY_TYPE and not member:
                return (name, "function", "")
            return None
        if w == "=" and depth == 0:
            return (words[k - 1], "variable", "") if k > 0 and IDENTIFIER.match(words[k - 1]) else None
        depth += {"(": 1, ")": -1, "<": 1, ">": -1}.get(w, 0)
    last = words[-1]
    if words[0] != "extern" and len(words) > 1 and IDENTIFIER.match(last) and last not in KEYWORDS:
        return (last, "variable", "")
    return None


def namespace_scope_names(code_lines):
    """What the file defines at namespace scope, the namespaces it opens and its
    using-directives at namespace scope, each with the namespace whose lookups
    it reaches."""
    tokens = []
    for number, line in enumerate(code_lines, 1):
        tokens.extend((t, number) for t in TOKEN.findall(line))
    names = {}
    usings = []
    opened = set()
    scopes = []  # each namespace's name, "" for an anonymous one, None for extern "C"
    statement = []

    def skip_block(i):
        depth = 0
        while i < len(tokens):
            if tokens[i][0] == "{":
                depth += 1
            elif tokens[i][0] == "}":
                depth -= 1
                if depth == 0:
                    return i + 1
            i += 1
        return i

    i = 0
    while i < len(tokens):
        tok, line = tokens[i]
        if tok == "namespace" and not statement:
            j = i + 1
            name = []
            while j < len(tokens) and tokens[j][0] not in ("{", ";", "="):
                name.append(tokens[j][0])
                j += 1
            if j < len(tokens) and tokens[j][0] == "{":
                scopes.append("".join(name))
                opened.add(tuple(scopes))
                i = j + 1
                continue
        if tok == "}" and not statement:
            if scopes:
                scopes.pop()
            i += 1
            continue
        if tok == "extern" and i + 2 < len(tokens) and tokens[i + 1][0] == '""' and tokens[i + 2][0] == "{":
            scopes.append(None)
            i += 3
            continue
        if tok == ";":
            stmt, statement = [t for t, _ in statement], []
            if stmt[:2] == ["using", "namespace"]:
                # An anonymous namespace is nominated by the one around it.
                reach = [s for s in scopes if s is not None]
                while reach and reach[-1] == "":
                    reach.pop()
                usings.append((line, tuple(reach)))
            elif stmt and stmt[0] != "{}":
                found = declared(stmt, False)
                if found:
                    names.setdefault(found[0], (line,) + found[1:] + ("" in scopes,))
            i += 1
            continue
        if tok == "{":
            words = [t for t, _ in statement]
            depth, has_assign, has_paren = 0, False, False
            for w in words:
                if w in ("(", "<"):
                    depth += 1
                    has_paren = has_paren or w == "("
                elif w in (")", ">"):
                    depth -= 1
                elif w == "=" and depth == 0:
                    has_assign = True
            found = declared(words, True) if words else None
            if found:
                names.setdefault(found[0], (statement[0][1],) + found[1:] + ("" in scopes,))
            i = skip_block(i)
            # A function's body ends its statement; a class or an initialiser
            # runs on to the semicolon, naming nothing more.
            if has_paren and not has_assign and not {"struct", "class", "union", "enum"}.intersection(words[:3]):
                statement = []
            else:
                statement = [("{}", line)]
            continue
        statement.append((tok, line))
        i += 1
    return names, opened, usings


def read_batches(listing):
    return [[Path(line) for line in block.splitlines() if line.strip()]
            for block in Path(listing).read_text().split("\n\n")]


def clashes(one, other):
    """Whether two namespace-scope declarations of one name, each a kind, what it
    names and whether it is in an anonymous namespace, cannot share a batch."""
    kinds = {one[0], other[0]}
    if kinds == {"alias"} or kinds == {"using"}:
        return one[1] != other[1]
    if "using" in kinds:
        # A using-declaration may name the other one itself, or the same type as
        # an alias: the compiler judges those.
        definition = one if other[0] == "using" else other
        return definition[0] != "alias" and definition[2]
    return True


def problems(batches):
    found = []
    for files in batches:
        parsed = []
        for path in files:
            text = path.read_text(encoding="utf-8", errors="replace")
            defined, for_headers, code = directives(strip(text).split("\n"))
            parsed.append((path, defined, for_headers) + namespace_scope_names(code))
        owners = {}
        for index, (path, defined, for_headers, names, _, usings) in enumerate(parsed):
            later = parsed[index + 1:]
            if index > 0:
                for macro, line in for_headers.items():
                    found.append(f"{path}:{line}: macro {macro} is set for the headers the file includes, which an "
                                 f"earlier file of its batch may have included already: compile the file alone")
            if later:
                for macro, line in defined.items():
                    found.append(f"{path}:{line}: macro {macro} stays defined for the files after it in its "
                                 f"batch: #undef it at the end of the file")
            for line, reach in usings:
                if any(opened[:len(reach)] == reach for *_, opens, _ in later for opened in opens):
                    found.append(f"{path}:{line}: this using-directive reaches the files after it in its batch "
                                 f"that open the same namespace: put it in a namespace of the file's own")
            for name, (line, kind, aliased, anonymous) in names.items():
                earlier = owners.setdefault(name, [])
                clash = next((o for o in earlier if clashes((kind, aliased, anonymous), o[2:])), None)
                if clash:
                    found.append(f"{path}:{line}: {name} is also defined at {clash[0]}:{clash[1]}, in the same "
                                 f"batch: rename one of them")
                earlier.append((path, line, kind, aliased, anonymous))
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    stamp, listing = sys.argv[1:]
    found = problems(read_batches(listing))
    if found:
        print("\n".join(found), file=sys.stderr)
        sys.exit(f"The test program's unity batches clash in {len(found)} place(s) (above). A file that must "
                 f"compile alone can be kept out with the source property SKIP_UNITY_BUILD_INCLUSION "
                 f"(CMakeLists.txt).")
    Path(stamp).touch()


if __name__ == "__main__":
    main()
