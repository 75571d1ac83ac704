// TessaryX: the modelling kernel's program entry.

#include <string>
#include <vector>

#include "Back/Main.h"
#include "Util/LargeStack.h"
#include "runtime/ModelicaExternalFunctions.h"
#include "runtime/ModelicaUtilities_kernel.h"

// The kernel program exports the Modelica external C functions and the
// ModelicaUtilities interface; these references keep them in the program.
[[gnu::used]] static void* const exportedFunctions[] = {
    reinterpret_cast<void*>(&ModelicaInternal_getpid),
    reinterpret_cast<void*>(&ModelicaAllocateString),
};

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  int code = 0;
  // Deep syntax trees of generated models are walked recursively.
  LargeStack::run([&] { code = Main::main(args); });
  return code;
}
