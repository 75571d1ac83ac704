#pragma once
// Token modules of the Modelica language versions. Each extends the one before
// it: 3.0 adds "der" and "initial" (and merges "initial(" into VIRT_Initial),
// 3.1 adds "operator" and "stream", 3.3 adds "impure" and "pure"; 3.2, 3.2.1,
// 3.2.2 and 3.3.1 add nothing.

#include "Parser/LexTokenBase.h"

#define QOR_LEXTOKEN_VERSION(NS)                                                             \
  namespace NS {                                                                             \
  using LexTokenBase::token;                                                                 \
  const LexTokenBase::StringMap& kwd_map();                                                  \
  token mk_kwd_or_id(const Pos::segment& seg, std::string_view text);                        \
  List<token> resolve(const List<token>& tokens);                                            \
  Pos::segment to_seg(const token& t);                                                       \
  std::pair<List<token>, std::string> to_string(bool offsets, bool verbose, const token& t); \
  const LexTokenBase::TokenOps& ops();                                                       \
  }

QOR_LEXTOKEN_VERSION(LexToken_3_0)
QOR_LEXTOKEN_VERSION(LexToken_3_1)
QOR_LEXTOKEN_VERSION(LexToken_3_2)
QOR_LEXTOKEN_VERSION(LexToken_3_2_1)
QOR_LEXTOKEN_VERSION(LexToken_3_2_2)
QOR_LEXTOKEN_VERSION(LexToken_3_3)
QOR_LEXTOKEN_VERSION(LexToken_3_3_1)

#undef QOR_LEXTOKEN_VERSION
