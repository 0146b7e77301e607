// kevra_practice_gen FOLDER [--clients N] [--months M] [--from MM/YYYY]
// Writes a large practice into FOLDER for the benchmarks.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "practice_generator.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER [--clients N] [--months M] [--from MM/YYYY]\n", argv[0]);
    return 2;
  }
  bench::PracticeSize size;
  for (int i = 2; i + 1 < argc; i += 2) {
    std::string opt = argv[i];
    if (opt == "--clients") {
      size.clients = std::atoi(argv[i + 1]);
    } else if (opt == "--months") {
      size.months = std::atoi(argv[i + 1]);
    } else if (opt == "--from") {
      std::sscanf(argv[i + 1], "%d/%d", &size.firstMonth, &size.firstYear);
    } else {
      std::fprintf(stderr, "unknown option %s\n", opt.c_str());
      return 2;
    }
  }
  if (size.clients < 1 || size.months < 1 || size.firstMonth < 1 || size.firstMonth > 12) {
    std::fprintf(stderr, "bad practice size\n");
    return 2;
  }
  std::string error;
  if (!bench::GeneratePractice(argv[1], size, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("%d clients and %d months written to %s\n", size.clients, size.months, argv[1]);
  return 0;
}
