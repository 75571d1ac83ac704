#pragma once
// PrettyFormat: the box-and-break pretty-printer behind the constructor-form
// printers of the kernel's types (pp_T / show_T).
//
// Text, boxes and break hints are queued until the size of each box and of the
// material after each hint is known (or exceeds the line), then laid out:
//  - a box whose content fits in the space left prints without breaks;
//  - otherwise a hint breaks when the material up to the next hint of the
//    same box does not fit, or when the current line is indented deeper than
//    the break would indent (compacting box); right after a line break a hint
//    prints flat;
//  - a line break indents to the box's opening column plus its offset, capped
//    at the maximum indentation; opening a box beyond the maximum indentation
//    first breaks the enclosing box;
//  - text is never split.
// The conversions used by the printers ("%S", "%F", "%LdL") are here as well.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace PrettyFormat {

class Formatter {
public:
  // Writes into out (appending). margin 78 and maxIndent 68 are the defaults
  // of the show_T printers.
  explicit Formatter(std::string& out, int margin = 78, int maxIndent = 68);
  Formatter(const Formatter&) = delete;
  Formatter& operator=(const Formatter&) = delete;

  void text(std::string_view s);
  // Opens a compacting box whose continuation lines are indented by `indent`
  // from the column where it opens.
  void openBox(int indent);
  void closeBox();
  // A break hint: `width` spaces, or a line break with the extra `offset`.
  void breakHint(int width, int offset = 0);
  void space() { breakHint(1, 0); }  // "@ "
  void cut() { breakHint(0, 0); }    // "@,"
  // Closes every open box and writes out everything pending (no newline).
  void flush();

private:
  enum class Kind { Text, Begin, End, Break };
  enum class BoxType { Box, Fits, Hov };
  struct Token {
    Kind kind;
    std::int64_t size;  // negative: not yet known
    int length;
    std::string text;                // Text
    int indent = 0;                  // Begin: box indentation; Break: width
    int offset = 0;                  // Break: offset
    BoxType boxType = BoxType::Box;  // Begin
  };
  struct ScanElem {
    std::int64_t leftTotal;
    Kind kind;
    std::int64_t token;  // absolute token number; -1 once the token is gone
  };
  struct Box {
    BoxType type;
    int width;
  };

  Token& tok(std::int64_t absolute) { return queue_[static_cast<std::size_t>(absolute) - queueBase_]; }
  void compact();
  void enqueue(Token t);
  void advanceLeft();
  void formatToken(const Token& t, std::int64_t size);
  void setSize(bool isBreak);
  void scanPush(bool setBreakSize, Token t);
  void initScanStack();
  void breakNewLine(int offset, int width);
  void breakSameLine(int width);
  void forceBreakLine();
  void output(std::string_view s);
  void newline();
  void blanks(int n);
  void reinit();

  std::string& out_;
  int margin_;
  int maxIndent_;
  int spaceLeft_;
  int currentIndent_ = 0;
  bool isNewLine_ = true;
  std::int64_t leftTotal_ = 1;
  std::int64_t rightTotal_ = 1;
  int depth_ = 1;
  std::vector<Token> queue_;   // pending tokens from queueHead_ on
  std::size_t queueHead_ = 0;  // index into queue_ of the first pending token
  std::size_t queueBase_ = 0;  // absolute number of queue_[0]
  std::vector<ScanElem> scan_;
  std::vector<Box> format_;
};

// "%S": a double-quoted literal; '"' and '\\' escaped, \n \t \r \b, other
// bytes below 32 or above 126 as a backslash and three decimal digits.
std::string quoteS(std::string_view s);
// "%F": "%.12g" plus "." when the text has none of ".eE"; nan, infinity,
// neg_infinity.
std::string floatF(double d);
// "%LdL": decimal followed by L.
std::string int64L(std::int64_t i);

}  // namespace PrettyFormat
