// Runs a fuzz target's property over the files of its corpus folders once, without the
// fuzzer: the regression run that ctest does in the normal build.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  int runs = 0;
  for (int a = 1; a < argc; ++a) {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path given(argv[a]);
    if (std::filesystem::is_directory(given)) {
      for (const auto& e : std::filesystem::recursive_directory_iterator(given))
        if (e.is_regular_file()) files.push_back(e.path());
    } else {
      files.push_back(given);
    }
    for (const auto& f : files) {
      std::ifstream in(f, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      ++runs;
    }
  }
  if (runs == 0) {
    std::fprintf(stderr, "no corpus files given\n");
    return 1;
  }
  std::printf("%d inputs checked\n", runs);
  return 0;
}
