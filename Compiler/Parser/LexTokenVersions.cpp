#include "Parser/LexTokenVersions.h"

#include "Parser/LexToken.h"
#include "Util/Failure.h"

using LexTokenBase::Kind;
using LexTokenBase::token;

namespace {

// Level of a version: 1 = 3.0, 2 = 3.1 (and 3.2.x), 3 = 3.3 (and 3.3.1).
template <int Level>
struct Version {
  static const LexTokenBase::StringMap& kwd_map() {
    static const LexTokenBase::StringMap m = [] {
      LexTokenBase::StringMap r;
      if constexpr (Level == 1)
        r = LexTokenBase::kwd_map();
      else
        r = Version<Level - 1>::kwd_map();
      for (int k = static_cast<int>(Kind::Der); k <= static_cast<int>(Kind::Pure); ++k) {
        Kind kind = static_cast<Kind>(k);
        if (LexTokenBase::kindLevel(kind) != Level) continue;
        std::string text(LexTokenBase::kindText(kind));
        r[text] = LexTokenBase::ctorOf(kind);
      }
      return r;
    }();
    return m;
  }

  static const LexTokenBase::KeywordTable& keywords() {
    static const LexTokenBase::KeywordTable table(kwd_map());
    return table;
  }

  static token mk_kwd_or_id(const Pos::segment& seg, std::string_view text) {
    if (LexTokenBase::Ctor c = keywords().find(text)) return c(seg);
    return LexTokenBase::mk_Ident(seg, std::string(text));
  }

  static Pos::segment to_seg(const token& t) {
    if (LexTokenBase::kindLevel(t.kind) != 0 && LexTokenBase::kindLevel(t.kind) <= Level) return t.seg;
    return LexTokenBase::to_seg(t);
  }

  static std::pair<List<token>, std::string> to_string(bool offsets, bool verbose, const token& t) {
    int lvl = LexTokenBase::kindLevel(t.kind);
    if (lvl != 0 && lvl <= Level)
      return {List<token>(), LexToken::keyword(offsets, verbose, std::string(LexTokenBase::kindText(t.kind)), t.seg)};
    return LexTokenBase::to_string(offsets, verbose, t);
  }
};

template <>
struct Version<0> {};

List<token> resolve30(const List<token>& tokens) {
  if (!tokens.empty() && !tokens.tail().empty() && tokens.head().kind == Kind::Initial &&
      tokens.tail().head().kind == Kind::LPAR) {
    token v = tokens.head();
    v.kind = Kind::VIRT_Initial;
    return List<token>::cons(std::move(v), tokens.tail());
  }
  return LexTokenBase::resolve(tokens);
}

void resolveRev30(std::vector<token>& rev) {
  std::size_t n = rev.size();
  if (n >= 2 && rev[n - 1].kind == Kind::Initial && rev[n - 2].kind == Kind::LPAR) {
    rev[n - 1].kind = Kind::VIRT_Initial;
    return;
  }
  LexTokenBase::resolveRev(rev);
}

int merge30(token& first, token& second) {
  if (first.kind == Kind::Initial && second.kind == Kind::LPAR) {
    first.kind = Kind::VIRT_Initial;
    return 1;
  }
  return LexTokenBase::merge(first, second);
}

template <int Level>
const LexTokenBase::TokenOps& opsOf() {
  static const LexTokenBase::TokenOps o{&LexTokenBase::mk_EOF,
                                        &LexTokenBase::mk_Int,
                                        &LexTokenBase::mk_Float,
                                        &LexTokenBase::mk_String,
                                        &LexTokenBase::mk_Ident,
                                        &LexTokenBase::mk_sym,
                                        &Version<Level>::mk_kwd_or_id,
                                        &LexTokenBase::is_EOF,
                                        &resolveRev30,
                                        &Version<Level>::to_seg,
                                        &Version<Level>::to_string,
                                        &Version<Level>::keywords,
                                        &merge30};
  return o;
}

}  // namespace

#define QOR_LEXTOKEN_VERSION_IMPL(NS, LEVEL)                                                  \
  namespace NS {                                                                              \
  const LexTokenBase::StringMap& kwd_map() { return Version<LEVEL>::kwd_map(); }              \
  token mk_kwd_or_id(const Pos::segment& seg, std::string_view text) {                        \
    return Version<LEVEL>::mk_kwd_or_id(seg, text);                                           \
  }                                                                                           \
  List<token> resolve(const List<token>& tokens) { return resolve30(tokens); }                \
  Pos::segment to_seg(const token& t) { return Version<LEVEL>::to_seg(t); }                   \
  std::pair<List<token>, std::string> to_string(bool offsets, bool verbose, const token& t) { \
    return Version<LEVEL>::to_string(offsets, verbose, t);                                    \
  }                                                                                           \
  const LexTokenBase::TokenOps& ops() { return opsOf<LEVEL>(); }                              \
  }

QOR_LEXTOKEN_VERSION_IMPL(LexToken_3_0, 1)
QOR_LEXTOKEN_VERSION_IMPL(LexToken_3_1, 2)
QOR_LEXTOKEN_VERSION_IMPL(LexToken_3_2, 2)
QOR_LEXTOKEN_VERSION_IMPL(LexToken_3_2_1, 2)
QOR_LEXTOKEN_VERSION_IMPL(LexToken_3_2_2, 2)
QOR_LEXTOKEN_VERSION_IMPL(LexToken_3_3, 3)
QOR_LEXTOKEN_VERSION_IMPL(LexToken_3_3_1, 3)
