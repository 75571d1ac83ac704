#include "Back/MPrint.h"

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Back/MSystem.h"
#include "Kernel/KernelCallbacks.h"
#include "Kernel/ServiceBindings.h"
#include "Util/Failure.h"

namespace MPrint {

namespace {

using listRef = std::shared_ptr<StringList::t>;

struct State {
  listRef current = std::make_shared<StringList::t>();
  std::vector<std::pair<int64_t, listRef>> saved;  // newest first
  int64_t count = 0;
  StringList::t errorBuffer;
  std::array<StringList::t, 10> named;
};

State& state() {
  static State s;
  return s;
}

StringList::t& cur() { return *state().current; }

std::string spaces(int64_t count) {
  if (count < 0) throw InvalidArgument("MPrint: negative number of spaces");
  return std::string(static_cast<std::size_t>(count), ' ');
}

void writeList(const Sandbox::approved_path& path, const std::function<const StringList::t&()>& list, bool append) {
  MSystem::with_file_out_approved(
      path,
      [&](const File::handle& h) {
        StringList::output_list(h, list());
        return 0;
      },
      append);
}

}  // namespace

std::string statusName(namedBuffer b) {
  static const char* const names[] = {"ode",        "func", "extern", "out", "header",
                                      "funcheader", "main", "init",   "cbp", "tmp"};
  return names[static_cast<int>(b)];
}

void printBuf(const std::string& text) { StringList::append(cur(), text); }
void writeBufConvertLines(const std::string& text) { printBuf(text); }
void printBufNewLine() { printBuf("\n"); }
void printBufSpace(int64_t count) { printBuf(spaces(count)); }
std::string getString() { return StringList::to_string(cur()); }
std::string popString() {
  std::string s = StringList::to_string(cur());
  StringList::reset(cur());
  return s;
}
int64_t getBufLength() { return StringList::length(cur()); }
void clearBuf() { StringList::reset(cur()); }

bool hasBufNewLineAtEnd() {
  // The text's last character, also when the newest piece is empty.
  const StringList::t& b = cur();
  if (b.length <= 0) return false;
  return StringList::nth(b, b.length - 1) == '\n';
}

void writeBuf_approved(const Sandbox::approved_path& path) {
  writeList(
      path, []() -> const StringList::t& { return cur(); }, false);
}
void writeBufAppend_approved(const Sandbox::approved_path& path) {
  writeList(
      path, []() -> const StringList::t& { return cur(); }, true);
}

void compressBuffer() {
  std::string packed = ServiceBindings::compressString_ext(StringList::to_string(cur()));
  StringList::reset(cur());
  StringList::append(cur(), packed);
}

int64_t saveAndClearBuf() {
  State& s = state();
  int64_t n = s.count++;
  s.saved.insert(s.saved.begin(), {n, s.current});
  s.current = std::make_shared<StringList::t>();
  return n;
}

void restoreBuf(int64_t number) {
  State& s = state();
  std::vector<std::pair<int64_t, listRef>> matching, others;
  for (const auto& p : s.saved) (p.first == number ? matching : others).push_back(p);
  if (matching.empty()) {
    std::fputs("Cannot restore the buffer. Creating a new one.\n", stdout);
    std::fflush(stdout);
    s.current = std::make_shared<StringList::t>();
    return;
  }
  if (matching.size() > 1)
    internalFailureAt("Compiler/Back/MPrint", "restoreBuf", 72,
                      "More than one buffer with the same id was found. This is an implementetion error.");
  s.current = matching.front().second;
  s.saved = std::move(others);
}

void printErrorBuf(const std::string& text) { StringList::append(state().errorBuffer, text); }
std::string getErrorString() { return StringList::to_string(state().errorBuffer); }
void clearErrorBuf() { StringList::reset(state().errorBuffer); }

StringList::t& getNamedBuf(namedBuffer b) { return state().named[static_cast<std::size_t>(b)]; }
void printNamedBuf(namedBuffer b, const std::string& text) { StringList::append(getNamedBuf(b), text); }
void printNamedBufNewLine(namedBuffer b) { printNamedBuf(b, "\n"); }
void printNamedBufSpace(namedBuffer b, int64_t count) { printNamedBuf(b, spaces(count)); }
std::string getNamedString(namedBuffer b) { return StringList::to_string(getNamedBuf(b)); }
int64_t getNamedBufLength(namedBuffer b) { return StringList::length(getNamedBuf(b)); }
void clearNamedBuf(namedBuffer b) { StringList::reset(getNamedBuf(b)); }
void clearAllNamedBufs() {
  for (StringList::t& l : state().named) StringList::reset(l);
}
void resetAllNamedBufs() { clearAllNamedBufs(); }

void writeNamedBuf(namedBuffer b, const Sandbox::approved_path& path) {
  const StringList::t& list = getNamedBuf(b);
  writeList(
      path, [&]() -> const StringList::t& { return list; }, false);
}
void writeNamedBufAppend(namedBuffer b, const Sandbox::approved_path& path) {
  const StringList::t& list = getNamedBuf(b);
  writeList(
      path, [&]() -> const StringList::t& { return list; }, true);
}

void printBufferStatus() {
  for (int i = 0; i < 10; ++i) {
    auto b = static_cast<namedBuffer>(i);
    std::printf("- Buffer = '%s' size ='%lld'\n", statusName(b).c_str(), static_cast<long long>(getNamedBufLength(b)));
  }
  std::fflush(stdout);
}

void registerCallbacks() {
  using KernelCallbacks::registerCallback;
  using Text = std::function<void(const std::string&)>;
  using Get = std::function<std::string()>;
  using Act = std::function<void()>;
  using Len = std::function<int64_t()>;
  using Named = std::function<void(namedBuffer, const std::string&)>;
  registerCallback("MPrint.printErrorBuf", Text(&printErrorBuf));
  registerCallback("MPrint.clearErrorBuf", Act(&clearErrorBuf));
  registerCallback("MPrint.getErrorString", Get(&getErrorString));
  registerCallback("MPrint.printBuf", Text(&printBuf));
  registerCallback("MPrint.clearBuf", Act(&clearBuf));
  registerCallback("MPrint.getString", Get(&getString));
  registerCallback("MPrint.getBufLength", Len(&getBufLength));
  registerCallback("MPrint.printBufSpace", std::function<void(int64_t)>(&printBufSpace));
  registerCallback("MPrint.printBufNewLine", Act(&printBufNewLine));
  registerCallback("MPrint.hasBufNewLineAtEnd", std::function<bool()>(&hasBufNewLineAtEnd));
  registerCallback("MPrint.restoreBuf", std::function<void(int64_t)>(&restoreBuf));
  registerCallback("MPrint.saveAndClearBuf", Len(&saveAndClearBuf));
  registerCallback("MPrint.writeBufConvertLines", Text(&writeBufConvertLines));
  registerCallback("MPrint.resetAllNamedBufs", Act(&resetAllNamedBufs));
  registerCallback("MPrint.printNamedBuf", Named(&printNamedBuf));
  registerCallback("MPrint.printNamedBufNewLine", std::function<void(namedBuffer)>(&printNamedBufNewLine));
  registerCallback("MPrint.printNamedBufSpace", std::function<void(namedBuffer, int64_t)>(&printNamedBufSpace));
  registerCallback("MPrint.getNamedBufLength", std::function<int64_t(namedBuffer)>(&getNamedBufLength));
  registerCallback("MPrint.getNamedString", std::function<std::string(namedBuffer)>(&getNamedString));
  registerCallback("MPrint.clearNamedBuf", std::function<void(namedBuffer)>(&clearNamedBuf));
}

void reset() { state() = State(); }

}  // namespace MPrint
