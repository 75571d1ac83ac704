#include "RunTestScript/Log.h"

#include <cstdint>
#include <cstdio>
#include <list>

#include "Util/Failure.h"

namespace Log {

namespace {

// The longest text the kernel can hold.
constexpr std::uint64_t maxBufferLength = 144115188075855863ULL;

std::string newBuffer() {
  std::string b;
  b.reserve(10000);
  return b;
}

struct State {
  bool outputConditionally = true;
  std::list<std::string> buffers{newBuffer()};  // newest first
};

State& st() {
  static State s;
  return s;
}

void writeOut(const std::string& s) { std::fwrite(s.data(), 1, s.size(), stdout); }

}  // namespace

void setOutputConditionally(bool conditionally) { st().outputConditionally = conditionally; }

void print(const std::string& text) {
  State& s = st();
  if (!s.outputConditionally) {
    writeOut(text);
    return;
  }
  if (s.buffers.empty())
    failLocated("Compiler/RunTestScript/log", "print", 24, "FATAL ERROR: runTestScript log buffer-list is empty");
  std::string& newest = s.buffers.front();
  if (newest.size() + text.size() <= maxBufferLength) {
    newest += text;
  } else {
    s.buffers.push_front(newBuffer());
    s.buffers.front() += text;
  }
}

void printAlways(const std::string& text) { writeOut(text); }

void output_buffers() {
  for (auto it = st().buffers.rbegin(); it != st().buffers.rend(); ++it) writeOut(*it);
}

void flush(bool force) {
  State& s = st();
  if (!s.outputConditionally || force) output_buffers();
  std::fflush(stdout);
  s.buffers.clear();
  s.buffers.push_back(newBuffer());
}

void reset() { st() = State{}; }

}  // namespace Log
