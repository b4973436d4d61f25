#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Where the page's WebAssembly goes: its sections' bytes, and the code
section's function bodies grouped by where they come from.

    tools/wasm-sizes.py TAMBLO_WASM SYMBOL_MAP [--top N]

SYMBOL_MAP is emcc's --emit-symbol-map for the same link (index:name, the
names demangled), which the site's own build leaves out: link once more with
--emit-symbol-map to get one. The code is grouped by library (the rules, the
recording layer, the window core, the page's port, libc++, the C library,
the runtime), then within each by its class or function, largest first.
"""
import re
import sys
from collections import defaultdict

SECTIONS = {0: "custom", 1: "type", 2: "import", 3: "function", 4: "table", 5: "memory", 6: "global",
            7: "export", 8: "start", 9: "element", 10: "code", 11: "data", 12: "data count", 13: "tag"}


def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def sections(data):
    if data[:4] != b"\0asm":
        sys.exit("wasm-sizes: not a WebAssembly module")
    at = 8
    while at < len(data):
        kind = data[at]
        size, body = leb(data, at + 1)
        yield kind, data[body:body + size], body + size - at
        at = body + size


def imported_functions(body):
    count, at = leb(body, 0)
    functions = 0
    for _ in range(count):
        for _ in range(2):  # module and field names
            length, at = leb(body, at)
            at += length
        kind = body[at]
        at += 1
        if kind == 0:  # a function: its type index
            _, at = leb(body, at)
            functions += 1
        elif kind == 1:  # a table: element type, limits
            at += 1
            flags, at = leb(body, at)
            _, at = leb(body, at)
            if flags & 1:
                _, at = leb(body, at)
        elif kind == 2:  # a memory: limits
            flags, at = leb(body, at)
            _, at = leb(body, at)
            if flags & 1:
                _, at = leb(body, at)
        elif kind == 3:  # a global: type, mutability
            at += 2
        else:  # a tag
            at += 1
            _, at = leb(body, at)
    return functions


def function_sizes(body):
    count, at = leb(body, 0)
    for _ in range(count):
        size, start = leb(body, at)
        yield start + size - at
        at = start + size


def unescape(name):
    return re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), name)


def drop_templates(name):
    out, depth = [], 0
    for c in name:
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif depth == 0:
            out.append(c)
    return "".join(out)


LIBRARIES = (("tamblo::window::web::", "the page's port (window/web)"),
             ("tamblo::window::", "the window core (window/common)"),
             ("tamblo::recording::", "the recording layer (recording/)"),
             ("tamblo::", "the rules (game/)"))


def origin(name):
    """(library, what) for a function's demangled name."""
    name = name.replace("(anonymous namespace)::", "")
    plain = drop_templates(name.split("(")[0])
    for made in ("non-virtual thunk to ", "virtual thunk to "):
        plain = plain.replace(made, "")
    plain = re.sub(r"^byn\$mgfn-shared\$", "", plain)  # a body binaryen merged from several
    plain = plain.split(" ")[-1]  # a template function's return type goes first
    # A template of the standard library's, instantiated for the game's
    # types, is still the standard library's code.
    if plain.startswith("std::") or name.startswith("std::"):
        parts = plain.split("::")
        return "libc++ (std::)", "::".join(parts[:3]) if len(parts) > 2 else plain
    for prefix, library in LIBRARIES:
        if plain.startswith(prefix):
            rest = plain[len(prefix):].split("::")
            # A class's methods together, a function of a namespace's own
            # (its anonymous one's too) by its name.
            return library, prefix + rest[0]
    if plain.startswith("tamblo_") or plain in ("main", "__original_main"):  # what the page's script calls
        return LIBRARIES[0][1], "tamblo_*, main (tamblo_web.cpp)"
    if "::" in plain or plain.startswith(("__cxa", "__cxxabi", "_Unwind", "__gxx", "__dynamic_cast")):
        return "C++ runtime (exceptions, typeinfo)", plain.split("::")[0]
    if plain.startswith(("legalstub$", "legalimport$", "dynCall", "invoke_", "stackSave", "stackRestore",
                         "stackAlloc", "emscripten_", "_emscripten", "__wasm", "__errno", "setTempRet0",
                         "getTempRet0")):
        return "emscripten runtime", re.split(r"[$_]", plain.lstrip("_"))[0] or plain
    if plain.startswith(("malloc", "free", "calloc", "realloc", "emmalloc", "sbrk", "memalign", "aligned_alloc",
                         "posix_memalign", "claim_more_memory", "attempt_allocate")):
        return "emmalloc", plain
    if (plain.startswith("__") and "tf" in plain) or re.fullmatch(r"(__)?(rem_pio2l|sinl|cosl|scalbnl|floorl|fabsl)",
                                                                   plain):
        return "long double maths (the ball's flight)", plain
    return "C library (libc, compiler-rt)", plain


def main():
    args = sys.argv[1:]
    top = 8
    if "--top" in args:
        at = args.index("--top")
        top = int(args[at + 1])
        del args[at:at + 2]
    if len(args) != 2:
        sys.exit("usage: tools/wasm-sizes.py TAMBLO_WASM SYMBOL_MAP [--top N]")
    with open(args[0], "rb") as f:
        data = f.read()
    names = {}
    with open(args[1], encoding="utf-8") as f:
        for line in f:
            index, _, name = line.rstrip("\n").partition(":")
            names[int(index)] = unescape(name)

    print("%s: %d bytes" % (args[0], len(data)))
    imports = 0
    code = None
    for kind, body, size in sections(data):
        print("  section %-10s %8d" % (SECTIONS.get(kind, kind), size))
        if kind == 2:
            imports = imported_functions(body)
        elif kind == 10:
            code = body
    if code is None:
        sys.exit("wasm-sizes: no code section")

    libraries = defaultdict(int)
    groups = defaultdict(lambda: defaultdict(int))
    for number, size in enumerate(function_sizes(code)):
        name = names.get(imports + number, "(function %d, unnamed)" % (imports + number))
        library, what = origin(name)
        libraries[library] += size
        groups[library][what] += size
    total = sum(libraries.values())
    print("code section's functions: %d bytes" % total)
    for library, size in sorted(libraries.items(), key=lambda item: -item[1]):
        print("  %-40s %8d  %4.1f%%" % (library, size, 100 * size / total))
        for what, bytes_ in sorted(groups[library].items(), key=lambda item: -item[1])[:top]:
            print("      %-60s %7d" % (what[:60], bytes_))


if __name__ == "__main__":
    main()
