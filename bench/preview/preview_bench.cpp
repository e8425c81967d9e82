// Reading and drawing a chart: the sample hole (118 runs, 14 layers, 55 samples, all twelve
// files) and a long hole of 40,000 runs, layers and samples (only the body's files and the
// frame: 680,000 annotations, 120,041 segments).

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "core/commands.h"
#include "core/exchange/exchange_reader.h"
#include "render/chart_export.h"
#include "drawing/dxf_drawing.h"
#include "drawing/svg_drawing.h"
#include "drawing/chart_loader.h"
#include "render/chart_painter.h"
#include "render/gui_application.h"
#include "preview/sample_hole.h"
#include "support/workbook_draft.h"
#include "support/memory_folder.h"

namespace zelmar {
namespace {

using testing::MemoryFolder;

constexpr int kLongRows = 40000;
constexpr double kLongRowMetres = 0.25;  // 10,000 m: y down to -50,000

const MemoryFolder& sample_folder() {
  static const MemoryFolder folder = [] {
    MemoryFolder f;
    testing::SampleHole().run(f);
    return f;
  }();
  return folder;
}

const MemoryFolder& long_folder() {
  static const MemoryFolder folder = [] {
    testing::WorkbookDraft wb("long-hole");
    auto n = [](double v) { return CellValue::number(v); };
    for (int i = 0; i < kLongRows; ++i) {
      const int row = i + 2;
      const double top = i * kLongRowMetres, bottom = top + kLongRowMetres;
      wb.set_row(1, row, {n(i + 1), n(top), n(bottom), n(kLongRowMetres), n(0.23), n(92)});
      wb.set_row(2, row, {CellValue::text("J3x"), n(bottom), n(kLongRowMetres), n(0.23), n(92)});
      std::string sample = "H";
      sample += std::to_string(i + 1);
      wb.set_row(3, row, {n(i + 1), CellValue::text(sample), n(top), n(bottom), n(0.25), n(0.2), n(80)});
    }
    MemoryFolder f;
    const Workbook workbook = wb.build();
    CommandInputs inputs;
    inputs.workbook = &workbook;
    inputs.marker = "/nonexistent-zelmar-folder/excel.bz";
    inputs.frame.depth = std::to_string(static_cast<int>(kLongRows * kLongRowMetres));
    const std::vector<const Command*> body = {find_command("lines"), find_command("runs"), find_command("layers"),
                                              find_command("samples"), find_command("frame")};
    run_commands(body, inputs, f);
    return f;
  }();
  return folder;
}

const MemoryFolder& folder_of(const benchmark::State& state) {
  return state.range(0) == 0 ? sample_folder() : long_folder();
}

void counters(benchmark::State& state, const ChartScene& scene) {
  state.counters["texts"] = static_cast<double>(scene.texts().size());
  state.counters["segments"] = static_cast<double>(scene.segments().size());
}

void Read(benchmark::State& state) {
  const MemoryFolder& folder = folder_of(state);
  std::size_t bytes = 0;
  for (const auto& [name, content] : folder.files) bytes += content.size();
  for (auto _ : state) {
    LoadedChart chart = load_chart(folder);
    benchmark::DoNotOptimize(chart.scene.texts().data());
  }
  counters(state, load_chart(folder).scene);
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
}

/// Only the reading of the files into records, which are counted and dropped.
void Parse(benchmark::State& state) {
  const MemoryFolder& folder = folder_of(state);
  std::size_t records = 0;
  const ExchangeHandlers count{[](int, int) {}, [&](const AnnotationRecord&, int) { ++records; },
                               [&](const LineRecord&, int) { ++records; }};
  for (auto _ : state) {
    records = 0;
    for (const ExchangeFile& file : files::kTable)
      if (const auto bytes = folder.read(std::string(file.name))) read_exchange(file.name, *bytes, file.layout, count);
  }
  state.counters["records"] = static_cast<double>(records);
}

/// The whole chart as a PNG: 4 pixels per unit for the sample, 0.5 for the long hole (at 4
/// it would be 200,000 pixels tall and is refused).
void Png(benchmark::State& state) {
  const ChartScene scene = load_chart(folder_of(state)).scene;
  const double scale = state.range(0) == 0 ? kDefaultPngScale : 0.5;
  std::size_t size = 0;
  for (auto _ : state) size = png_bytes(scene, scale).size();
  counters(state, scene);
  state.counters["png_bytes"] = static_cast<double>(size);
  const QSize px = png_size(scene.extent(), scale);
  state.counters["pixels"] = static_cast<double>(px.width()) * px.height();
}

void Svg(benchmark::State& state) {
  const ChartScene scene = load_chart(folder_of(state)).scene;
  std::size_t size = 0;
  for (auto _ : state) size = svg_bytes(scene).size();
  state.counters["svg_bytes"] = static_cast<double>(size);
}

void Dxf(benchmark::State& state) {
  const ChartScene scene = load_chart(folder_of(state)).scene;
  std::size_t size = 0;
  for (auto _ : state) size = dxf_bytes(scene).size();
  state.counters["dxf_bytes"] = static_cast<double>(size);
}

void Pdf(benchmark::State& state) {
  const ChartScene scene = load_chart(folder_of(state)).scene;
  const Paper paper = state.range(1) == 0 ? Paper::Roll : Paper::A4;
  std::size_t size = 0;
  for (auto _ : state) size = pdf_bytes(scene, paper).size();
  state.counters["pdf_bytes"] = static_cast<double>(size);
  state.counters["pages"] = static_cast<double>(pdf_layout(scene.extent(), paper).pages.size());
}

/// What the preview window does for one screen: a 1000 x 800 view at fit width (1000 pixels
/// over the chart's width), scrolled to the bottom of the chart.
void Screen(benchmark::State& state) {
  const ChartScene scene = load_chart(folder_of(state)).scene;
  const ChartBox extent = scene.extent();
  QImage image(1000, 800, QImage::Format_ARGB32_Premultiplied);
  const double zoom = image.width() / extent.width();
  const ChartBox window{extent.left, extent.bottom, extent.right, extent.bottom + image.height() / zoom};
  ChartPainter chart;
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    chart.paint(painter, scene, window, QRectF(image.rect()), ChartDevice::Raster);
  }
  counters(state, scene);
}

BENCHMARK(Read)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Parse)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Png)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Svg)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Dxf)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Pdf)->ArgNames({"long", "a4"})->Args({0, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(Screen)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelmar

int main(int argc, char** argv) {
  zelmar::prefer_offscreen_without_display();
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
