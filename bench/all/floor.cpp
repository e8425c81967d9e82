// The floor of `all`: FreeXL reading every cell of the workbook, then writing as many bytes as
// `all` writes, file by file, into a folder. No chart can be made faster than this.
//
//   all_floor [--fsync] WORKBOOK OUT_DIR [NAME=BYTES ...]
//
// With --fsync each file is made durable before it is closed and the folder after the last
// one, as a commit must: what durability alone costs on the folder's disk.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "freexl_cells.h"

int main(int argc, char** argv) {
  const bool durable = argc > 1 && std::strcmp(argv[1], "--fsync") == 0;
  if (durable) --argc, ++argv;
  if (argc < 3) {
    std::fprintf(stderr, "usage: all_floor [--fsync] WORKBOOK OUT_DIR [NAME=BYTES ...]\n");
    return 2;
  }
  const long long cells = freexl_read_every_cell(argv[1]);
  if (cells < 0) return 1;
  std::vector<char> block(1 << 16, 'x');
  for (int i = 3; i < argc; ++i) {
    const char* eq = std::strrchr(argv[i], '=');
    if (!eq) return 2;
    const std::string path = std::string(argv[2]) + "/" + std::string(argv[i], static_cast<std::size_t>(eq - argv[i]));
    unsigned long left = std::strtoul(eq + 1, nullptr, 10);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 1;
    while (left > 0) {
      const std::size_t n = left < block.size() ? left : block.size();
      if (std::fwrite(block.data(), 1, n, f) != n) return 1;
      left -= n;
    }
    if (durable && (std::fflush(f) != 0 || fsync(fileno(f)) != 0)) return 1;
    if (std::fclose(f) != 0) return 1;
  }
  if (durable) {
    const int dir = open(argv[2], O_RDONLY | O_DIRECTORY);
    if (dir < 0 || fsync(dir) != 0) return 1;
    close(dir);
  }
  std::printf("%lld\n", cells);
  return 0;
}
