#pragma once
// The kernel's failure family. A function that "fails" throws KernelFailure
// (or one of its kinds below); `catch (const KernelFailure&)` catches them all.

#include <exception>
#include <string>
#include <utility>

class KernelFailure : public std::exception {
public:
  KernelFailure() = default;
  explicit KernelFailure(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.empty() ? "failure" : message_.c_str(); }
  const std::string& message() const noexcept { return message_; }

private:
  std::string message_;
};

// A state that should not occur (a programming error, an assertion).
class InternalFailure : public KernelFailure {
public:
  using KernelFailure::KernelFailure;
};
class InvalidArgument : public KernelFailure {
public:
  using KernelFailure::KernelFailure;
};
class NotFound : public KernelFailure {
public:
  using KernelFailure::KernelFailure;
};
class EndOfFile : public KernelFailure {
public:
  using KernelFailure::KernelFailure;
};
class IndexOutOfBounds : public KernelFailure {
public:
  using KernelFailure::KernelFailure;
};
class DivisionByZero : public KernelFailure {
public:
  using KernelFailure::KernelFailure;
};

// A case analysis met an alternative that it does not handle: where it stands.
class MatchFailure : public KernelFailure {
public:
  MatchFailure(std::string file, long long line, long long column)
      : KernelFailure("Pattern matching failure in file " + file + " line " + std::to_string(line) + " column " +
                      std::to_string(column)),
        file_(std::move(file)),
        line_(line),
        column_(column) {}
  const std::string& file() const noexcept { return file_; }
  long long line() const noexcept { return line_; }
  long long column() const noexcept { return column_; }

private:
  std::string file_;
  long long line_;
  long long column_;
};

// Throws the ordinary failure.
[[noreturn]] void fail();
[[noreturn]] void fail(std::string message);

// Throws InternalFailure with the text
// "File: <file>, Function: <function>, Line: <line>, Msg: <message>".
[[noreturn]] void internalFailureAt(const std::string& file, const std::string& function, int line,
                                    const std::string& message);

// The located failure: "File: <path>, Function: <function>, Line: <line>, Msg: <message>".
std::string locatedFailureText(const std::string& path, const std::string& function, int line,
                               const std::string& message);
[[noreturn]] void failLocated(const std::string& path, const std::string& function, int line,
                              const std::string& message);
