#include <gtest/gtest.h>

#include <algorithm>

#include "drawing/chart_loader.h"
#include "preview/sample_hole.h"
#include "support/memory_folder.h"

namespace zelmar {
namespace {

using testing::MemoryFolder;

TEST(ChartLoader, TheOptionalColumnsFilesAreDrawnWhenThereAndNeverMissing) {
  MemoryFolder folder;
  testing::SampleHole hole;
  hole.run(folder);
  const LoadedChart plain = load_chart(folder);
  EXPECT_EQ(plain.found.size(), 12u);
  EXPECT_TRUE(plain.missing.empty());

  const Workbook full = read_workbook(std::string(ZELMAR_TEST_DATA) + "/full-hole.xls");
  CommandInputs inputs = hole.inputs;
  inputs.workbook = &full;
  for (const char* id : {"lithology", "descriptions", "analyses"}) run_command(*find_command(id), inputs, folder);
  inputs.texts_at_depth = false;  // the lines with the leaders to the short samples moved clear
  run_command(*find_command("lines"), inputs, folder);
  const LoadedChart drawn = load_chart(folder);
  EXPECT_EQ(drawn.found.size(), 16u);
  EXPECT_EQ(drawn.found[14], "分析结果.wat");
  EXPECT_EQ(drawn.found.back(), "引线.wal");
  EXPECT_NE(std::find(drawn.scene.layers().begin(), drawn.scene.layers().end(), "引线"), drawn.scene.layers().end());
  EXPECT_TRUE(drawn.missing.empty());
  EXPECT_GT(drawn.scene.segments().size(), plain.scene.segments().size());
  EXPECT_GT(drawn.scene.texts().size(), plain.scene.texts().size());
}

TEST(ChartLoader, TheFilesOfTheNamedSheetsAreDrawnEachOnALayerOfItsOwn) {
  MemoryFolder folder;
  testing::SampleHole hole;
  hole.run(folder);
  const LoadedChart plain = load_chart(folder);

  const Workbook full = read_workbook(std::string(ZELMAR_TEST_DATA) + "/hole-sheet/hole-sheet.xls");
  CommandInputs inputs = hole.inputs;
  inputs.workbook = &full;
  for (const char* id : {"angles", "specimens", "structure", "hydrology", "water", "remarks"})
    run_command(*find_command(id), inputs, folder);
  const LoadedChart drawn = load_chart(folder);
  EXPECT_TRUE(drawn.missing.empty());
  EXPECT_TRUE(drawn.failed.empty());
  EXPECT_EQ(drawn.found.size(), 12u + files::kSheetColumns.size());
  for (const ExchangeFile& file : files::kSheetColumns) {
    const std::string name(file.name);
    EXPECT_NE(std::find(drawn.found.begin(), drawn.found.end(), name), drawn.found.end()) << name;
    const std::string layer = name.substr(0, name.rfind('.'));
    EXPECT_NE(std::find(drawn.scene.layers().begin(), drawn.scene.layers().end(), layer), drawn.scene.layers().end())
        << layer;
  }
  EXPECT_GT(drawn.scene.segments().size(), plain.scene.segments().size());
  EXPECT_GT(drawn.scene.texts().size(), plain.scene.texts().size());
}

}  // namespace
}  // namespace zelmar
