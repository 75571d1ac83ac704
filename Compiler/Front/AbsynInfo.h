#pragma once
// Source positions of the abstract syntax: where a construct stands in a
// source file. Kept in a header of their own because the message queue and
// every layer below the abstract syntax attach them to their messages; the
// abstract syntax module includes this header rather than redefining them.

#include <cstdint>
#include <optional>
#include <string>

#include "Util/Union.h"

namespace Absyn {

// The line-ending convention of a source file.
enum class lineEnding { Unix, Windows };

// The file a construct comes from.
struct fileInfo {
  std::string fileName;
  Absyn::lineEnding lineEnding = Absyn::lineEnding::Unix;
  bool isReadOnly = false;
  QOR_FIELDS(fileInfo, fileName, lineEnding, isReadOnly)
};

// The source position of one construct; fileInfo is absent for text that did
// not come from a file (commands, strings handed to the parser).
struct info {
  std::optional<Absyn::fileInfo> fileInfo;
  std::int64_t lineNumberStart = 0;
  std::int64_t columnNumberStart = 0;
  std::int64_t lineNumberEnd = 0;
  std::int64_t columnNumberEnd = 0;
  double lastEditTime = 0.0;
  double lastParsedTime = 0.0;
  bool dirty = false;
  QOR_FIELDS(info, fileInfo, lineNumberStart, columnNumberStart, lineNumberEnd, columnNumberEnd,
             lastEditTime, lastParsedTime, dirty)
};

// The empty position: no file, all numbers 0, not dirty.
inline info dummyInfo() { return info{}; }

}  // namespace Absyn
