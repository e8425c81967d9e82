// The floor of the preview benchmark: reads every file given, each in one call, and writes all
// their bytes to one output file: what drawing the chart costs at the least.
//
//     preview_floor OUT FILE...

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) return 1;
  for (int i = 2; i < argc; ++i) {
    std::FILE* in = std::fopen(argv[i], "rb");
    if (!in) return 1;
    std::fseek(in, 0, SEEK_END);
    std::string bytes(static_cast<std::size_t>(std::ftell(in)), '\0');
    std::fseek(in, 0, SEEK_SET);
    if (std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size()) return 1;
    std::fclose(in);
    if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) return 1;
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
