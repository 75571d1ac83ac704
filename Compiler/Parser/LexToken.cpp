#include "Parser/LexToken.h"

namespace LexToken {

std::string general(bool offsets, bool verbose, const std::string& shortText, const std::string& longText,
                    const Pos::segment& seg) {
  if (!verbose) return shortText;
  return longText + " " + Pos::seg_to_string(seg, offsets);
}

std::string symbol(bool offsets, bool verbose, const std::string& shortText, const std::string& longText,
                   const Pos::segment& seg) {
  return general(offsets, verbose, shortText, longText, seg);
}

std::string vtoken(bool offsets, bool verbose, const std::string& name, const Pos::segment& seg) {
  return general(offsets, verbose, std::string(), name, seg);
}

std::string keyword(bool offsets, bool verbose, const std::string& word, const Pos::segment& seg) {
  std::string cap = word;
  if (!cap.empty() && cap[0] >= 'a' && cap[0] <= 'z') cap[0] = static_cast<char>(cap[0] - 'a' + 'A');
  return general(offsets, verbose, word, cap, seg);
}

std::string literal(bool offsets, bool verbose, const std::string& text, const std::string& kindName,
                    const Pos::segment& seg) {
  if (!verbose) return text;
  return kindName + " (" + Pos::seg_to_string(seg, offsets) + ", \"" + text + "\")";
}

std::string string(bool offsets, bool verbose, const std::string& text, const Pos::segment& seg) {
  std::string normal = "\"" + text + "\"";
  if (!verbose) return normal;
  return "String (" + Pos::seg_to_string(seg, offsets) + ", " + normal + ")";
}

}  // namespace LexToken
