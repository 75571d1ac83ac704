#pragma once
// Runs a text through one parse entry twice, with the hand-written parser
// switched on and off, and compares everything the caller can observe: the
// result with every field and source position, the exception, and the
// messages queued meanwhile.

#include <cstdint>
#include <string>

namespace dptest {

// Builtin: a program read with the keywords of the built-in environment's
// files; ScriptFile: statements of a script file, whose errors are queued.
enum class Entry {
  Program,
  ProgramInFile,
  Builtin,
  Exp,
  Stmt,
  Element,
  Equation,
  Modification,
  Path,
  Script,
  ScriptFile
};

const char* entryName(Entry e);

// The whole outcome of one parse with the current switch: "ok <result>" or
// "throws <kind> <details>", then "queued:" and each queued message. The
// queue is emptied before and after.
std::string outcome(Entry e, const std::string& text);

// Empty when both parsers give the same outcome; otherwise both outcomes
// around their first difference. Leaves the switch on. With `generated`, the
// generated parser's outcome is stored there; with `declined`, how many texts
// the hand-written parser left to the generated one in its run.
std::string difference(Entry e, const std::string& text, std::string* generated = nullptr,
                       std::uint64_t* declined = nullptr);

// Switches the hand-written parser back on when the scope ends.
struct DirectParserOn {
  DirectParserOn() = default;
  DirectParserOn(const DirectParserOn&) = delete;
  DirectParserOn& operator=(const DirectParserOn&) = delete;
  ~DirectParserOn();
};

}  // namespace dptest
