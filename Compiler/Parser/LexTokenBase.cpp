#include "Parser/LexTokenBase.h"

#include <algorithm>
#include <array>

#include "Parser/LexToken.h"
#include "Util/Failure.h"

namespace LexTokenBase {

namespace {

constexpr std::array<std::string_view, kindCount> names = {"Algorithm",
                                                           "And",
                                                           "Annotation",
                                                           "Block",
                                                           "Break",
                                                           "Class",
                                                           "Connect",
                                                           "Connector",
                                                           "Constant",
                                                           "Constrainedby",
                                                           "Discrete",
                                                           "Each",
                                                           "Else",
                                                           "Elseif",
                                                           "Elsewhen",
                                                           "Encapsulated",
                                                           "End",
                                                           "Enumeration",
                                                           "Equation",
                                                           "Expandable",
                                                           "Extends",
                                                           "External",
                                                           "False",
                                                           "Final",
                                                           "Flow",
                                                           "For",
                                                           "Function",
                                                           "If",
                                                           "Import",
                                                           "In",
                                                           "Inner",
                                                           "Input",
                                                           "Loop",
                                                           "Model",
                                                           "Not",
                                                           "Or",
                                                           "Outer",
                                                           "Output",
                                                           "Package",
                                                           "Parameter",
                                                           "Partial",
                                                           "Protected",
                                                           "Public",
                                                           "Record",
                                                           "Redeclare",
                                                           "Replaceable",
                                                           "Return",
                                                           "Then",
                                                           "True",
                                                           "Type",
                                                           "Unknown",
                                                           "When",
                                                           "While",
                                                           "Within",
                                                           "LPAR",
                                                           "RPAR",
                                                           "LBRACE",
                                                           "RBRACE",
                                                           "LBRACK",
                                                           "RBRACK",
                                                           "LT",
                                                           "LEQ",
                                                           "GT",
                                                           "GE",
                                                           "EQ",
                                                           "NE",
                                                           "PLUS",
                                                           "MINUS",
                                                           "STAR",
                                                           "DIV",
                                                           "EXP",
                                                           "ELTPLUS",
                                                           "ELTMINUS",
                                                           "ELTDIV",
                                                           "ELTMUL",
                                                           "ELTEXP",
                                                           "SEMI",
                                                           "COMMA",
                                                           "COLON",
                                                           "DOT",
                                                           "EQUAL",
                                                           "ASGMNT",
                                                           "Ident",
                                                           "String",
                                                           "Int",
                                                           "Float",
                                                           "VIRT_End_If",
                                                           "VIRT_End_For",
                                                           "VIRT_End_While",
                                                           "VIRT_End_When",
                                                           "VIRT_End_Ident",
                                                           "VIRT_Initial",
                                                           "EOF",
                                                           "Overload",
                                                           "Der",
                                                           "Initial",
                                                           "Operator",
                                                           "Stream",
                                                           "Impure",
                                                           "Pure"};

constexpr std::array<std::string_view, kindCount> texts = {"algorithm",
                                                           "and",
                                                           "annotation",
                                                           "block",
                                                           "break",
                                                           "class",
                                                           "connect",
                                                           "connector",
                                                           "constant",
                                                           "constrainedby",
                                                           "discrete",
                                                           "each",
                                                           "else",
                                                           "elseif",
                                                           "elsewhen",
                                                           "encapsulated",
                                                           "end",
                                                           "enumeration",
                                                           "equation",
                                                           "expandable",
                                                           "extends",
                                                           "external",
                                                           "false",
                                                           "final",
                                                           "flow",
                                                           "for",
                                                           "function",
                                                           "if",
                                                           "import",
                                                           "in",
                                                           "inner",
                                                           "input",
                                                           "loop",
                                                           "model",
                                                           "not",
                                                           "or",
                                                           "outer",
                                                           "output",
                                                           "package",
                                                           "parameter",
                                                           "partial",
                                                           "protected",
                                                           "public",
                                                           "record",
                                                           "redeclare",
                                                           "replaceable",
                                                           "return",
                                                           "then",
                                                           "true",
                                                           "type",
                                                           "__Vantrel_unknown",
                                                           "when",
                                                           "while",
                                                           "within",
                                                           "(",
                                                           ")",
                                                           "{",
                                                           "}",
                                                           "[",
                                                           "]",
                                                           "<",
                                                           "<=",
                                                           ">",
                                                           ">=",
                                                           "==",
                                                           "<>",
                                                           "+",
                                                           "-",
                                                           "*",
                                                           "/",
                                                           "^",
                                                           ".+",
                                                           ".-",
                                                           "./",
                                                           ".*",
                                                           ".^",
                                                           ";",
                                                           ",",
                                                           ":",
                                                           ".",
                                                           "=",
                                                           ":=",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           "$overload",
                                                           "der",
                                                           "initial",
                                                           "operator",
                                                           "stream",
                                                           "impure",
                                                           "pure"};

bool isKeyword(Kind k) { return k <= Kind::Within || k == Kind::Overload || k >= Kind::Der; }
bool isSymbol(Kind k) { return k >= Kind::LPAR && k <= Kind::ASGMNT; }

template <Kind K>
token make(const Pos::segment& s) {
  token t;
  t.kind = K;
  t.seg = s;
  return t;
}

template <std::size_t... I>
constexpr std::array<Ctor, sizeof...(I)> ctorTable(std::index_sequence<I...>) {
  return {&make<static_cast<Kind>(I)>...};
}
constexpr auto ctors = ctorTable(std::make_index_sequence<kindCount>());

std::vector<std::pair<std::string, Ctor>> pairsFor(Kind first, Kind last, bool withOverload) {
  std::vector<std::pair<std::string, Ctor>> v;
  for (int k = static_cast<int>(first); k <= static_cast<int>(last); ++k)
    v.emplace_back(std::string(texts[k]), ctors[k]);
  if (withOverload) v.emplace_back("$overload", ctorOf(Kind::Overload));
  return v;
}

}  // namespace

std::string_view kindName(Kind k) { return names[static_cast<int>(k)]; }

Ctor ctorOf(Kind k) { return ctors[static_cast<int>(k)]; }

std::string qualifiedKindName(Kind k) {
  static constexpr std::array<std::string_view, 4> modules = {"LexTokenBase", "LexToken_3_0", "LexToken_3_1",
                                                              "LexToken_3_3"};
  return std::string(modules[kindLevel(k)]) + "." + std::string(kindName(k));
}

int kindLevel(Kind k) {
  switch (k) {
    case Kind::Der:
    case Kind::Initial: return 1;
    case Kind::Operator:
    case Kind::Stream: return 2;
    case Kind::Impure:
    case Kind::Pure: return 3;
    default: return 0;
  }
}

std::string_view kindText(Kind k) { return texts[static_cast<int>(k)]; }

const std::vector<std::pair<std::string, Ctor>>& kwd_list() {
  static const auto l = pairsFor(Kind::Algorithm, Kind::Within, true);
  return l;
}
const StringMap& kwd_map() {
  static const StringMap m = load(kwd_list());
  return m;
}
const std::vector<std::pair<std::string, Ctor>>& sym_list() {
  static const auto l = pairsFor(Kind::LPAR, Kind::ASGMNT, false);
  return l;
}
const StringMap& sym_map() {
  static const StringMap m = load(sym_list());
  return m;
}

StringMap load(const std::vector<std::pair<std::string, Ctor>>& pairs) {
  StringMap m;
  for (const auto& [text, ctor] : pairs) m[text] = ctor;
  return m;
}

KeywordTable::KeywordTable(const StringMap& map) : slots_(slotCount) {
  for (const auto& [word, ctor] : map) {
    if (word.empty() || word.size() > maxWord)
      throw InternalFailure("LexTokenBase.KeywordTable: unusable word " + word);
    std::size_t i = hash(word.data(), word.size());
    while (slots_[i].length) i = (i + 1) & (slotCount - 1);
    Slot& s = slots_[i];
    s.length = static_cast<std::uint8_t>(word.size());
    s.ctor = ctor;
    s.kind = ctor(Pos::segment()).kind;
    word.copy(s.text, word.size());
    std::memcpy(s.words, s.text, sizeof s.words);
    lengths_[static_cast<unsigned char>(word[0])] |= std::uint32_t{1} << word.size();
    minLength_ = std::min(minLength_, word.size());
    maxLength_ = std::max(maxLength_, word.size());
  }
}

const KeywordTable& keywords() {
  static const KeywordTable t(kwd_map());
  return t;
}

token mk_kwd(const Pos::segment& seg, std::string_view text) {
  auto it = kwd_map().find(text);
  if (it == kwd_map().end()) throw NotFound("not a keyword: " + std::string(text));
  return it->second(seg);
}

token mk_kwd_or_id(const Pos::segment& seg, std::string_view text) {
  if (Ctor c = keywords().find(text)) return c(seg);
  return mk_Ident(seg, std::string(text));
}

token mk_sym(const Pos::segment& seg, std::string_view text) {
  static const KeywordTable table(sym_map());
  if (Ctor c = table.find(text)) return c(seg);
  throw InternalFailure("LexTokenBase.mk_sym: not a symbol: " + std::string(text));
}

static token withText(Kind k, const Pos::segment& seg, std::string text) {
  token t;
  t.kind = k;
  t.seg = seg;
  t.text = std::move(text);
  return t;
}

token mk_Ident(const Pos::segment& seg, std::string text) { return withText(Kind::Ident, seg, std::move(text)); }
token mk_Int(const Pos::segment& seg, std::string text) { return withText(Kind::Int, seg, std::move(text)); }
token mk_Float(const Pos::segment& seg, std::string text) { return withText(Kind::Float, seg, std::move(text)); }
token mk_String(const Pos::segment& seg, std::string text) { return withText(Kind::String, seg, std::move(text)); }
token mk_EOF(const Pos::segment& seg) { return make<Kind::EOF_>(seg); }
bool is_EOF(const token& t) { return t.kind == Kind::EOF_; }

// The merged kind of "end" followed by a word of kind k, or End.
static Kind endMerged(Kind k) {
  switch (k) {
    case Kind::If: return Kind::VIRT_End_If;
    case Kind::For: return Kind::VIRT_End_For;
    case Kind::While: return Kind::VIRT_End_While;
    case Kind::When: return Kind::VIRT_End_When;
    case Kind::Ident: return Kind::VIRT_End_Ident;
    default: return Kind::End;
  }
}

static bool mergeEnd(const token& first, const token& second, token& out) {
  if (first.kind != Kind::End) return false;
  Kind k = endMerged(second.kind);
  if (k == Kind::End) return false;
  out.kind = k;
  out.seg = first.seg;
  out.seg2 = second.seg;
  out.text = second.text;
  return true;
}

List<token> resolve(const List<token>& tokens) {
  if (tokens.empty() || tokens.tail().empty()) return tokens;
  token merged;
  if (!mergeEnd(tokens.head(), tokens.tail().head(), merged)) return tokens;
  return List<token>::cons(std::move(merged), tokens.tail().tail());
}

void resolveRev(std::vector<token>& rev) {
  if (rev.size() < 2) return;
  token merged;
  if (!mergeEnd(rev[rev.size() - 1], rev[rev.size() - 2], merged)) return;
  rev.pop_back();
  rev.back() = std::move(merged);
}

int merge(token& first, token& second) {
  if (first.kind != Kind::End) return 0;
  Kind k = endMerged(second.kind);
  if (k == Kind::End) return 0;
  first.kind = k;
  first.seg2 = second.seg;
  first.text.swap(second.text);
  return 2;
}

Pos::segment to_seg(const token& t) {
  if (kindLevel(t.kind) != 0)
    throw InternalFailure("LexTokenBase.to_seg: unknown token kind " + qualifiedKindName(t.kind));
  return t.seg;
}

std::pair<List<token>, std::string> to_string(bool offsets, bool verbose, const token& t) {
  if (kindLevel(t.kind) != 0)
    throw InternalFailure("LexTokenBase.to_string: unknown token kind " + qualifiedKindName(t.kind));
  const std::string name(kindName(t.kind));
  if (isKeyword(t.kind))
    return {List<token>(), LexToken::keyword(offsets, verbose, std::string(kindText(t.kind)), t.seg)};
  if (isSymbol(t.kind))
    return {List<token>(), LexToken::symbol(offsets, verbose, std::string(kindText(t.kind)), name, t.seg)};
  switch (t.kind) {
    case Kind::Ident:
    case Kind::Int:
    case Kind::Float: return {List<token>(), LexToken::literal(offsets, verbose, t.text, name, t.seg)};
    case Kind::String: return {List<token>(), LexToken::string(offsets, verbose, t.text, t.seg)};
    case Kind::VIRT_End_If:
    case Kind::VIRT_End_For:
    case Kind::VIRT_End_While:
    case Kind::VIRT_End_When: {
      if (verbose)
        return {List<token>(),
                name + " (" + Pos::seg_to_string(t.seg, offsets) + ", " + Pos::seg_to_string(t.seg2, offsets) + ")"};
      Kind second = t.kind == Kind::VIRT_End_If      ? Kind::If
                    : t.kind == Kind::VIRT_End_For   ? Kind::For
                    : t.kind == Kind::VIRT_End_While ? Kind::While
                                                     : Kind::When;
      return {List<token>{ctorOf(second)(t.seg2)}, "end"};
    }
    case Kind::VIRT_End_Ident:
      if (verbose)
        return {List<token>(), name + " (" + Pos::seg_to_string(t.seg, offsets) + ", (" +
                                   Pos::seg_to_string(t.seg2, offsets) + ",\"" + t.text + "\"))"};
      return {List<token>{mk_Ident(t.seg2, t.text)}, "end"};
    case Kind::VIRT_Initial:
      if (verbose) return {List<token>(), "VIRT_Initial " + Pos::seg_to_string(t.seg, offsets)};
      return {List<token>(), "initial"};
    case Kind::EOF_:
      if (verbose) return {List<token>(), "EOF " + Pos::seg_to_string(t.seg, offsets)};
      return {List<token>(), LexToken::vtoken(offsets, verbose, "EOF", t.seg)};
    default: break;
  }
  throw InternalFailure("LexTokenBase.to_string: unknown token kind " + qualifiedKindName(t.kind));
}

static void resolveRevOp(std::vector<token>& rev) { resolveRev(rev); }
static std::pair<List<token>, std::string> toStringOp(bool o, bool v, const token& t) { return to_string(o, v, t); }
static Pos::segment toSegOp(const token& t) { return to_seg(t); }

const TokenOps& ops() {
  static const TokenOps o{&mk_EOF, &mk_Int,       &mk_Float, &mk_String,  &mk_Ident, &mk_sym, &mk_kwd_or_id,
                          &is_EOF, &resolveRevOp, &toSegOp,  &toStringOp, &keywords, &merge};
  return o;
}

}  // namespace LexTokenBase
