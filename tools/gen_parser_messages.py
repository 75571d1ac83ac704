#!/usr/bin/env python3
"""Binds the parser's syntax-error explanations to the states of the generated
automaton.

Usage: gen_parser_messages.py AUTOMATON.xml EXPLANATIONS.txt OUTPUT.inc

AUTOMATON.xml is bison's --xml report. EXPLANATIONS.txt lists each text once
("text" line, a C string literal) followed by the situations it explains
("at" lines): either "start TOKEN" (the state right after an entry's pseudo
token) or one or more kernel items "lhs -> symbols before the dot" joined by
" | ". A situation names a state when the state's kernel items, reduced to
(left-hand side, symbols before the dot), are exactly the situation's items.
The build fails when a situation names no state or two situations name the
same state. OUTPUT.inc defines the texts and the state-to-text table.
"""
import sys
import xml.etree.ElementTree as ET


def die(msg):
    sys.stderr.write("gen_parser_messages: " + msg + "\n")
    sys.exit(1)


def read_explanations(path):
    texts, situations = [], []
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if line.startswith("text "):
                lit = line[5:].strip()
                if not (lit.startswith('"') and lit.endswith('"')):
                    die("%s:%d: text must be a string literal" % (path, lineno))
                texts.append(lit)
            elif line.startswith("  at "):
                if not texts:
                    die("%s:%d: situation before any text" % (path, lineno))
                situations.append((len(texts) - 1, line[5:].strip(), lineno))
            else:
                die("%s:%d: unexpected line" % (path, lineno))
    return texts, situations


def main():
    if len(sys.argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    xml_path, expl_path, out_path = sys.argv[1:]
    root = ET.parse(xml_path).getroot()
    grammar = root.find("grammar")
    rules = {}
    for r in grammar.find("rules").findall("rule"):
        lhs = r.find("lhs").text
        rhs = [s.text for s in r.find("rhs").findall("symbol")]
        rules[int(r.get("number"))] = (lhs, rhs)
    states = root.find("automaton").findall("state")
    keys = {}
    error_states = set()
    single_reduction = {}
    for st in states:
        n = int(st.get("number"))
        key = set()
        for it in st.find("itemset").findall("item"):
            dot = int(it.get("dot"))
            if dot == 0:
                continue
            lhs, rhs = rules[int(it.get("rule-number"))]
            key.add((lhs, tuple(rhs[:dot])))
        keys[n] = frozenset(key)
        reds = st.find("actions").find("reductions")
        has_default = reds is not None and any(r.get("symbol") == "$default" for r in reds.findall("reduction"))
        reduced = set(r.get("rule") for r in reds.findall("reduction")) if reds is not None else set()
        if len(reduced) == 1 and "accept" not in reduced:
            single_reduction[n] = int(next(iter(reduced)))
        # The states of the entry selection only ever see the pseudo tokens.
        entry_only = any(rules[int(it.get("rule-number"))][0] == "$accept"
                         for it in st.find("itemset").findall("item"))
        if not has_default and not entry_only:
            error_states.add(n)
    by_key = {}
    for n, k in keys.items():
        by_key.setdefault(k, []).append(n)

    texts, situations = read_explanations(expl_path)
    state_text = {}
    for text_index, sit, lineno in situations:
        if sit.startswith("start "):
            key = frozenset([("start", (sit[6:].strip(),))])
        else:
            items = set()
            for item in sit.split(" | "):
                lhs, _, prefix = item.partition(" -> ")
                items.add((lhs.strip(), tuple(prefix.split())))
            key = frozenset(items)
        found = by_key.get(key)
        if not found:
            die("%s:%d: no parser state for the situation %s" % (expl_path, lineno, sit))
        for n in found:
            if n in state_text and state_text[n] != text_index:
                die("%s:%d: state %d already has an explanation" % (expl_path, lineno, n))
            state_text[n] = text_index

    missing = sorted(error_states - set(state_text))
    with open(out_path, "w", encoding="utf-8") as out:
        out.write("// Generated from the automaton report and the explanation texts; do not edit.\n")
        out.write("// Error-detecting states without an explanation: %d (%s).\n"
                  % (len(missing), " ".join(map(str, missing))))
        out.write("static constexpr std::string_view kTexts[] = {\n")
        for t in texts:
            out.write("    " + t + "sv,\n")
        out.write("};\n")
        out.write("static constexpr int kStateCount = %d;\n" % len(states))
        out.write("static constexpr std::int16_t kStateText[kStateCount] = {\n")
        write_rows(out, [state_text.get(n, -1) for n in range(len(states))])
        out.write("};\n")
        out.write("// The one production a state can reduce (-1: none or several).\n")
        out.write("static constexpr std::int16_t kSingleReduction[kStateCount] = {\n")
        write_rows(out, [single_reduction.get(n, -1) for n in range(len(states))])
        out.write("};\n")
    return 0


def write_rows(out, values):
    """Writes the values as C initialiser rows of twenty."""
    for i in range(0, len(values), 20):
        out.write("    " + ", ".join(map(str, values[i:i + 20])) + ",\n")


if __name__ == "__main__":
    sys.exit(main())
