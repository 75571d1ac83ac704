#pragma once
// Source positions of the abstract syntax: where a construct stands in a
// source file. Kept in a header of their own because the message queue and
// every layer below the abstract syntax attach them to their messages; the
// abstract syntax module includes this header rather than redefining them.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Util/Union.h"

namespace Absyn {

// The line-ending convention of a source file.
enum class lineEnding { Unix, Windows };

// A file name held once per process: every copy refers to one immutable
// string, so the many source positions of a file share its name. Reads as a
// std::string; equal names are the same string.
class sharedName {
public:
  sharedName() : s_(&emptyName()) {}
  sharedName(std::string_view name) : s_(&intern(name)) {}
  sharedName(const std::string& name) : s_(&intern(name)) {}
  sharedName(const char* name) : s_(&intern(name)) {}
  // The name of an interned string (see intern), without a lookup.
  static sharedName ofInterned(const std::string& interned) { return sharedName(&interned); }
  // The one copy of a name, kept for the whole process.
  static const std::string& intern(std::string_view name);

  const std::string& str() const { return *s_; }
  operator const std::string&() const { return *s_; }
  operator std::string_view() const { return *s_; }
  const char* c_str() const { return s_->c_str(); }
  std::size_t size() const { return s_->size(); }
  bool empty() const { return s_->empty(); }

  friend bool operator==(const sharedName& a, const sharedName& b) { return a.s_ == b.s_; }
  friend bool operator==(const sharedName& a, std::string_view b) { return *a.s_ == b; }
  friend bool operator==(const sharedName& a, const std::string& b) { return *a.s_ == b; }
  friend bool operator==(const sharedName& a, const char* b) { return *a.s_ == b; }
  friend std::string operator+(const std::string& a, const sharedName& b) { return a + *b.s_; }
  friend std::string operator+(const sharedName& a, const std::string& b) { return *a.s_ + b; }
  friend std::string operator+(const char* a, const sharedName& b) { return a + *b.s_; }
  friend std::string operator+(const sharedName& a, const char* b) { return *a.s_ + b; }
  friend std::strong_ordering operator<=>(const sharedName& a, const sharedName& b) {
    int r = a.s_->compare(*b.s_);  // bytes compare as unsigned
    return r < 0 ? std::strong_ordering::less : r > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
  }

private:
  explicit sharedName(const std::string* interned) : s_(interned) {}
  static const std::string& emptyName();
  const std::string* s_;
};
// Derived operations treat a shared name as its text.
int qorCompare(const sharedName& a, const sharedName& b);
void qorPrint(std::string& out, const sharedName& a);

// The file a construct comes from.
struct fileInfo {
  Absyn::sharedName fileName;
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
  QOR_FIELDS(info, fileInfo, lineNumberStart, columnNumberStart, lineNumberEnd, columnNumberEnd, lastEditTime,
             lastParsedTime, dirty)
};

// The empty position: no file, all numbers 0, not dirty.
inline info dummyInfo() { return info{}; }

}  // namespace Absyn
