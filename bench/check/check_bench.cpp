// The check of a long hole: 40,000 runs, layers and samples, held as the Workbook value every
// reader gives (read/cells measures reading every cell the check reads from it alone).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/check/workbook_check.h"
#include "core/workbook/workbook.h"

namespace zelmar {
namespace {

constexpr int kRows = 40000;
constexpr int kColumns = 7;

/// Fills a workbook with a hole the check passes; with `defects`, every run's recovery is wrong
/// and every sample number the same, so that each row gives a finding.
Workbook long_hole(bool defects) {
  auto n = [](double v) { return CellValue::number(v); };
  SheetBuilder sheets[3];
  for (int i = 0; i < kRows; ++i) {
    const int row = i + 2;
    const double top = i * 2.5, bottom = top + 2.5;
    const std::vector<CellValue> run = {n(i + 1), n(top), n(bottom), n(2.5), n(2.3), n(defects ? 95 : 92)};
    const std::vector<CellValue> layer = {CellValue::text("J3x"), n(bottom), n(2.5), n(2.3), n(92)};
    const std::string number = defects ? "H" : "H" + std::to_string(i + 1);
    const std::vector<CellValue> sample = {n(i + 1), CellValue::text(number),
                                           n(top), n(top + 1.5), n(1.5), n(1.2), n(80)};
    const std::vector<CellValue>* rows[] = {&run, &layer, &sample};
    for (int s = 0; s < 3; ++s) sheets[s].add_row(row, *rows[s]);
  }
  std::vector<Sheet> built;
  for (auto& s : sheets) built.push_back(std::move(s).finish());
  return Workbook("long-hole", std::move(built));
}

void check_long_hole(benchmark::State& state) {
  const Workbook wb = long_hole(state.range(0) != 0);
  std::size_t found = 0;
  for (auto _ : state) {
    const auto findings = check_workbook(wb);
    found = findings.size();
    benchmark::DoNotOptimize(findings.data());
  }
  state.counters["findings"] = static_cast<double>(found);
  state.counters["rows"] = 3.0 * kRows;
}

/// What reading the cells costs: the three last rows and every cell the check reads.
void read_cells(benchmark::State& state) {
  const Workbook wb = long_hole(false);
  for (auto _ : state) {
    std::size_t cells = 0;
    for (int sheet = 1; sheet <= 3; ++sheet) {
      const int last = wb.sheet(sheet).last_row();
      for (int row = 2; row <= last; ++row)
        for (int column = 1; column <= kColumns; ++column) cells += wb.cell(sheet, row, column).is_empty() ? 0 : 1;
    }
    benchmark::DoNotOptimize(cells);
  }
}

BENCHMARK(check_long_hole)->Name("check")->ArgName("defects")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(read_cells)->Name("read/cells")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelmar

BENCHMARK_MAIN();
