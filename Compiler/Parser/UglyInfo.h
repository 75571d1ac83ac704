#pragma once
// The process-wide record of the text being parsed: file name, line ending,
// read-only flag and the time stamp taken when the lexer opened the text. Set
// before lexing, read by the grammar actions when they build source locations.
// One parse at a time, on the kernel's evaluation thread.

#include <optional>
#include <string>
#include <tuple>

namespace Absyn {
enum class lineEnding;
class sharedName;
}  // namespace Absyn

namespace UglyInfo {

void setLineEnding(std::optional<Absyn::lineEnding> le);
void setInfo(std::optional<std::string> file, double parsedTime, bool readonly);
// (file, parsed time, read-only flag, line ending)
std::tuple<std::optional<std::string>, double, bool, std::optional<Absyn::lineEnding>> getInfo();

// Cheap accessors for the grammar actions (no copies).
const std::optional<std::string>& file();
// The file name as the source positions of the syntax tree hold it.
const std::optional<Absyn::sharedName>& sharedFile();
const std::optional<Absyn::lineEnding>& lineEnding();
bool readonly();
double parsedTime();

// Back to the start-up values (tests only).
void reset();

}  // namespace UglyInfo
