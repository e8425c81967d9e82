// The check of a long hole: 40,000 runs, layers and samples.
//
// MemoryWorkbook keeps every row as a vector of its own, so reading a cell costs it more than
// XlsWorkbook, which holds each sheet as one array once a file is read (read/memory measures
// that reading alone). DenseWorkbook below holds its sheets as XlsWorkbook does, and so shows
// what the check itself costs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/check/workbook_check.h"
#include "core/column/drilling_workbook.h"

namespace zelmar {
namespace {

constexpr int kRows = 40000;
constexpr int kColumns = 7;

/// Sheets as row-major arrays of cells, read in constant time.
class DenseWorkbook : public DrillingWorkbook {
 public:
  void set(int sheet, int row, int column, CellValue value) {
    auto& cells = sheets_[sheet - 1];
    const std::size_t at = index(row, column);
    if (cells.size() <= at) cells.resize((static_cast<std::size_t>(row) + 1) * kColumns);
    cells[at] = std::move(value);
    if (column == 2 && !cells[at].is_empty()) last_[sheet - 1] = std::max(last_[sheet - 1], row);
  }
  void openWorkbook() override {}
  void activateSheets(const std::vector<int>&) override {}
  int lastRow(int sheet) const override { return last_[sheet - 1]; }
  int usedRows(int sheet) const override { return last_[sheet - 1]; }  // every row is filled to column B
  CellValue cellValue(int sheet, int row, int column) const override {
    const auto& cells = sheets_[sheet - 1];
    const std::size_t at = index(row, column);
    return at < cells.size() ? cells[at] : CellValue();
  }
  std::string name() const override { return "long-hole"; }

 private:
  static std::size_t index(int row, int column) {
    return static_cast<std::size_t>(row) * kColumns + static_cast<std::size_t>(column - 1);
  }
  std::vector<CellValue> sheets_[3];
  int last_[3] = {1, 1, 1};
};

/// Fills a workbook with a hole the check passes; with `defects`, every run's recovery is wrong
/// and every sample number the same, so that each row gives a finding.
template <class Workbook>
void fill(Workbook& wb, bool defects) {
  auto n = [](double v) { return CellValue::number(v); };
  for (int i = 0; i < kRows; ++i) {
    const int row = i + 2;
    const double top = i * 2.5, bottom = top + 2.5;
    const std::vector<CellValue> run = {n(i + 1), n(top), n(bottom), n(2.5), n(2.3), n(defects ? 95 : 92)};
    const std::vector<CellValue> layer = {CellValue::text("J3x"), n(bottom), n(2.5), n(2.3), n(92)};
    const std::vector<CellValue> sample = {n(i + 1), CellValue::text(defects ? "H" : "H" + std::to_string(i + 1)),
                                           n(top), n(top + 1.5), n(1.5), n(1.2), n(80)};
    const std::vector<CellValue>* sheets[] = {&run, &layer, &sample};
    for (int sheet = 1; sheet <= 3; ++sheet)
      for (std::size_t c = 0; c < sheets[sheet - 1]->size(); ++c)
        wb.set(sheet, row, static_cast<int>(c) + 1, (*sheets[sheet - 1])[c]);
  }
}

template <class Workbook>
void check_long_hole(benchmark::State& state) {
  Workbook wb;
  fill(wb, state.range(0) != 0);
  std::size_t found = 0;
  for (auto _ : state) {
    const auto findings = check_workbook(wb);
    found = findings.size();
    benchmark::DoNotOptimize(findings.data());
  }
  state.counters["findings"] = static_cast<double>(found);
  state.counters["rows"] = 3.0 * kRows;
}

/// What MemoryWorkbook's own reading costs: the three last rows and every cell the check reads.
void read_memory_workbook(benchmark::State& state) {
  MemoryWorkbook wb;
  fill(wb, false);
  for (auto _ : state) {
    std::size_t cells = 0;
    for (int sheet = 1; sheet <= 3; ++sheet) {
      const int last = wb.lastRow(sheet);
      for (int row = 2; row <= last; ++row)
        for (int column = 1; column <= kColumns; ++column) cells += wb.cellValue(sheet, row, column).is_empty() ? 0 : 1;
    }
    benchmark::DoNotOptimize(cells);
  }
}

BENCHMARK(check_long_hole<DenseWorkbook>)->Name("check/dense")->ArgName("defects")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(check_long_hole<MemoryWorkbook>)->Name("check/memory")->ArgName("defects")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(read_memory_workbook)->Name("read/memory")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelmar

BENCHMARK_MAIN();
