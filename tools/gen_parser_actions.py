#!/usr/bin/env python3
"""Turns the typed Modelica grammar into bison's input.

Usage: gen_parser_actions.py GRAMMAR.yy OUTPUT.y

The grammar declares the value type of each symbol with %token <T> and
%type <T>, and its actions read $n and write $$ as values of those types.
The generated parser keeps every value in an untyped 16-byte slot, so the
declared types are taken out of the declarations and each action is made
typed explicitly:
  - an action of a symbol with a type T first creates its value:
        auto& yy = Slot::init<T>($$, &drv.pool);
    and $$ in the action becomes yy;
  - $n becomes Slot::take<U>($n) (an rvalue of the n-th symbol's type U);
  - an action that only passes on a value of the same type ($$ = $n;)
    moves the slot itself, and one that is a single assignment ($$ = e;)
    builds its value in place: new (Slot::prepare<T>($$)) T(e);
  - the parser keeps locations compact: @n and @$ become drv.at(@n), the
    full span, except where the action assigns a location (@$.end = ...).
Every other character stays where it was, so bison's line numbers still
point at the grammar's own lines. The build fails on an action that reads
an untyped symbol, a typed rule without an action, or an action in the
middle of a rule.
"""
import re
import sys

SLOT = "::ModelicaParser_all::Slot"


def die(msg):
    sys.stderr.write("gen_parser_actions: " + msg + "\n")
    sys.exit(1)


def read_tag(text, i):
    """text[i] == '<'; returns (tag, index after the closing '>')."""
    depth = 0
    j = i
    while j < len(text):
        c = text[j]
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
            if depth == 0:
                return text[i + 1:j].strip(), j + 1
        j += 1
    die("unterminated type tag")


def skip_literal(text, i):
    """text[i] opens a string or character literal; returns the index after it."""
    q = text[i]
    j = i + 1
    while j < len(text):
        if text[j] == "\\":
            j += 2
            continue
        if text[j] == q:
            return j + 1
        j += 1
    die("unterminated literal")


def comment_end(text, i):
    """The index after the comment that opens at text[i], or None if none does."""
    if text.startswith("/*", i):
        return text.index("*/", i) + 2
    if text.startswith("//", i):
        return text.index("\n", i)
    return None


def read_braced(text, i):
    """text[i] == '{'; returns the index after the matching '}'."""
    depth = 0
    j = i
    while j < len(text):
        c = text[j]
        if c in "\"'":
            j = skip_literal(text, j)
            continue
        end = comment_end(text, j)
        if end is not None:
            j = end
            continue
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                return j + 1
        j += 1
    die("unterminated action")


def declarations(prologue, types):
    """Records the declared types and removes the tags (keeping the lines)."""
    out = []
    for line in prologue.split("\n"):
        m = re.match(r"(%token|%type|%nterm)\s*(<)", line)
        if m:
            tag, end = read_tag(line, m.start(2))
            names = line[end:].split()
            for n in names:
                if n in types and types[n] != tag:
                    die("symbol %s declared with two types" % n)
                types[n] = tag
            line = "" if m.group(1) != "%token" else "%token " + " ".join(names)
        out.append(line)
    return "\n".join(out)


def rewrite_action(body, lhs, rhs, types, where):
    """body is the action's text inside its braces."""
    m = re.fullmatch(r"\s*\$\$\s*=\s*\$([0-9]+)\s*;\s*", body)
    if m and lhs in types and 1 <= int(m.group(1)) <= len(rhs) and types.get(rhs[int(m.group(1)) - 1]) == types[lhs]:
        # A value passed on unchanged moves with its slot.
        return " $$ = std::move($%s); " % m.group(1)
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c in "\"'":
            j = skip_literal(body, i)
            out.append(body[i:j])
            i = j
            continue
        j = comment_end(body, i)
        if j is not None:
            out.append(body[i:j])
            i = j
            continue
        if c == "@":
            m = re.match(r"@(\$|[0-9]+)", body[i:])
            if not m:
                die("%s: unsupported use of @" % where)
            i += len(m.group(0))
            if re.match(r"(\.\w+)?\s*=(?!=)", body[i:]):
                out.append(m.group(0))
            else:
                out.append("drv.at(%s)" % m.group(0))
            continue
        if c == "$":
            if body.startswith("$$", i):
                if lhs not in types:
                    die("%s: $$ of the untyped symbol %s" % (where, lhs))
                out.append("yy")
                i += 2
                continue
            m = re.match(r"\$([0-9]+)", body[i:])
            if not m:
                die("%s: unsupported use of $" % where)
            n = int(m.group(1))
            if n < 1 or n > len(rhs):
                die("%s: $%d is outside the rule" % (where, n))
            sym = rhs[n - 1]
            if sym not in types:
                die("%s: $%d reads the untyped symbol %s" % (where, n, sym))
            out.append("%s::take<%s>($%d)" % (SLOT, types[sym], n))
            i += len(m.group(0))
            continue
        out.append(c)
        i += 1
    text = "".join(out)
    if lhs in types:
        m = re.fullmatch(r"\s*yy\s*=\s*([^\s;][^;]*?)\s*;\s*", text)
        if m and "yy" not in re.sub(r"\w*yy\w+|\w+yy\w*", "", m.group(1)):
            # A single assignment builds the value in place (a braced list
            # initializes a T, any other expression is one argument).
            t = types[lhs]
            e = m.group(1) if m.group(1).startswith("{") else "(" + m.group(1) + ")"
            return " ::new (%s::prepare<%s>($$, &drv.pool)) %s(%s); %s::commit<%s>($$); " % (
                SLOT, t, t, e, SLOT, t)
        text = " auto& yy = %s::init<%s>($$, &drv.pool);%s" % (SLOT, types[lhs], text)
    return text


def rules(section, types, first_line):
    out = []
    i = 0
    lhs = None
    rhs = []
    has_action = False
    line = first_line

    def end_alternative():
        if lhs in types and not has_action:
            die("line %d: a rule of the typed symbol %s has no action" % (line, lhs))

    while i < len(section):
        c = section[i]
        if c == "\n":
            line += 1
        if c.isspace():
            out.append(c)
            i += 1
            continue
        j = comment_end(section, i)
        if j is not None:
            out.append(section[i:j])
            line += section.count("\n", i, j)
            i = j
            continue
        if c == "{":
            j = read_braced(section, i)
            if lhs is None:
                die("line %d: action outside a rule" % line)
            body = section[i + 1:j - 1]
            out.append("{" + rewrite_action(body, lhs, rhs, types, "rule of %s near line %d" % (lhs, line)) + "}")
            line += section.count("\n", i, j)
            has_action = True
            i = j
            continue
        if c == "|" or c == ";":
            end_alternative()
            if c == ";":
                lhs = None
            rhs = []
            has_action = False
            out.append(c)
            i += 1
            continue
        if c == ":":
            out.append(c)
            i += 1
            continue
        m = re.match(r"%?[A-Za-z_][A-Za-z0-9_.]*", section[i:])
        if not m:
            die("line %d: unexpected text %r" % (line, section[i:i + 20]))
        word = m.group(0)
        i += len(word)
        out.append(word)
        if word.startswith("%"):
            if word != "%empty":
                die("line %d: unsupported directive %s" % (line, word))
            continue
        rest = section[i:].lstrip()
        if lhs is None:
            if not rest.startswith(":"):
                die("line %d: expected ':' after %s" % (line, word))
            lhs = word
            rhs = []
            has_action = False
            continue
        if has_action:
            die("line %d: an action in the middle of a rule of %s" % (line, lhs))
        rhs.append(word)
    if lhs is not None:
        die("unterminated rule of %s" % lhs)
    return "".join(out)


def main():
    if len(sys.argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    src, dst = sys.argv[1:]
    with open(src, encoding="utf-8") as f:
        text = f.read()
    parts = re.split(r"^%%[ \t]*$", text, flags=re.M)
    if len(parts) != 3:
        die("expected exactly two %% separators")
    prologue, section, epilogue = parts
    types = {}
    prologue = declarations(prologue, types)
    section = rules(section, types, prologue.count("\n") + 1)
    with open(dst, "w", encoding="utf-8") as f:
        f.write(prologue + "%%" + section + "%%" + epilogue)
    return 0


if __name__ == "__main__":
    sys.exit(main())
