// TessaryX: the modelling kernel's program entry.

#include <string>
#include <vector>

#include "Back/Main.h"
#include "Util/LargeStack.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  int code = 0;
  // Deep syntax trees of generated models are walked recursively.
  LargeStack::run([&] { code = Main::main(args); });
  return code;
}
