#pragma once
// Syntax problems of Modelica text and their reports. The lexer and the grammar
// actions throw Error (a region) or Point (at a token); the parse entries turn
// them into messages of the error queue.

#include <exception>
#include <optional>
#include <string>

#include "Parser/Loc.h"
#include "Util/Failure.h"

namespace Absyn {
struct info;
}

namespace ParserError {

struct error {
  std::string file;
  Loc::region region;
  std::string message;
};

class Error : public KernelFailure {
public:
  explicit Error(error e);
  error e;
};

class Point : public KernelFailure {
public:
  Point(error e, std::optional<std::string> previous, std::string token);
  error e;
  std::optional<std::string> previous;
  std::string token;
};

// (line, column) of the region's start.
std::pair<std::int64_t, std::int64_t> getLineAndColumn(const Loc::region& r);
// "Syntax error at location L: msg\n" or "Syntax error from location A to B: msg\n".
std::string makeErrorMessage(const Loc::region& r, const std::string& message);
// The report of a Point: "File \"f\", line L, column C,[ (following 'p')] at token 't':\n" + prefix + message.
std::string pointText(const Point& p, const std::string& prefix);

// The source location of a report: the file, the region, read-only, not dirty.
Absyn::info makeInfo(const std::string& file, const Loc::region& r);
// Queue message 15083 (errors) or 15160 (warnings) for an Error or a Point;
// any other exception is raised again unchanged and nothing is queued.
void exceptionToError(const std::exception_ptr& e);
void addParserWarning(const std::exception_ptr& e);
void exceptionToError(const Error& e);
void exceptionToError(const Point& p);
void addParserWarning(const Error& e);
void addParserWarning(const Point& p);

// Writes the record to standard error; an empty message is an internal failure.
void print(const error& e, bool offsets = false);
// print, flush, exit(1). Only a standalone tool may call these.
[[noreturn]] void stop(const error& e, bool offsets = false);
[[noreturn]] void abort(const std::string& prefix, const std::string& message);

}  // namespace ParserError
