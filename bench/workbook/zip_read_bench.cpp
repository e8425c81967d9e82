// Reading a long hole, 3 × 65,535 rows, as .xlsx and as .ods, against floors measured in the
// same run: (a) the same workbook as .xls read through FreeXL, cell by cell; (b) only inflating
// the zip entries the reader reads, which no reader of the format can beat; (c) inflating them
// and parsing them with expat, without a handler: what the XML parser alone costs. The .xlsx
// reader parses its sheets side by side; (b) and (c) run on one thread.
// Each figure is the median of several runs; peak memory is the highest resident size of a
// child process that reads the file once, less that of a child that reads nothing.
//
//     zip_read_bench FOLDER   (FOLDER holds long-hole.xls, .xlsx and .ods: make_long_hole.py)

#include <expat.h>
#include <freexl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/workbook/read_workbook.h"
#include "freexl_cells.h"

namespace {

namespace fs = std::filesystem;

/// Reads every cell of every sheet through FreeXL's C API.
std::size_t read_with_freexl(const fs::path& path) {
  const long long cells = freexl_read_every_cell(path.c_str());
  if (cells < 0) throw std::runtime_error("freexl_open");
  return static_cast<std::size_t>(cells);
}

/// Inflates the named entries with libzip and throws the bytes away, or only parses them.
std::size_t inflate_only(const fs::path& path, const std::vector<std::string>& entries, bool parse = false) {
  int code = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (!z) throw std::runtime_error("zip_open");
  std::vector<char> buffer(64 * 1024);
  std::size_t total = 0;
  for (const auto& name : entries) {
    zip_file_t* f = zip_fopen(z, name.c_str(), 0);
    if (!f) throw std::runtime_error("no entry " + name);
    XML_Parser parser = parse ? XML_ParserCreate(nullptr) : nullptr;
    for (zip_int64_t n; (n = zip_fread(f, buffer.data(), buffer.size())) > 0;) {
      total += static_cast<std::size_t>(n);
      if (parser) XML_Parse(parser, buffer.data(), static_cast<int>(n), 0);
    }
    if (parser) {
      XML_Parse(parser, nullptr, 0, 1);
      XML_ParserFree(parser);
    }
    zip_fclose(f);
  }
  zip_discard(z);
  return total;
}

std::size_t read_with_zelmar(const fs::path& path) {
  const zelmar::Workbook wb = zelmar::read_workbook(path);
  std::size_t cells = 0;
  for (int s = 1; s <= wb.sheet_count(); ++s) cells += wb.sheet(s).cell_count();
  return cells;
}

double median_seconds(const std::function<std::size_t()>& run, int times) {
  std::vector<double> t;
  for (int i = 0; i < times; ++i) {
    const auto start = std::chrono::steady_clock::now();
    volatile std::size_t sink = run();
    (void)sink;
    t.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

/// The peak resident size, in KiB, of a child that runs `run` once.
long child_peak_kib(const std::function<std::size_t()>& run) {
  const pid_t pid = fork();
  if (pid == 0) {
    run();
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return usage.ru_maxrss;
}

struct Measure {
  const char* name;
  std::function<std::size_t()> run;
  double seconds = 0;
  long peak_kib = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const fs::path folder = argc > 1 ? argv[1] : "long-hole";
  const fs::path xls = folder / "long-hole.xls", xlsx = folder / "long-hole.xlsx", ods = folder / "long-hole.ods";
  const std::vector<std::string> xlsx_parts = {"xl/sharedStrings.xml", "xl/styles.xml", "xl/workbook.xml",
                                               "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml",
                                               "xl/worksheets/sheet3.xml"};
  const std::vector<std::string> ods_parts = {"styles.xml", "content.xml"};
  Measure m[] = {
      {".xls through FreeXL (a)", [&] { return read_with_freexl(xls); }},
      {".xlsx inflate only (b)", [&] { return inflate_only(xlsx, xlsx_parts); }},
      {".xlsx expat alone (c)", [&] { return inflate_only(xlsx, xlsx_parts, true); }},
      {".xlsx read", [&] { return read_with_zelmar(xlsx); }},
      {".ods inflate only (b)", [&] { return inflate_only(ods, ods_parts); }},
      {".ods expat alone (c)", [&] { return inflate_only(ods, ods_parts, true); }},
      {".ods read", [&] { return read_with_zelmar(ods); }},
  };
  // the children are forked before this process has read anything itself
  const long baseline = child_peak_kib([] { return std::size_t{0}; });
  for (auto& x : m) x.peak_kib = std::max(1L, child_peak_kib(x.run) - baseline);
  std::printf("cells: .xls %zu, .xlsx %zu, .ods %zu\n", read_with_freexl(xls), read_with_zelmar(xlsx),
              read_with_zelmar(ods));
  for (auto& x : m) x.seconds = median_seconds(x.run, 7);
  std::printf("%-26s %10s %12s\n", "", "time (ms)", "peak (MiB)");
  for (const auto& x : m) std::printf("%-26s %10.1f %12.1f\n", x.name, x.seconds * 1e3, x.peak_kib / 1024.0);
  const auto ratio_line = [&](const char* name, const Measure& read, const Measure& inflate, const Measure& expat) {
    std::printf("%-6s time %.2f × inflate only (target ≤ 3), %.2f × expat alone, %.2f × .xls through FreeXL; "
                "peak memory %.2f × .xls (target ≤ 2)\n",
                name, read.seconds / inflate.seconds, read.seconds / expat.seconds, read.seconds / m[0].seconds,
                static_cast<double>(read.peak_kib) / static_cast<double>(m[0].peak_kib));
  };
  ratio_line(".xlsx", m[3], m[1], m[2]);
  ratio_line(".ods", m[6], m[4], m[5]);
  return 0;
}
