#include "Util/System.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <locale>
#include <sstream>

#include "Back/ErrorZo.h"
#include "Util/Failure.h"
#include "shared/Sandbox.h"

extern char** environ;

namespace System {

namespace {
platform detectPlatform() {
  struct utsname u;
  if (uname(&u) != 0) return platform::Linux;
  std::string s = u.sysname;
  if (s == "Darwin") return platform::Osx;
  if (s == "Linux") return platform::Linux;
  throw Error::ErrorMessage(ErrorZo::MSG_15104,
                            List<std::string>{"System.qor_platform", "Unrecognized first line from 'uname': " + s});
}

std::mt19937_64& generator() {
  static std::mt19937_64 g(0);
  return g;
}

std::vector<std::string>& argvStore() {
  static std::vector<std::string> a;
  return a;
}
}  // namespace

platform qor_platform() {
  static const platform p = detectPlatform();
  return p;
}

std::string string_of_platform(platform p) {
  switch (p) {
    case platform::Win: return "win";
    case platform::Linux: return "linux";
    default: return "osx";
  }
}

platform platform_of_string(const std::string& text) {
  if (text == "win") return platform::Win;
  if (text == "linux") return platform::Linux;
  if (text == "osx") return platform::Osx;
  throw InvalidArgument("System.platform_of_string");
}

double getCurrentTime() {
  struct rusage r;
  getrusage(RUSAGE_SELF, &r);
  long ms = (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000L + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000L;
  return static_cast<double>(ms) / 1000.0;
}

double gettimeofday() {
  struct timeval tv;
  ::gettimeofday(&tv, nullptr);
  return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) / 1e6;
}

std::string getenv(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  if (!v) throw NotFound("System.getenv: " + name);
  return v;
}

int64_t getpid() { return ::getpid(); }

void setArgv(std::vector<std::string> a) { argvStore() = std::move(a); }
const std::vector<std::string>& argv() { return argvStore(); }

std::FILE* in_channel_of_descr(int fd) {
  if (Sandbox::sandboxMode())
    throw Error::ErrorMessage(ErrorZo::MSG_15157,
                              List<std::string>{"Attempt to use forbidden function: System.in_channel_of_descr"});
  return fdopen(fd, "r");
}

int64_t create_process_approved(const Sandbox::approved_path& program, const std::vector<std::string>& args,
                                int stdinFd, int stdoutFd, int stderrFd) {
  const std::string& path = Sandbox::strip_granted(Sandbox::Permissions::executeOnly, program);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, stdinFd, 0);
  posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
  posix_spawn_file_actions_adddup2(&actions, stderrFd, 2);
  std::vector<char*> cargs;
  for (const std::string& a : args) cargs.push_back(const_cast<char*>(a.c_str()));
  cargs.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, path.c_str(), &actions, nullptr, cargs.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw KernelFailure("System.create_process: " + path + ": " + std::strerror(rc));
  return pid;
}

int64_t create_process(const std::string& program, const std::vector<std::string>& args, int stdinFd, int stdoutFd,
                       int stderrFd) {
  return create_process_approved(Sandbox::approve(Sandbox::Permissions::executeOnly, program), args, stdinFd, stdoutFd,
                                 stderrFd);
}

void randomSeed(uint64_t seed) { generator().seed(seed); }

void randomSeedFromSystem() {
  std::random_device rd;
  generator().seed((uint64_t(rd()) << 32) ^ rd());
}

randomState randomSave() {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << generator();
  randomState s;
  std::istringstream in(out.str());
  in.imbue(std::locale::classic());
  uint64_t w;
  while (in >> w) s.words.push_back(w);
  return s;
}

void randomRestore(const randomState& state) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  for (uint64_t w : state.words) out << w << ' ';
  std::istringstream in(out.str());
  in.imbue(std::locale::classic());
  in >> generator();
}

int64_t randomInt(int64_t bound) {
  std::uniform_int_distribution<int64_t> d(0, bound - 1);
  return d(generator());
}

}  // namespace System
