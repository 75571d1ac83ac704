// TessaryX: the modelling kernel's program entry.

#include <cstdio>
#include <cstring>

#include "Util/Version.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "+version") == 0) {
      std::printf("TessaryX %s\n", Version::versionString());
      return 0;
    }
  }
  std::fprintf(stderr, "Usage: TessaryX --version\n");
  return 1;
}
