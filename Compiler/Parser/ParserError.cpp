#include "Parser/ParserError.h"

#include <cstdio>
#include <cstdlib>

#include "Back/ErrorUtil.h"
#include "Back/MSystem.h"
#include "Back/ErrorZo.h"
#include "Front/AbsynInfo.h"
#include "Util/System.h"

namespace ParserError {

Error::Error(error err) : KernelFailure(makeErrorMessage(err.region, err.message)), e(std::move(err)) {}

Point::Point(error err, std::optional<std::string> prev, std::string tok)
    : KernelFailure(err.message), e(std::move(err)), previous(std::move(prev)), token(std::move(tok)) {}

std::pair<std::int64_t, std::int64_t> getLineAndColumn(const Loc::region& r) { return {r.first.line, r.first.column}; }

std::string makeErrorMessage(const Loc::region& r, const std::string& message) {
  std::string s1 = Loc::to_string(r.first), s2 = Loc::to_string(r.second);
  if (Loc::eq(r.first, r.second)) return "Syntax error at location " + s1 + ": " + message + "\n";
  return "Syntax error from location " + s1 + " to " + s2 + ": " + message + "\n";
}

std::string pointText(const Point& p, const std::string& prefix) {
  auto [line, column] = getLineAndColumn(p.e.region);
  std::string following = p.previous ? " (following '" + *p.previous + "')" : std::string();
  return "File \"" + p.e.file + "\", line " + std::to_string(line) + ", column " + std::to_string(column) + "," +
         following + " at token '" + p.token + "':\n" + prefix + p.e.message;
}

Absyn::info makeInfo(const std::string& file, const Loc::region& r) {
  Absyn::info info;
  info.fileInfo = Absyn::fileInfo{file, MSystem::defaultLineEnding(), true};
  info.lineNumberStart = r.first.line;
  info.columnNumberStart = r.first.column;
  info.lineNumberEnd = r.second.line;
  info.columnNumberEnd = r.second.column;
  info.lastEditTime = 0.0;
  info.lastParsedTime = System::getCurrentTime();
  info.dirty = false;
  return info;
}

namespace {

// A parser failure as a source message of the given kind; a syntax error
// carries its point text behind the prefix.
void report(const ErrorTypes::message& kind, const Error& e) {
  ErrorUtil::addSourceMessage(kind, {makeErrorMessage(e.e.region, e.e.message)}, makeInfo(e.e.file, e.e.region));
}

void report(const ErrorTypes::message& kind, const Point& p, const std::string& prefix) {
  ErrorUtil::addSourceMessage(kind, {pointText(p, prefix)}, makeInfo(p.e.file, p.e.region));
}

void report(const ErrorTypes::message& kind, const std::exception_ptr& e, const std::string& prefix) {
  try {
    std::rethrow_exception(e);
  } catch (const Point& p) {
    report(kind, p, prefix);
  } catch (const Error& err) {
    report(kind, err);
  }
}

}  // namespace

void exceptionToError(const Error& e) { report(ErrorZo::MSG_15083, e); }
void exceptionToError(const Point& p) { report(ErrorZo::MSG_15083, p, "Syntax error: "); }
void exceptionToError(const std::exception_ptr& e) { report(ErrorZo::MSG_15083, e, "Syntax error: "); }

void addParserWarning(const Error& e) { report(ErrorZo::MSG_15160, e); }
void addParserWarning(const Point& p) { report(ErrorZo::MSG_15160, p, ""); }
void addParserWarning(const std::exception_ptr& e) { report(ErrorZo::MSG_15160, e, ""); }

void print(const error& e, bool offsets) {
  if (e.message.empty()) throw InternalFailure("ParserError.print: empty message");
  Loc::location a = Loc::convert(offsets, e.region.first), b = Loc::convert(offsets, e.region.second);
  std::string heading;
  if (Loc::eq(a, b))
    heading =
        "File \"" + e.file + "\", line " + std::to_string(a.line) + ", character " + std::to_string(a.column) + ":";
  else if (a.line == b.line)
    heading = "File \"" + e.file + "\", line " + std::to_string(a.line) + ", characters " + std::to_string(a.column) +
              "-" + std::to_string(b.column) + ":";
  else
    heading = "File \"" + e.file + "\", from " + std::to_string(a.line) + ":" + std::to_string(a.column) + " to " +
              std::to_string(b.line) + ":" + std::to_string(b.column) + ":";
  std::string out = "\n" + heading + "\nError: " + e.message + ".\n";
  std::fwrite(out.data(), 1, out.size(), stderr);
}

void stop(const error& e, bool offsets) {
  print(e, offsets);
  std::fflush(nullptr);
  std::exit(1);
}

void abort(const std::string& prefix, const std::string& message) {
  std::string out = "Error: " + (prefix.empty() ? std::string() : prefix + ": ") + message + "\n";
  std::fwrite(out.data(), 1, out.size(), stderr);
  std::fflush(nullptr);
  std::exit(1);
}

}  // namespace ParserError
