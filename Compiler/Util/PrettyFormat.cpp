#include "Util/PrettyFormat.h"

#include <algorithm>
#include <cmath>

#include "Util/Numbers.h"

namespace PrettyFormat {

namespace {
// Size given to material whose size is still unknown when it must be printed.
constexpr std::int64_t infinity = 1000000010;
}  // namespace

Formatter::Formatter(std::string& out, int margin, int maxIndent)
    : out_(out), margin_(margin), maxIndent_(maxIndent), spaceLeft_(margin) {
  // The system box that is always open, as the first pending token.
  Token sys{Kind::Begin, -1, 0, {}, 0, 0, BoxType::Hov};
  queue_.push_back(std::move(sys));
  initScanStack();
  scan_.push_back({1, Kind::Begin, 0});
}

void Formatter::initScanStack() {
  scan_.clear();
  scan_.push_back({-1, Kind::Text, -1});
}

void Formatter::output(std::string_view s) { out_ += s; }
void Formatter::newline() { out_ += '\n'; }
void Formatter::blanks(int n) {
  if (n > 0) out_.append(static_cast<std::size_t>(n), ' ');
}

void Formatter::enqueue(Token t) {
  rightTotal_ += t.length;
  queue_.push_back(std::move(t));
}

void Formatter::compact() {
  if (queueHead_ < 1024 || queueHead_ * 2 < queue_.size()) return;
  std::int64_t firstLive = static_cast<std::int64_t>(queueBase_ + queueHead_);
  for (auto& e : scan_)
    if (e.token >= 0 && e.token < firstLive) e.token = -1;
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(queueHead_));
  queueBase_ += queueHead_;
  queueHead_ = 0;
}

void Formatter::advanceLeft() {
  while (queueHead_ < queue_.size()) {
    const Token& t = queue_[queueHead_];
    std::int64_t pending = rightTotal_ - leftTotal_;
    if (t.size < 0 && pending < spaceLeft_) break;
    ++queueHead_;
    formatToken(t, t.size >= 0 ? t.size : infinity);
    leftTotal_ += t.length;
  }
  compact();
}

void Formatter::breakNewLine(int offset, int width) {
  newline();
  isNewLine_ = true;
  int indent = margin_ - width + offset;
  currentIndent_ = std::min(maxIndent_, indent);
  spaceLeft_ = margin_ - currentIndent_;
  blanks(currentIndent_);
}

void Formatter::breakSameLine(int width) {
  spaceLeft_ -= width;
  blanks(width);
}

void Formatter::forceBreakLine() {
  if (format_.empty()) {
    newline();
    return;
  }
  const Box& b = format_.back();
  if (b.width > spaceLeft_ && b.type != BoxType::Fits) breakNewLine(0, b.width);
}

void Formatter::formatToken(const Token& t, std::int64_t size) {
  switch (t.kind) {
    case Kind::Text:
      spaceLeft_ -= static_cast<int>(size);
      output(t.text);
      isNewLine_ = false;
      break;
    case Kind::Begin: {
      int insertion = margin_ - spaceLeft_;
      if (insertion > maxIndent_) forceBreakLine();  // no room to open a box here
      int width = spaceLeft_ - t.indent;
      BoxType type = size > spaceLeft_ ? t.boxType : BoxType::Fits;
      format_.push_back({type, width});
      break;
    }
    case Kind::End:
      if (!format_.empty()) format_.pop_back();
      break;
    case Kind::Break: {
      if (format_.empty()) break;
      const Box b = format_.back();
      switch (b.type) {
        case BoxType::Fits: breakSameLine(t.indent); break;
        case BoxType::Hov:
          if (size > spaceLeft_)
            breakNewLine(t.offset, b.width);
          else
            breakSameLine(t.indent);
          break;
        case BoxType::Box:
          if (isNewLine_)
            breakSameLine(t.indent);  // the line was just broken here
          else if (size > spaceLeft_)
            breakNewLine(t.offset, b.width);
          else if (currentIndent_ > margin_ - b.width + t.offset)
            breakNewLine(t.offset, b.width);  // breaking here moves left
          else
            breakSameLine(t.indent);
          break;
      }
      break;
    }
  }
}

void Formatter::setSize(bool isBreak) {
  if (scan_.empty()) return;
  const ScanElem e = scan_.back();
  if (e.leftTotal < leftTotal_) {  // already printed: the stack is obsolete
    initScanStack();
    return;
  }
  bool matches = (e.kind == Kind::Break && isBreak) || (e.kind == Kind::Begin && !isBreak);
  if (!matches) return;
  if (e.token >= 0) {
    Token& t = tok(e.token);
    t.size = rightTotal_ + t.size;
  }
  scan_.pop_back();
}

void Formatter::scanPush(bool setBreakSize, Token t) {
  Kind kind = t.kind;
  enqueue(std::move(t));
  std::int64_t index = static_cast<std::int64_t>(queueBase_ + queue_.size() - 1);
  if (setBreakSize) setSize(true);
  scan_.push_back({rightTotal_, kind, index});
}

void Formatter::text(std::string_view s) {
  int n = static_cast<int>(s.size());
  enqueue(Token{Kind::Text, n, n, std::string(s)});
  advanceLeft();
}

void Formatter::openBox(int indent) {
  ++depth_;
  scanPush(false, Token{Kind::Begin, -rightTotal_, 0, {}, indent, 0, BoxType::Box});
}

void Formatter::closeBox() {
  if (depth_ <= 1) return;
  enqueue(Token{Kind::End, 0, 0, {}});
  setSize(true);
  setSize(false);
  --depth_;
}

void Formatter::breakHint(int width, int offset) {
  scanPush(true, Token{Kind::Break, -rightTotal_, width, {}, width, offset});
}

void Formatter::reinit() {
  queue_.clear();
  queueHead_ = 0;
  queueBase_ = 0;
  leftTotal_ = 1;
  rightTotal_ = 1;
  initScanStack();
  format_.clear();
  currentIndent_ = 0;
  depth_ = 1;
  spaceLeft_ = margin_;
  scanPush(false, Token{Kind::Begin, -rightTotal_, 0, {}, 0, 0, BoxType::Hov});
}

void Formatter::flush() {
  while (depth_ > 1) closeBox();
  rightTotal_ = infinity;
  advanceLeft();
  reinit();
}

std::string quoteS(std::string_view s) {
  std::string r;
  r.reserve(s.size() + 2);
  r += '"';
  for (unsigned char c : s) {
    switch (c) {
      case '"': r += "\\\""; break;
      case '\\': r += "\\\\"; break;
      case '\n': r += "\\n"; break;
      case '\t': r += "\\t"; break;
      case '\r': r += "\\r"; break;
      case '\b': r += "\\b"; break;
      default:
        if (c < 32 || c > 126) {
          r += '\\';
          r += static_cast<char>('0' + c / 100);
          r += static_cast<char>('0' + (c / 10) % 10);
          r += static_cast<char>('0' + c % 10);
        } else {
          r += static_cast<char>(c);
        }
    }
  }
  r += '"';
  return r;
}

std::string floatF(double d) {
  if (std::isnan(d)) return "nan";
  if (std::isinf(d)) return d > 0 ? "infinity" : "neg_infinity";
  std::string s = Numbers::formatG(d, 12);
  if (s.find_first_of(".eE") == std::string::npos) s += '.';
  return s;
}

std::string int64L(std::int64_t i) { return Numbers::intString(static_cast<long long>(i)) + "L"; }

}  // namespace PrettyFormat
