#!/usr/bin/env python3
"""Generates the kernel's message tables (C++ header and source) from the one
committed table of message records.

Usage: gen_messages.py <table.tsv> <output header> <output source>
"""
import sys

KINDS = ["SYNTAX", "GRAMMAR", "INSTANTIATION", "FLATTENING", "CLASS_RESTRICTIONS", "LOOKUP",
         "TYPE_CHECKING", "EVALUATION", "TRANSLATION", "SYMBOLIC", "SIMULATION", "SCRIPTING"]
SEVERITIES = ["INTERNAL", "ERROR", "WARNING", "NOTIFICATION"]
MODULES = ["Error", "ErrorZo"]


def die(path, lineno, msg):
    sys.stderr.write("%s:%d: %s\n" % (path, lineno, msg))
    sys.exit(1)


def decode_text(path, lineno, text):
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\\":
            nxt = text[i + 1:i + 2]
            if nxt == "n":
                out.append("\n")
            elif nxt == "t":
                out.append("\t")
            else:
                die(path, lineno, "only \\n and \\t may follow a backslash")
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def cxx_literal(text):
    parts = ['"']
    for b in text.encode("utf-8"):
        ch = chr(b)
        if ch == '"':
            parts.append('\\"')
        elif ch == "\\":
            parts.append("\\\\")
        elif ch == "\n":
            parts.append("\\n")
        elif ch == "\t":
            parts.append("\\t")
        elif 0x20 <= b < 0x7F and ch != "?":
            parts.append(ch)
        else:
            parts.append("\\%03o" % b)
    parts.append('"')
    return "".join(parts)


def read_table(path):
    records = []
    names = set()
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cols = line.split("\t")
            if len(cols) != 7:
                die(path, lineno, "expected 7 tab-separated columns, found %d" % len(cols))
            module, ident, kind, sev, content, name, text = cols
            if module not in MODULES:
                die(path, lineno, "unknown module " + module)
            if not ident.isdigit():
                die(path, lineno, "bad id " + ident)
            if kind not in KINDS:
                die(path, lineno, "unknown kind " + kind)
            if sev not in SEVERITIES:
                die(path, lineno, "unknown severity " + sev)
            if content not in ("translatable", "verbatim"):
                die(path, lineno, "unknown content " + content)
            all_names = ["MSG_" + ident] if name == "-" else name.split(",")
            for n in all_names:
                if not n.isidentifier() or (module, n) in names:
                    die(path, lineno, "bad or repeated name " + n)
                names.add((module, n))
            records.append(dict(module=module, id=int(ident), kind=kind, severity=sev,
                                content=content, names=all_names,
                                text=decode_text(path, lineno, text)))
    return records


def main():
    if len(sys.argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    table, header, source = sys.argv[1:]
    records = read_table(table)

    h = ["// Generated from the message table; do not edit.", "#pragma once", "",
         "#include <cstddef>", "", '#include "Back/ErrorTypes.h"', ""]
    for module in MODULES:
        h.append("namespace %s {" % module)
        for r in records:
            if r["module"] != module:
                continue
            h.append("extern const ErrorTypes::message %s;" % r["names"][0])
            for alias in r["names"][1:]:
                h.append("extern const ErrorTypes::message& %s;" % alias)
        h.append("}  // namespace %s" % module)
        h.append("")
    h += ["namespace MessageTable {",
          "// Every record of both tables in table order (for tests and listings).",
          "const ErrorTypes::message* const* all();",
          "std::size_t size();",
          "}  // namespace MessageTable", ""]

    c = ["// Generated from the message table; do not edit.", '#include "Back/MessageTable.h"', "",
         "using ErrorTypes::message;", "using ErrorTypes::messageType;", "using ErrorTypes::severity;", ""]
    for module in MODULES:
        c.append("namespace %s {" % module)
        for r in records:
            if r["module"] != module:
                continue
            c.append("const message %s{%d, messageType::%s, severity::%s, ErrorTypes::%s{%s}};" % (
                r["names"][0], r["id"], r["kind"], r["severity"], r["content"], cxx_literal(r["text"])))
            for alias in r["names"][1:]:
                c.append("const message& %s = %s;" % (alias, r["names"][0]))
        c.append("}  // namespace %s" % module)
        c.append("")
    c.append("namespace MessageTable {")
    c.append("namespace {")
    c.append("const message* const records[] = {")
    for r in records:
        c.append("    &%s::%s," % (r["module"], r["names"][0]))
    c.append("};")
    c.append("}  // namespace")
    c.append("const message* const* all() { return records; }")
    c.append("std::size_t size() { return sizeof(records) / sizeof(records[0]); }")
    c.append("}  // namespace MessageTable")
    c.append("")

    for path, lines in ((header, h), (source, c)):
        text = "\n".join(lines)
        try:
            with open(path, encoding="utf-8") as f:
                if f.read() == text:
                    continue
        except OSError:
            pass
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
