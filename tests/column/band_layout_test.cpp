// The rows of the runs, layers and samples laid out clear of each other: what differs from the
// files with every text at its depth, and what stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/base/gbk.h"
#include "core/commands.h"
#include "core/hole/hole_sheet.h"
#include "core/workbook/read_workbook.h"
#include "support/expected_files.h"
#include "support/memory_folder.h"
#include "support/test_data.h"

namespace zelmar {
namespace {

using testing::data;
using testing::MemoryFolder;

/// One annotation record's values, the text unquoted.
using Record = std::vector<std::string>;

std::vector<Record> records(const std::string& gbk) {
  std::string utf8;
  EXPECT_TRUE(gbk_to_utf8(gbk, utf8));
  std::vector<Record> out;
  const auto rows = testing::rows_of(utf8);
  for (std::size_t i = 2; i < rows.size(); ++i) {
    Record r(1);
    bool quoted = false;
    for (char ch : rows[i]) {
      if (ch == '"')
        quoted = !quoted;
      else if (ch == ',' && !quoted)
        r.emplace_back();
      else
        r.back() += ch;
    }
    out.push_back(std::move(r));
  }
  return out;
}

/// The records of one table row: those written one after another at one y.
std::vector<std::vector<Record>> table_rows(const std::vector<Record>& all) {
  std::vector<std::vector<Record>> rows;
  for (const Record& r : all) {
    if (rows.empty() || rows.back().front()[1] != r[1]) rows.emplace_back();
    rows.back().push_back(r);
  }
  return rows;
}

/// Whether two rows hold the same texts at the same x.
bool same_texts(const std::vector<Record>& a, const std::vector<Record>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const Record& x, const Record& y) {
           return x[0] == y[0] && x[4] == y[4];
         });
}

struct Chart {
  std::map<std::string, std::string> files;
  std::vector<std::string> notices;
};

Chart chart(const Workbook& workbook, const DepthScale& scale, bool at_depth) {
  CommandInputs inputs;
  inputs.workbook = &workbook;
  inputs.marker = "/nonexistent/excel.bz";
  inputs.skip_missing_columns = true;
  inputs.texts_at_depth = at_depth;
  inputs.hole_depth = workbook_depth(workbook)->depth;
  inputs.frame.depth = inputs.hole_depth;
  set_depth_scale(inputs, scale);
  std::vector<const Command*> list;
  for (const Command& c : commands()) list.push_back(&c);
  MemoryFolder folder;
  const RunReport report = run_commands(list, inputs, folder);
  return {folder.files, report.notices};
}

constexpr const char* kBandFiles[] = {"回次点.wat", "分层点.wat", "样品点.wat", "分析结果.wat"};

/// The texts of a row, as boxes along y: from its foot to its tallest text's top.
struct RowBox {
  double foot, top;
};
RowBox box_of(const std::vector<Record>& row) {
  RowBox b{std::stod(row.front()[1]), -1e300};
  for (const Record& r : row) b.top = std::max(b.top, b.foot + std::stod(r[5]));
  return b;
}

/// How many rows of a band's file overlap the row before them.
int overlaps(const std::string& file) {
  const auto rows = table_rows(records(file));
  int n = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) n += box_of(rows[i]).top > box_of(rows[i - 1]).foot + 1e-3;
  return n;
}

class BandLayoutCase : public ::testing::TestWithParam<const char*> {};

// Without --texts-at-depth the files are those with it, but for the y of the rows moved, the
// height and width of a band's texts shrunk and the rows left out, and the leaders beside them;
// no row overprints another, all stand between the top rule and the final depth, and a sample
// with an ore body number is never left out.
TEST_P(BandLayoutCase, OnlyTheTextsMovedShrunkOrLeftOutDifferAndNoneOverprints) {
  const Workbook workbook = read_workbook(data(GetParam()));
  const double final_depth = std::stod(workbook_depth(workbook)->depth);
  for (const DepthScale& scale : depth_scales()) {
    SCOPED_TRACE(scale.label);
    const Chart kept = chart(workbook, scale, true), laid = chart(workbook, scale, false);
    EXPECT_TRUE(kept.notices.empty());
    ASSERT_EQ(laid.files.size(), kept.files.size() + 1);
    ASSERT_EQ(laid.files.count("引线.wal"), 1u);
    std::size_t moved_rows = 0;
    for (const auto& [name, bytes] : kept.files) {
      SCOPED_TRACE(name);
      ASSERT_EQ(laid.files.count(name), 1u);
      if (std::find(std::begin(kBandFiles), std::end(kBandFiles), name) == std::end(kBandFiles)) {
        EXPECT_TRUE(testing::same_file(laid.files.at(name), bytes));
        continue;
      }
      const auto before = table_rows(records(bytes)), after = table_rows(records(laid.files.at(name)));
      std::size_t j = 0;
      for (const auto& row : before) {
        if (j == after.size() || !same_texts(row, after[j])) {
          // left out: never a sample with an ore body (column 15, x 281.5)
          EXPECT_FALSE(name == "分析结果.wat" && row.front()[0] == "281.5") << "ore body " << row.front()[4];
          continue;
        }
        const auto& moved = after[j++];
        moved_rows += name != "分析结果.wat" && moved.front()[1] != row.front()[1];
        for (std::size_t k = 0; k < row.size(); ++k)
          for (std::size_t v = 0; v < row[k].size(); ++v) {
            if (v == 1) continue;    // y
            if (v == 5 || v == 6) {  // height and width, never taller
              EXPECT_LE(std::stod(moved[k][v]), std::stod(row[k][v]));
              continue;
            }
            EXPECT_EQ(moved[k][v], row[k][v]) << "value " << v + 1 << " of " << row[k][4];
          }
      }
      EXPECT_EQ(j, after.size()) << "rows that are not in the chart at depth";
      EXPECT_EQ(overlaps(laid.files.at(name)), 0);
      for (const auto& row : after) {
        EXPECT_LE(box_of(row).top, 1e-9) << row.front()[4];
        EXPECT_GE(box_of(row).foot, scale.y(final_depth) - 1e-9) << row.front()[4];
      }
    }
    // a leader (five rows) for every row that moved
    EXPECT_EQ(testing::rows_of(laid.files.at("引线.wal")).size(), 2 + 5 * moved_rows);
  }
}

INSTANTIATE_TEST_SUITE_P(Holes, BandLayoutCase, ::testing::Values("sample-hole.xls", "short-runs.xls"),
                         [](const auto& info) { return testing::case_test_name(info.param); });

// The hole of very short runs and samples: at its depth each text overprints its neighbours at
// 1:200; laid out, none does, the runs' and samples' texts shrink at 1:200, and at 1:500 rows
// are left out, each named with its depth, with the scale at which all would be written.
TEST(BandLayout, ShortRunsOverprintAtTheirDepthsAndAreClearedShrunkOrLeftOutAndSaid) {
  const Workbook workbook = read_workbook(data("short-runs.xls"));
  const Chart at_depth = chart(workbook, default_depth_scale(), true);
  EXPECT_GT(overlaps(at_depth.files.at("回次点.wat")), 40);
  EXPECT_GT(overlaps(at_depth.files.at("样品点.wat")), 20);
  EXPECT_GT(overlaps(at_depth.files.at("分层点.wat")), 0);  // 20.3, 20.8 and 21.1 m

  const auto notices = [&](const char* scale) { return chart(workbook, *find_depth_scale(scale), false).notices; };
  EXPECT_TRUE(notices("1:100").empty());
  EXPECT_EQ(notices("1:200"),
            (std::vector<std::string>{"回次（第1至6栏）的文字按 1:200 排得过密：字高由 3 毫米缩为 2.2 毫米",
                                      "样品（第15至27栏）的文字按 1:200 排得过密：字高由 3 毫米缩为 2.1 毫米"}));
  const auto at_500 = notices("1:500");
  ASSERT_EQ(at_500.size(), 2u);
  EXPECT_TRUE(
      at_500[0].starts_with("回次（第1至6栏）的文字按 1:500 排得过密：字高由 3 毫米缩为 1.5 毫米仍放不下，略去 11 行："
                            "第1个工作表第35行（26.30 m）、第37行（26.95 m）、第39行至第40行（27.75–27.95 m）、"))
      << at_500[0];
  EXPECT_TRUE(at_500[0].ends_with("、第79行（56.00 m）；按 1:200 可全部写下")) << at_500[0];
  EXPECT_TRUE(
      at_500[1].starts_with("样品（第15至27栏）的文字按 1:500 排得过密：字高由 3 毫米缩为 1.5 毫米仍放不下，略去 8 行："
                            "第3个工作表第22行（27.45 m）、"))
      << at_500[1];
  // the shrunk texts are written so
  const auto runs = records(chart(workbook, default_depth_scale(), false).files.at("回次点.wat"));
  EXPECT_EQ(runs.front()[5], "2.2");
  EXPECT_EQ(runs.front()[6], "2.2");
}

}  // namespace
}  // namespace zelmar
