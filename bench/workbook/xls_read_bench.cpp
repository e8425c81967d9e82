// Reading a long hole from .xls, 65,535 rows on each of the three sheets, with our reader and
// with FreeXL (through the wrapper the program used before, which made the same Workbook). Prints
// each one's time and the peak memory of one read, and ours as a ratio to FreeXL's.

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "core/workbook/workbook_readers.h"
#include "support/freexl_peer.h"

namespace zelmar {
namespace {

using Reader = Workbook (*)(const std::filesystem::path&, const std::string&);

Workbook read_ours(const std::filesystem::path& path, const std::string& shown) { return read_xls(WorkbookSource(path), shown); }

const Reader kOurs = read_ours;
const Reader kFreeXl = testing::read_xls_freexl;

void read_long_hole(benchmark::State& state, Reader read) {
  std::size_t cells = 0;
  for (auto _ : state) {
    const Workbook wb = read(ZELMAR_LONG_HOLE, "long-hole.xls");
    cells = wb.sheet(1).cell_count() + wb.sheet(2).cell_count() + wb.sheet(3).cell_count();
    benchmark::DoNotOptimize(cells);
  }
  state.counters["cells"] = static_cast<double>(cells);
}

BENCHMARK_CAPTURE(read_long_hole, zelmar, kOurs)->Name("xls/zelmar")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_long_hole, freexl, kFreeXl)->Name("xls/freexl")->Unit(benchmark::kMillisecond);

/// A line of /proc/self/status in KiB ("VmHWM", "VmRSS").
long status_kib(const std::string& key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
  return -1;
}

/// How far the resident set of this process grows while it reads the long hole once.
long grown_kib(Reader reader) {
  const long before = status_kib("VmRSS");
  const Workbook wb = reader(ZELMAR_LONG_HOLE, "long-hole.xls");
  return status_kib("VmHWM") - before;
}

/// The peak memory of one read, in a fresh process of this program, so that no memory the
/// benchmarks left behind is used again.
long peak_kib(const char* reader) {
  const std::string command = std::filesystem::read_symlink("/proc/self/exe").string() + " --peak-of=" + reader;
  FILE* child = popen(command.c_str(), "r");
  long kib = -1;
  if (!child || std::fscanf(child, "%ld", &kib) != 1) kib = -1;
  if (child) pclose(child);
  return kib;
}

/// The console report, keeping each benchmark's time per iteration in milliseconds.
class Recorder : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) times[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace
}  // namespace zelmar

int main(int argc, char** argv) {
  using namespace zelmar;
  if (argc == 2 && std::string(argv[1]).rfind("--peak-of=", 0) == 0) {
    std::printf("%ld\n", grown_kib(std::string(argv[1]) == "--peak-of=zelmar" ? kOurs : kFreeXl));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  const double ours = recorder.times["xls/zelmar"], freexl = recorder.times["xls/freexl"];
  const long ours_kib = peak_kib("zelmar"), freexl_kib = peak_kib("freexl");
  std::printf("\n%-8s %12s %14s\n", "reader", "time (ms)", "peak (MiB)");
  std::printf("%-8s %12.1f %14.1f\n", "zelmar", ours, ours_kib / 1024.0);
  std::printf("%-8s %12.1f %14.1f\n", "freexl", freexl, freexl_kib / 1024.0);
  std::printf("ratio    %12.2f %14.2f   (target: time <= 0.50, memory <= 1.00)\n", freexl > 0 ? ours / freexl : 0.0,
              freexl_kib > 0 ? static_cast<double>(ours_kib) / static_cast<double>(freexl_kib) : 0.0);
  benchmark::Shutdown();
  return 0;
}
