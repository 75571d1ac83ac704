#pragma once
// System: platform kinds, the command line, environment, clocks, the
// process-wide pseudo-random generator and child processes.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Sandbox {
class approved_path;
}

namespace System {

enum class platform { Win, Linux, Osx };

// The platform the kernel runs on.
platform qor_platform();
std::string string_of_platform(platform p);
// Fails with InvalidArgument("System.platform_of_string") for an unknown text.
platform platform_of_string(const std::string& text);

// Processor time of the kernel process (user and system) in seconds.
double getCurrentTime();
// Wall-clock time in seconds since the epoch, with fraction.
double gettimeofday();
// The variable's value; NotFound when it is not set.
std::string getenv(const std::string& name);
int64_t getpid();

// The process's command line, as recorded at start-up.
void setArgv(std::vector<std::string> argv);
const std::vector<std::string>& argv();

// An input channel on a descriptor; refused in sandbox mode.
std::FILE* in_channel_of_descr(int fd);

// Starts a child with the argument vector and descriptors and returns its id.
int64_t create_process_approved(const Sandbox::approved_path& program, const std::vector<std::string>& args,
                                int stdinFd, int stdoutFd, int stderrFd);
int64_t create_process(const std::string& program, const std::vector<std::string>& args, int stdinFd, int stdoutFd,
                       int stderrFd);

// The process-wide pseudo-random generator.
struct randomState {
  std::vector<uint64_t> words;
};
void randomSeed(uint64_t seed);
// Seeds from the system's entropy.
void randomSeedFromSystem();
randomState randomSave();
void randomRestore(const randomState& state);
// A number in [0, bound).
int64_t randomInt(int64_t bound);

}  // namespace System
