#pragma once
// Runs the kernel's work on a thread with a large stack, so that deep syntax
// trees of generated models can be walked recursively.

#include <cstddef>
#include <functional>

namespace LargeStack {

inline constexpr std::size_t defaultStackBytes = std::size_t{512} << 20;  // 512 MiB

// Runs f on a new thread with the given stack size and waits for it. An
// exception thrown by f is rethrown in the caller.
void run(const std::function<void()>& f, std::size_t stackBytes = defaultStackBytes);

}  // namespace LargeStack
