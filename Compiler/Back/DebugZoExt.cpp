#include "Back/DebugZoExt.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <memory>

#include "Back/Error.h"
#include "Back/CompilerConf.h"
#include "Back/SettingsZo.h"
#include "Kernel/KernelCallbacks.h"
#include "Kernel/ServiceBindings.h"
#include "Util/Failure.h"
#include "Util/Numbers.h"
#include "Util/System.h"
#include "shared/StringZo.h"

namespace DebugZoExt {

namespace {

std::string fmtF(double d) { return Numbers::sprintfC("%f", d); }
std::string fmtD(std::int64_t n) { return Numbers::intString(n); }

void writeErr(const std::string& s) {
  std::fwrite(s.data(), 1, s.size(), stderr);
  std::fflush(stderr);
}

std::string header(std::optional<std::size_t> depth) {
  std::string h = "[execstat] ";
  if (!depth) return h + "???";
  for (std::size_t i = 0; i < *depth; ++i) h += "| ";
  return h;
}

void line(ExecStats& s, std::optional<std::size_t> depth, const std::string& text) {
  if (s.logTarget == LogTarget::NoText) return;
  const std::string l = header(depth) + text;
  switch (s.logTarget) {
    case LogTarget::NoText: return;
    case LogTarget::StandardOutput:
      std::fwrite(l.data(), 1, l.size(), stdout);
      std::fflush(stdout);
      return;
    case LogTarget::LogFile:
      File::writeBuffer(s.logFile, l);
      File::flush(s.logFile);
      return;
  }
}

void jsonSep(ExecStats& s) {
  if (s.jsonNeedsSeparator) s.jsonBuffer += ", ";
  s.jsonNeedsSeparator = false;
}

// Appends a fragment in JSON mode; `separate` for fragments that begin a new element.
void json(ExecStats& s, bool separate, const std::string& fragment, bool flagAfter) {
  if (!s.jsonEnabled) return;
  if (separate) jsonSep(s);
  s.jsonBuffer += fragment;
  s.jsonNeedsSeparator = flagAfter;
}

void pop(ExecStats& s) {
  s.entryStack.pop_back();
  s.checkpointStack.pop_back();
  s.nameStack.pop_back();
}

void outputMissedExit(ExecStats& s, std::size_t depth, const std::string& name) {
  line(s, depth, "Missed exit in " + name + " -- discarded\n");
  json(s, false, "], \"status\":\"missed\", \"timeTaken\":-1.0}", true);
}

bool unwind(ExecStats& s, const std::string& name) {
  if (s.nameStack.empty()) {
    writeErr("Error: Empty stack when looking for " + name + ".\n");
    return false;
  }
  std::size_t n = s.nameStack.size();
  while (true) {
    if (s.nameStack.back() == name) return true;
    std::string popped = s.nameStack.back();
    pop(s);
    outputMissedExit(s, n, popped);
    if (--n == 0) {
      writeErr("Error: Could not find " + name + " on the stack, leaving stack empty.\n");
      return false;
    }
  }
}

std::optional<std::size_t> depthOf(const ExecStats& s, bool found) {
  if (!found) return std::nullopt;
  return s.nameStack.size();
}

}  // namespace

// ---- measurements ------------------------------------------------------------------

Measurement measurementDiff(const Measurement& a, const Measurement& b) {
  return {a.time - b.time, a.bytesAllocated - b.bytesAllocated, a.minorCollections - b.minorCollections,
          a.majorCollections - b.majorCollections};
}

std::int64_t intpow(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(std::pow(static_cast<double>(a), static_cast<double>(b)));
}

std::string memoryString(std::int64_t n) {
  if (n < 5120) return fmtD(n) + " B";
  if (n < 5 * intpow(1024, 2)) return fmtD(n / 1024) + " KiB";
  if (n < 5 * intpow(1024, 3)) return fmtD(n / intpow(1024, 2)) + " MiB";
  return fmtD(n / intpow(1024, 3)) + " GiB";
}

std::string measurementString(const Measurement& m, const std::optional<Measurement>& ref) {
  if (!ref) return " -- at time " + fmtF(m.time) + "s";
  Measurement d = measurementDiff(m, *ref);
  return " -- took " + fmtF(d.time) + "s - memory allocated: " + memoryString(d.bytesAllocated) +
         ", minor collections: " + fmtD(d.minorCollections) + ", major collections " + fmtD(d.majorCollections);
}

std::string measurementJSONString(const Measurement& m, const std::optional<Measurement>& ref) {
  if (!ref) return " \"timeEnter\":" + fmtF(m.time);
  Measurement d = measurementDiff(m, *ref);
  return " \"timeTaken\":" + fmtF(d.time) + ", \"bytesAllocated\":" + fmtD(d.bytesAllocated) +
         ", \"minorCollections\":" + fmtD(d.minorCollections) + ", \"majorCollections\":" + fmtD(d.majorCollections);
}

// ---- operations ----------------------------------------------------------------------

double externalTime(const ExecStats& s) { return s.externalTime; }

void setEnableJSON(ExecStats& s, bool enabled) {
  if (!s.nameStack.empty()) {
    writeErr("Error: The execution statistics JSON mode cannot be changed since the stack is non-empty.\n");
    return;
  }
  s.jsonEnabled = enabled;
}

void closeLogFile(ExecStats& s) {
  if (s.logTarget != LogTarget::LogFile) return;
  File::close_out(s.logFile);
  s.logFile = nullptr;
  // Nothing is written to a closed file: later lines go nowhere.
  s.logTarget = LogTarget::NoText;
}

void setLogFile(ExecStats& s, const std::optional<Sandbox::approved_path>& path) {
  closeLogFile(s);
  if (!path) {
    s.logTarget = LogTarget::NoText;
    return;
  }
  s.logTarget = LogTarget::NoText;
  s.logFile = File::utf8_open_out_approved(*path, false);
  s.logTarget = LogTarget::LogFile;
}

void enter(ExecStats& s, const std::string& name, const Measurement& m) {
  if (s.tailRecursionPending) {
    if (!s.nameStack.empty() && s.nameStack.back() == name) {
      s.checkpointStack.back() = m;
      line(s, s.nameStack.size(), "Tail recursive entry in " + name + " -- at time " + fmtF(m.time) + "s.\n");
      json(s, true, "{\"type\":\"tail-recursion\", \"timeEnter\":" + fmtF(m.time) + "}", true);
      s.tailRecursionPending = false;
      return;
    }
    line(s, s.nameStack.size(),
         "> Bad instrumentation of tail recursion, expected tail recursive entry of " + name + ".\n");
  }
  s.entryStack.push_back(m);
  s.checkpointStack.push_back(m);
  s.nameStack.push_back(name);
  line(s, s.nameStack.size(), "Enter " + name + measurementString(m, std::nullopt) + ".\n");
  json(s, true,
       "{\"type\":\"call\", \"name\":" + StringZo::jsonQuote(name) + ", " + measurementJSONString(m, std::nullopt) +
           ", \"contents\":[",
       false);
  s.tailRecursionPending = false;
}

void part(ExecStats& s, const std::string& name, const Measurement& m, const std::string& partName) {
  s.tailRecursionPending = false;
  bool found = unwind(s, name);
  std::optional<Measurement> ref;
  if (found) {
    ref = s.checkpointStack.back();
    s.checkpointStack.back() = m;
  }
  line(s, depthOf(s, found), "> Finished subtask " + name + " / " + partName + measurementString(m, ref) + "\n");
  json(s, true,
       "{\"type\":\"part\", \"name\":" + StringZo::jsonQuote(partName) + ", " + measurementJSONString(m, ref) + "}",
       true);
}

void exit(ExecStats& s, const std::string& name, const Measurement& m, bool good) {
  s.tailRecursionPending = false;
  if (!unwind(s, name)) return;
  std::size_t depth = s.nameStack.size();
  Measurement entry = s.entryStack.back();
  pop(s);
  if (good) {
    line(s, depth, "Exit " + name + measurementString(m, entry) + "\n");
    json(s, false, "], \"status\":\"ok\", " + measurementJSONString(m, entry) + "}", true);
  } else {
    line(s, depth, "Abnormal exit in " + name + " -- discarded.\n");
    json(s, false, "], \"status\":\"error\", \"timeTaken\":-1.0}", true);
  }
}

void exitTailRecursion(ExecStats& s, const std::string& name, const Measurement& m, bool good) {
  bool found = unwind(s, name);
  std::optional<Measurement> ref;
  Measurement shown = m;
  if (found)
    ref = s.entryStack.back();
  else
    shown = Measurement{-1.0, -1, -1, -1};
  if (good) {
    line(s, depthOf(s, found),
         "Tail recursive call in " + name + " -- iteration " + measurementString(shown, ref) + ".\n");
    json(s, true, "{\"type\":\"iteration\", " + measurementJSONString(shown, ref) + "}", true);
  } else {
    line(s, depthOf(s, found), "Abnormal tail recursive call in " + name + " -- discarded.\n");
    json(s, true, "{\"type\":\"iteration\", \"timeTaken\":-1.0}", true);
  }
  if (found) s.tailRecursionPending = true;
}

void print(ExecStats& s, const std::string& name, const std::string& message) {
  s.tailRecursionPending = false;
  bool found = unwind(s, name);
  line(s, depthOf(s, found), "Info: " + message + "\n");
}

void addExternal(ExecStats& s, const std::string& name, const std::string& tag, double seconds) {
  s.tailRecursionPending = false;
  s.externalTime += seconds > 0.0 ? seconds : 0.0;
  bool found = unwind(s, name);
  line(s, depthOf(s, found), "> External measurement " + name + " / " + tag + ": " + fmtF(seconds) + "s\n");
  json(s, true,
       "{\"type\":\"external\", \"tag\":" + StringZo::jsonQuote(tag) +
           ", \"timeTaken\":" + (seconds < 0.0 ? std::string("null") : fmtF(seconds)) + "}",
       true);
}

std::string readBuild(const Sandbox::approved_path& versionFile) {
  const int fd = Sandbox::open_granted(Sandbox::Permissions::readOnly, versionFile, O_RDONLY);
  std::FILE* f = fd < 0 ? nullptr : fdopen(fd, "rb");
  if (!f) {
    if (fd >= 0) ::close(fd);
    return "N/A";
  }
  std::string l;
  for (int c; (c = std::fgetc(f)) != EOF && c != '\n';) l += static_cast<char>(c);
  std::fclose(f);
  if (!l.empty() && l.back() == '\r') l.pop_back();
  return l;
}

std::string getInfo(const TestingScripts::testFiles& files) {
  auto orNull = [](const std::string& t) { return t.empty() ? std::string("null") : StringZo::jsonQuote(t); };
  std::string build = "N/A";
  try {
    std::string path = ServiceBindings::getQorResourcesPath_ext(std::string("version"));
    build = readBuild(Sandbox::approve(Sandbox::Permissions::readOnly, path));
  } catch (...) {
    build = "N/A";
  }
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char host[256] = {0};
  gethostname(host, sizeof host - 1);
  std::string date = Numbers::sprintfC("%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                                       tm.tm_hour, tm.tm_min, tm.tm_sec);
  return "{\"file\":" + orNull(Sandbox::strip_approval(files.script)) +
         ", \"test\":" + orNull(SettingsZo::getStringValue("testName")) +
         ", \"model\":" + orNull(SettingsZo::getStringValue("translatedClass")) + ", \"CXX\":" +
         StringZo::jsonQuote(CompilerConf::compilerPrintCommand(CompilerConf::getDefaultCompilerConf())) +
         ", \"compiler\":" + StringZo::jsonQuote(SettingsZo::getStringValue("compilerVersion")) +
         ", \"date\":" + StringZo::jsonQuote(date) + ", \"build\":" + StringZo::jsonQuote(build) +
         ", \"hostname\":" + StringZo::jsonQuote(host) + "}";
}

std::string getJSON(const TestingScripts::testFiles& files, ExecStats& s) {
  while (!s.nameStack.empty()) {
    std::size_t depth = s.nameStack.size();
    std::string popped = s.nameStack.back();
    pop(s);
    outputMissedExit(s, depth, popped);
  }
  s.jsonBuffer += "]";
  std::string array = std::move(s.jsonBuffer);
  s.jsonBuffer = "[";
  s.jsonNeedsSeparator = false;
  return "{\"contents\":" + array + ", \"info\":" + getInfo(files) + "}\n";
}

std::unique_ptr<ExecStats> create() {
  auto s = std::make_unique<ExecStats>();
  s->jsonBuffer.reserve(100);
  return s;
}

const Operations& operations() {
  static const Operations ops{create, externalTime, setEnableJSON, setLogFile,        closeLogFile, getJSON,
                              enter,  part,         exit,          exitTailRecursion, print,        addExternal};
  return ops;
}

// ---- the kernel's state -----------------------------------------------------------------

namespace {
std::unique_ptr<ExecStats>& statsCell() {
  static std::unique_ptr<ExecStats> s = create();
  return s;
}
}  // namespace

ExecStats& theExecStats() { return *statsCell(); }
void resetForTests() { statsCell() = create(); }

// Processor time of the process and its terminated children, plus the external
// time; memory is the heap in use (no collector: collections are 0).
Measurement execstatMeasure() {
  double t;
  if (System::qor_platform() == System::platform::Win) {
    t = System::gettimeofday();
  } else {
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    auto sec = [](const timeval& tv) { return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) / 1e6; };
    t = sec(self.ru_utime) + sec(self.ru_stime) + sec(children.ru_utime) + sec(children.ru_stime);
  }
  struct mallinfo2 mi = mallinfo2();
  return Measurement{t + theExecStats().externalTime, static_cast<std::int64_t>(mi.uordblks + mi.hblkhd), 0, 0};
}

void execstatEnter(const std::string& name) { enter(theExecStats(), name, execstatMeasure()); }
void execstatPart(const std::string& name, const std::string& p) { part(theExecStats(), name, execstatMeasure(), p); }
void execstatExit(const std::string& name, bool good) { exit(theExecStats(), name, execstatMeasure(), good); }
void execstatTailRecursion(const std::string& name, bool good) {
  exitTailRecursion(theExecStats(), name, execstatMeasure(), good);
}
void execstatPrint(const std::string& name, const std::string& message) { print(theExecStats(), name, message); }
void execstatExternal(const std::string& name, const std::string& tag, double seconds) {
  addExternal(theExecStats(), name, tag, seconds);
}
void execstatEnableJSON() { setEnableJSON(theExecStats(), true); }
void execstatSetLog(const Sandbox::approved_path& path) { setLogFile(theExecStats(), path); }
void execstatCloseLog() { closeLogFile(theExecStats()); }
std::string execstatGetJSON(const TestingScripts::testFiles& files) { return getJSON(files, theExecStats()); }

void registerCallbacks() {
  using KernelCallbacks::registerCallback;
  using S = const std::string&;
  registerCallback("DebugZoExt.execstatEnter", std::function<void(S)>(execstatEnter));
  registerCallback("DebugZoExt.execstatPart", std::function<void(S, S)>(execstatPart));
  registerCallback("DebugZoExt.execstatExit", std::function<void(S, bool)>(execstatExit));
  registerCallback("DebugZoExt.execstatTailRecursion", std::function<void(S, bool)>(execstatTailRecursion));
  registerCallback("DebugZoExt.execstatPrint", std::function<void(S, S)>(execstatPrint));
  registerCallback("DebugZoExt.execstatExternal", std::function<void(S, S, double)>(execstatExternal));
}

}  // namespace DebugZoExt
