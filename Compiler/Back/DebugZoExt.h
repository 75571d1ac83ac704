#pragma once
// DebugZoExt: the kernel's execution statistics. Stages enter and leave named
// phases and mark parts, tail-recursive calls, external time and notes; each
// event is reported as an indented "[execstat] " line (standard output, a log
// file, or nowhere) and, in JSON mode, as a fragment of a nested JSON array.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RunTestScript/TestingScripts.h"
#include "Util/File.h"
#include "shared/Sandbox.h"

namespace DebugZoExt {

struct Measurement {
  double time = 0.0;
  std::int64_t bytesAllocated = 0;
  std::int64_t minorCollections = 0;
  std::int64_t majorCollections = 0;
};

enum class LogTarget { NoText, StandardOutput, LogFile };

struct ExecStats {
  std::vector<Measurement> entryStack;
  std::vector<Measurement> checkpointStack;
  std::vector<std::string> nameStack;
  double externalTime = 0.0;
  std::string jsonBuffer = "[";
  LogTarget logTarget = LogTarget::StandardOutput;
  File::handle logFile;  // while logTarget is LogFile
  bool jsonEnabled = false;
  bool jsonNeedsSeparator = false;
  bool tailRecursionPending = false;

  ExecStats() = default;
  ExecStats(const ExecStats&) = delete;
  ExecStats& operator=(const ExecStats&) = delete;
};

Measurement measurementDiff(const Measurement& later, const Measurement& earlier);
std::string measurementString(const Measurement& m, const std::optional<Measurement>& reference);
std::string measurementJSONString(const Measurement& m, const std::optional<Measurement>& reference);
std::string memoryString(std::int64_t bytes);
std::int64_t intpow(std::int64_t a, std::int64_t b);

// ---- operations on a state ---------------------------------------------------
// A new state: empty stacks, no external time, the JSON buffer holding "[",
// text lines to standard output, JSON mode off.
std::unique_ptr<ExecStats> create();
double externalTime(const ExecStats& s);
void setEnableJSON(ExecStats& s, bool enabled);
void setLogFile(ExecStats& s, const std::optional<Sandbox::approved_path>& path);
void closeLogFile(ExecStats& s);
std::string getJSON(const TestingScripts::testFiles& files, ExecStats& s);
void enter(ExecStats& s, const std::string& name, const Measurement& m);
void part(ExecStats& s, const std::string& name, const Measurement& m, const std::string& partName);
void exit(ExecStats& s, const std::string& name, const Measurement& m, bool good);
void exitTailRecursion(ExecStats& s, const std::string& name, const Measurement& m, bool good);
void print(ExecStats& s, const std::string& name, const std::string& message);
void addExternal(ExecStats& s, const std::string& name, const std::string& tag, double seconds);
// The run information object of the JSON document.
std::string getInfo(const TestingScripts::testFiles& files);
// The first line of the installation's version file, read through its
// approval; "N/A" when it cannot be opened.
std::string readBuild(const Sandbox::approved_path& versionFile);

// The twelve operations on a state, in the order above, as one record.
struct Operations {
  std::unique_ptr<ExecStats> (*create)();
  double (*externalTime)(const ExecStats&);
  void (*setEnableJSON)(ExecStats&, bool);
  void (*setLogFile)(ExecStats&, const std::optional<Sandbox::approved_path>&);
  void (*closeLogFile)(ExecStats&);
  std::string (*getJSON)(const TestingScripts::testFiles&, ExecStats&);
  void (*enter)(ExecStats&, const std::string&, const Measurement&);
  void (*part)(ExecStats&, const std::string&, const Measurement&, const std::string&);
  void (*exit)(ExecStats&, const std::string&, const Measurement&, bool);
  void (*exitTailRecursion)(ExecStats&, const std::string&, const Measurement&, bool);
  void (*print)(ExecStats&, const std::string&, const std::string&);
  void (*addExternal)(ExecStats&, const std::string&, const std::string&, double);
};
const Operations& operations();

// ---- on the kernel's one state -------------------------------------------------
ExecStats& theExecStats();
Measurement execstatMeasure();
void execstatEnter(const std::string& name);
void execstatPart(const std::string& name, const std::string& partName);
void execstatExit(const std::string& name, bool good);
void execstatTailRecursion(const std::string& name, bool good);
void execstatPrint(const std::string& name, const std::string& message);
void execstatExternal(const std::string& name, const std::string& tag, double seconds);
void execstatEnableJSON();
void execstatSetLog(const Sandbox::approved_path& path);
void execstatCloseLog();
std::string execstatGetJSON(const TestingScripts::testFiles& files);
// Registers the six front ends from execstatEnter to execstatExternal for the
// kernel's native code under "DebugZoExt.<name>".
void registerCallbacks();
// The kernel's state back to a fresh one (tests).
void resetForTests();

}  // namespace DebugZoExt
