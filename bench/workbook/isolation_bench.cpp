// Reading the long hole in a reader process (load_workbook) against reading it in the process
// itself (read_workbook, the floor), for each format, side by side in the same rounds. Each
// read is a fresh process of this program, as every run of zelmar-cli is, and is also timed
// again inside one process that has read before. Prints the medians and the isolated read as a
// ratio to the floor (target: at most 1.10).
//   isolation_bench [ROUNDS]

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/platform/process.h"
#include "core/workbook/isolation/cell_store.h"
#include "core/workbook/isolation/load_workbook.h"
#include "core/workbook/read_workbook.h"

extern char** environ;

namespace zelmar {
namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <class Read>
double seconds_of(Read read) {
  const auto start = Clock::now();
  const Workbook wb = read();
  const double s = std::chrono::duration<double>(Clock::now() - start).count();
  if (wb.sheet_count() != 3) std::abort();
  return s;
}

/// The wall time of this program run again as `mode PATH`.
double fresh_process(const char* mode, const std::filesystem::path& file) {
  const std::string self = platform::current_executable().string();
  const std::string path = file.string();
  char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(mode), const_cast<char*>(path.c_str()), nullptr};
  const auto start = Clock::now();
  pid_t pid;
  if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, environ) != 0) std::abort();
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace
}  // namespace zelmar

int main(int argc, char** argv) {
  using namespace zelmar;
  if (const auto code = workbook_reader_mode(argc, argv)) return *code;
  if (argc == 3 && std::strcmp(argv[1], "--read") == 0) return read_workbook(argv[2]).sheet_count() == 3 ? 0 : 1;
  if (argc == 3 && std::strcmp(argv[1], "--load") == 0) return load_workbook(argv[2]).sheet_count() == 3 ? 0 : 1;
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
  const std::filesystem::path files[] = {ZELMAR_LONG_HOLE_DIR "/long-hole.xls", ZELMAR_LONG_HOLE_DIR "/long-hole.xlsx",
                                         ZELMAR_LONG_HOLE_DIR "/long-hole.ods"};
  std::printf("%-15s %8s %6s | %-30s | %-30s\n", "", "", "store", "     a fresh process (ms)", "   one process reading again (ms)");
  std::printf("%-15s %8s %6s | %9s %9s %9s | %9s %9s %9s\n", "", "cells", "(MB)", "read", "isolated", "ratio", "read",
              "isolated", "ratio");
  for (const auto& file : files) {
    const Workbook wb = read_workbook(file);
    std::size_t cells = 0;
    for (int s = 1; s <= wb.sheet_count(); ++s) cells += wb.sheet(s).cell_count();
    std::vector<double> cold_floor, cold, warm_floor, warm;
    for (int r = 0; r < rounds; ++r) {
      cold_floor.push_back(fresh_process("--read", file));
      cold.push_back(fresh_process("--load", file));
      warm_floor.push_back(seconds_of([&] { return read_workbook(file); }));
      warm.push_back(seconds_of([&] { return load_workbook(file); }));
    }
    const double cf = median(cold_floor), c = median(cold), wf = median(warm_floor), w = median(warm);
    std::printf("%-15s %8zu %6.1f | %9.1f %9.1f %9.2f | %9.1f %9.1f %9.2f\n", file.filename().c_str(), cells,
                cell_store_size(wb) / 1e6, cf * 1e3, c * 1e3, c / cf, wf * 1e3, w * 1e3, w / wf);
  }
  std::printf("target: isolated / read <= 1.10 in a fresh process\n");
  return 0;
}
