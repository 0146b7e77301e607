// kevra_practice_gen FOLDER [--clients N] [--months M] [--from MM/YYYY] [--insurers K]
//                    [--deposits yes|no]
// Writes a large practice into FOLDER for the benchmarks: N list entries of which K (4
// unless told) are insurers, M months of calendars and, unless told no, their deposits.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "practice_generator.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: %s FOLDER [--clients N] [--months M] [--from MM/YYYY] [--insurers K] [--deposits yes|no]\n",
                 argv[0]);
    return 2;
  }
  bench::PracticeSize size;
  size.insurers = 4;
  size.deposits = true;
  for (int i = 2; i + 1 < argc; i += 2) {
    std::string opt = argv[i];
    if (opt == "--clients") {
      size.clients = std::atoi(argv[i + 1]);
    } else if (opt == "--months") {
      size.months = std::atoi(argv[i + 1]);
    } else if (opt == "--insurers") {
      size.insurers = std::atoi(argv[i + 1]);
    } else if (opt == "--deposits" && (std::string(argv[i + 1]) == "yes" || std::string(argv[i + 1]) == "no")) {
      size.deposits = std::string(argv[i + 1]) == "yes";
    } else if (opt == "--from") {
      std::sscanf(argv[i + 1], "%d/%d", &size.firstMonth, &size.firstYear);
    } else {
      std::fprintf(stderr, "unknown option %s\n", opt.c_str());
      return 2;
    }
  }
  if (size.clients < 1 || size.clients > 3000 || size.months < 1 || size.firstMonth < 1 || size.firstMonth > 12 ||
      size.insurers < 0 || size.insurers >= size.clients) {
    std::fprintf(stderr, "bad practice size\n");
    return 2;
  }
  std::string error;
  if (!bench::GeneratePractice(argv[1], size, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("%d clients, %d insurers and %d months%s written to %s\n", size.clients - size.insurers, size.insurers,
              size.months, size.deposits ? " with their deposits" : "", argv[1]);
  return 0;
}
