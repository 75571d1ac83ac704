#pragma once
// The Modelica token type, the base keyword and symbol tables, the token
// constructors and the merging of "end" with the word after it.

#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Parser/Pos.h"
#include "Util/List.h"

namespace LexTokenBase {

// The kinds in registration order: the 94 base kinds, then the six kinds the
// language versions add (3.0: Der, Initial; 3.1: Operator, Stream; 3.3: Impure, Pure).
enum class Kind : std::uint8_t {
  // keywords
  Algorithm,
  And,
  Annotation,
  Block,
  Break,
  Class,
  Connect,
  Connector,
  Constant,
  Constrainedby,
  Discrete,
  Each,
  Else,
  Elseif,
  Elsewhen,
  Encapsulated,
  End,
  Enumeration,
  Equation,
  Expandable,
  Extends,
  External,
  False,
  Final,
  Flow,
  For,
  Function,
  If,
  Import,
  In,
  Inner,
  Input,
  Loop,
  Model,
  Not,
  Or,
  Outer,
  Output,
  Package,
  Parameter,
  Partial,
  Protected,
  Public,
  Record,
  Redeclare,
  Replaceable,
  Return,
  Then,
  True,
  Type,
  Unknown,
  When,
  While,
  Within,
  // symbols
  LPAR,
  RPAR,
  LBRACE,
  RBRACE,
  LBRACK,
  RBRACK,
  LT,
  LEQ,
  GT,
  GE,
  EQ,
  NE,
  PLUS,
  MINUS,
  STAR,
  DIV,
  EXP,
  ELTPLUS,
  ELTMINUS,
  ELTDIV,
  ELTMUL,
  ELTEXP,
  SEMI,
  COMMA,
  COLON,
  DOT,
  EQUAL,
  ASGMNT,
  // values
  Ident,
  String,
  Int,
  Float,
  // merged tokens
  VIRT_End_If,
  VIRT_End_For,
  VIRT_End_While,
  VIRT_End_When,
  VIRT_End_Ident,
  VIRT_Initial,
  EOF_,
  Overload,
  // version keywords
  Der,
  Initial,
  Operator,
  Stream,
  Impure,
  Pure,
};
inline constexpr int kindCount = static_cast<int>(Kind::Pure) + 1;

// The kind's name ("Algorithm", "LPAR", "EOF", ...) and its qualified
// registered name ("LexTokenBase.Algorithm", "LexToken_3_0.Der").
std::string_view kindName(Kind k);
std::string qualifiedKindName(Kind k);
// The language level that introduced the kind: 0 base, 1 for 3.0, 2 for 3.1, 3 for 3.3.
int kindLevel(Kind k);
// The source text of a keyword or symbol kind; empty for the others.
std::string_view kindText(Kind k);

// A token: its kind and payload. `seg` is the token's own segment (for a merged
// "end X" token the segment of "end"); `seg2` is the segment of the absorbed
// word of a merged token; `text` is the text of Ident, String, Int and Float
// tokens and the absorbed identifier of VIRT_End_Ident.
struct token {
  Kind kind = Kind::EOF_;
  Pos::segment seg;
  Pos::segment seg2;
  std::string text;
};

using Ctor = token (*)(const Pos::segment&);
using StringMap = std::map<std::string, Ctor, std::less<>>;

// The constructor of a text-less token of kind k.
Ctor ctorOf(Kind k);

const std::vector<std::pair<std::string, Ctor>>& kwd_list();
const StringMap& kwd_map();
const std::vector<std::pair<std::string, Ctor>>& sym_list();
const StringMap& sym_map();
StringMap load(const std::vector<std::pair<std::string, Ctor>>& pairs);

// A keyword map for fast lookups: open addressing over the words of a map,
// hashed on the length and the first, second and last bytes.
class KeywordTable {
public:
  explicit KeywordTable(const StringMap& map);
  // The constructor of the word, or nullptr.
  Ctor find(std::string_view word) const {
    const Slot* s = slot(word);
    return s ? s->ctor : nullptr;
  }
  // The kind of the word, or `otherwise` when it is none of the table's words.
  Kind kind(std::string_view word, Kind otherwise) const {
    const Slot* s = slot(word);
    return s ? s->kind : otherwise;
  }
  // The same for a word of at most 16 bytes inside a text that goes on for
  // at least 16 bytes after the word's start: the word is compared eight
  // bytes at a time.
  [[gnu::always_inline]] Kind kindInText(const char* word, std::size_t n, Kind otherwise) const {
    // Most words that are no keyword differ from every keyword in length or
    // first byte.
    if (!((lengths_[static_cast<unsigned char>(word[0])] >> n) & 1)) return otherwise;
    std::uint64_t w0, w1;
    std::memcpy(&w0, word, 8);
    std::memcpy(&w1, word + 8, 8);
    // Keep the word's own bytes (little- or big-endian alike: the slot's
    // text is compared in the same byte order).
    if (n < 8) {
      w0 = maskBytes(w0, n);
      w1 = 0;
    } else {
      w1 = maskBytes(w1, n - 8);
    }
    for (std::size_t i = hash(word, n);; i = (i + 1) & (slotCount - 1)) {
      const Slot& s = slots_[i];
      if (s.length == 0) return otherwise;
      if (s.words[0] == w0 && s.words[1] == w1 && s.length == n) return s.kind;
    }
  }

private:
  static constexpr std::size_t maxWord = 23;
  static constexpr std::size_t slotCount = 256;
  struct Slot {
    std::uint8_t length = 0;  // 0: free
    Kind kind = Kind::Ident;
    Ctor ctor = nullptr;
    char text[maxWord + 1] = {};
    std::uint64_t words[2] = {};  // the first 16 bytes of text, as kindInText reads them
  };
  // The first n bytes of w in memory order, the others zero.
  static std::uint64_t maskBytes(std::uint64_t w, std::size_t n) {
    if (n >= 8) return w;
    if (n == 0) return 0;
    if constexpr (std::endian::native == std::endian::little)
      return w & (~std::uint64_t{0} >> (64 - 8 * n));
    else
      return w & (~std::uint64_t{0} << (64 - 8 * n));
  }
  static std::size_t hash(const char* w, std::size_t n) {
    auto b = [w](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(w[i])); };
    return (b(0) * 29 + (n > 1 ? b(1) : 0) * 29 + b(n - 1) * 5 + n * 37) & (slotCount - 1);
  }
  const Slot* slot(std::string_view word) const {
    const std::size_t n = word.size();
    if (n < minLength_ || n > maxLength_) return nullptr;
    for (std::size_t i = hash(word.data(), n);; i = (i + 1) & (slotCount - 1)) {
      const Slot& s = slots_[i];
      if (s.length == 0) return nullptr;
      if (s.length == n && std::char_traits<char>::compare(s.text, word.data(), n) == 0) return &s;
    }
  }
  std::vector<Slot> slots_;
  std::size_t minLength_ = maxWord + 1, maxLength_ = 0;
  // Per first byte, bit n is set when a word of length n starts with it.
  std::uint32_t lengths_[256] = {};
};

// Fails (NotFound) when the text is no keyword.
token mk_kwd(const Pos::segment& seg, std::string_view text);
token mk_kwd_or_id(const Pos::segment& seg, std::string_view text);
// Fails (InternalFailure) when the text is no symbol.
token mk_sym(const Pos::segment& seg, std::string_view text);
token mk_Ident(const Pos::segment& seg, std::string text);
token mk_Int(const Pos::segment& seg, std::string text);
token mk_Float(const Pos::segment& seg, std::string text);
token mk_String(const Pos::segment& seg, std::string text);
token mk_EOF(const Pos::segment& seg);
bool is_EOF(const token& t);
List<token> resolve(const List<token>& tokens);
// The same merge on a list held back to front (its first token is rev.back()).
void resolveRev(std::vector<token>& rev);
int merge(token& first, token& second);
const KeywordTable& keywords();

// Base kinds only; a version kind is an internal failure.
Pos::segment to_seg(const token& t);
std::pair<List<token>, std::string> to_string(bool offsets, bool verbose, const token& t);

// The eleven operations over which a lexer is built.
struct TokenOps {
  token (*mk_EOF)(const Pos::segment&);
  token (*mk_Int)(const Pos::segment&, std::string);
  token (*mk_Float)(const Pos::segment&, std::string);
  token (*mk_String)(const Pos::segment&, std::string);
  token (*mk_Ident)(const Pos::segment&, std::string);
  token (*mk_sym)(const Pos::segment&, std::string_view);
  token (*mk_kwd_or_id)(const Pos::segment&, std::string_view);
  bool (*is_EOF)(const token&);
  void (*resolve)(std::vector<token>& rev);
  Pos::segment (*to_seg)(const token&);
  std::pair<List<token>, std::string> (*to_string)(bool offsets, bool verbose, const token&);
  // The keywords of the set (for scanning straight into tokens).
  const KeywordTable& (*keywords)();
  // The merge that `resolve` does, on two neighbouring tokens: 0 when they
  // stay as they are, 1 when `first` changed and `second` stays, 2 when
  // `first` absorbed `second` (whose text it may take).
  int (*merge)(token& first, token& second);
};

const TokenOps& ops();

}  // namespace LexTokenBase
