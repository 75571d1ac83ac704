#include "Parser/ParserError.h"

#include <cstdio>
#include <cstdlib>

namespace ParserError {

Error::Error(error err) : KernelFailure(makeErrorMessage(err.region, err.message)), e(std::move(err)) {}

Point::Point(error err, std::optional<std::string> prev, std::string tok)
    : KernelFailure(err.message), e(std::move(err)), previous(std::move(prev)), token(std::move(tok)) {}

std::pair<std::int64_t, std::int64_t> getLineAndColumn(const Loc::region& r) {
  return {r.first.line, r.first.column};
}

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

void print(const error& e, bool offsets) {
  if (e.message.empty()) throw InternalFailure("ParserError.print: empty message");
  Loc::location a = Loc::convert(offsets, e.region.first), b = Loc::convert(offsets, e.region.second);
  std::string heading;
  if (Loc::eq(a, b))
    heading = "File \"" + e.file + "\", line " + std::to_string(a.line) + ", character " + std::to_string(a.column) + ":";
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
