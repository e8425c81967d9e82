#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <functional>
#include <map>

#include "render/chart_export.h"
#include "core/base/path_text.h"
#include "drawing/chart_loader.h"
#include "drawing/picture_exporters.h"
#include "preview/sample_hole.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace zelmar {
namespace {

using testing::CliRun;
using testing::TempDir;

/// A folder holding the sample hole's twelve files, and an empty folder for the pictures.
class PreviewCommand : public ::testing::Test {
 protected:
  void SetUp() override { make_chart(); }

  void make_chart() {
    for (const char* sub : {"chart", "out"}) {
      std::filesystem::remove_all(dir / sub);
      std::filesystem::create_directory(dir / sub);
    }
    DiskFolder folder(chart);
    testing::SampleHole().run(folder);
  }

  CliRun preview(std::vector<std::string> args) {
    args.insert(args.begin(), {"preview", "--out", chart.string()});
    return testing::cli(args);
  }
  /// A path in the folder of the pictures, given in UTF-8 with "/", as the system writes it.
  std::string out(const std::string& name) const { return path_utf8((dir / "out" / utf8_path(name)).make_preferred()); }
  std::vector<std::string> names_in_out() const {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : TempDir::snapshot_of(dir / "out")) names.push_back(name);
    return names;
  }

  TempDir dir;
  std::filesystem::path chart = dir / "chart";
  const std::string all_found = "找到 12 个交换文件：回次线.wal、分层线.wal、样品线.wal、回次点.wat、分层点.wat、样品点.wat、"
                                "图框.wat、图框.wal、责任表.wat、责任表.wal、孔深孔斜.wat、孔深孔斜.wal\n";
};

TEST_F(PreviewCommand, WritesEachFormatAndSaysWhatItRead) {
  const CliRun run = preview(
      {"--svg", out("c.svg"), "--png", out("c.png"), "--pdf", out("c.pdf"), "--dxf", out("c.dxf"), "--dpi", "50.8"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const ChartBox extent = load_chart(DiskFolder(chart)).scene.extent();
  const QSize size = png_size(extent, 2);
  EXPECT_EQ(run.out, "文件夹 " + chart.string() + "：" + all_found + "已写出 SVG：" + out("c.svg") + "\n已写出 PNG：" +
                         out("c.png") + "（" + std::to_string(size.width()) + " × " + std::to_string(size.height()) +
                         " 像素，50.8 dpi）\n已写出 PDF：" + out("c.pdf") + "（一页，实际尺寸 560 × 1930 毫米）\n已写出 DXF：" +
                         out("c.dxf") + "\n");
  EXPECT_EQ(names_in_out(), (std::vector<std::string>{"c.dxf", "c.pdf", "c.png", "c.svg"}));
  EXPECT_EQ(QImage(QString::fromStdString(out("c.png"))).size(), size);
  EXPECT_EQ(testing::TempDir::snapshot_of(dir / "out")[1].second.substr(0, 5), "%PDF-");
  EXPECT_EQ(testing::TempDir::snapshot_of(dir / "out")[0].second.substr(0, 10), "999\nZelmar");
}

/// The same hole at 1:500: the chart body from the collar to the bottom is 2/5 as tall as at
/// 1:200, everything above and below it the same.
TEST_F(PreviewCommand, ChartBodyAtOneToFiveHundredIsTwoFifthsAsTall) {
  std::map<std::string, int> heights;
  for (const char* scale : {"1:200", "1:500"}) {
    TempDir folder;
    const CliRun all = testing::cli({"all", "--workbook", testing::data("sample-hole.xls"), "--marker", "/nonexistent/m",
                                     "--depth", "352.6", "--depth-scale", scale, "--out", folder.path().string()});
    ASSERT_EQ(all.status, 0) << all.err;
    const CliRun run = testing::cli({"preview", "--out", folder.path().string(), "--png", out("c.png")});
    ASSERT_EQ(run.status, 0) << run.err;
    heights[scale] = QImage(QString::fromStdString(out("c.png"))).height();
  }
  const double body200 = 5 * 352.6 * kDefaultPngScale;  // pixels from the collar to the bottom at 1:200
  const double rest = heights["1:200"] - body200;
  EXPECT_NEAR(heights["1:500"] - rest, body200 * 2 / 5, 2);
}

TEST_F(PreviewCommand, PaperPagesAreCounted) {
  const CliRun run = preview({"--pdf", out("a4.pdf"), "--paper", "A4"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("已写出 PDF：" + out("a4.pdf") + "（A4 纸 3 页，比例缩放为原大的 34%）\n"), std::string::npos)
      << run.out;
}

TEST_F(PreviewCommand, MissingFilesAreNamedAndTheRestDrawn) {
  std::filesystem::remove(chart / utf8_path("图框.wat"));
  std::filesystem::remove(chart / utf8_path("孔深孔斜.wal"));
  const CliRun run = preview({"--png", out("c.png")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("找到 10 个交换文件"), std::string::npos);
  EXPECT_NE(run.out.find("\n缺少 2 个：图框.wat、孔深孔斜.wal\n"), std::string::npos) << run.out;
  EXPECT_EQ(names_in_out(), std::vector<std::string>{"c.png"});
}

TEST_F(PreviewCommand, WithoutAPictureOnlyTheFilesAreRead) {
  const CliRun run = preview({});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "文件夹 " + chart.string() + "：" + all_found + "没有指定 --svg、--png、--pdf 或 --dxf：只读了文件，没有输出图\n");
}

TEST_F(PreviewCommand, FailuresWriteNoPicture) {
  const std::string cut_line_file = "WMAP9021\r\n500\r\n1,0,1,0.2,10,10,0,0,0\r\n2\r\n0,-9.1\r\n";
  const struct {
    const char* what;
    std::function<void()> prepare;
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {"an unreadable file", [&] { dir.write("chart/回次线.wal", cut_line_file); },
       {"--svg", out("c.svg"), "--png", out("c.png")},
       "无法读取：回次线.wal 第6行：线记录（从第3行起）不完整，缺少第二个顶点行（文件在此结束）\n"
       "有 1 个文件无法读取，没有输出图\n"},
#ifndef _WIN32  // a FIFO: refused, not waited on
      {"a FIFO of a file's name", [&] {
         std::filesystem::remove(chart / utf8_path("回次线.wal"));
         ASSERT_EQ(::mkfifo((chart / utf8_path("回次线.wal")).c_str(), 0600), 0);
       },
       {"--svg", out("c.svg")},
       "无法读取：无法读取文件 " + path_utf8(chart / utf8_path("回次线.wal")) +
           "：这是一个管道、设备或套接字，不是普通文件；请移走它后再运行\n有 1 个文件无法读取，没有输出图\n"},
#endif
      {"a picture too large", [] {}, {"--svg", out("c.svg"), "--png", out("c.png"), "--dpi", "2540"},
       "PNG 图像太大：2540 dpi 时为 56000 × 193002 像素，上限为每边 32767 像素、共 1.5 亿像素；"
       "请把分辨率减到 299 dpi 以下，或改用 SVG、PDF\n"},
      {"one file for two pictures", [] {}, {"--svg", out("c"), "--png", out("c")}, "输出文件 " + out("c") + " 指定了两次\n"},
      {"no exchange file", [&] {
         std::filesystem::remove_all(chart);
         std::filesystem::create_directory(chart);
       },
       {"--png", out("c.png")}, "文件夹中没有柱状图的交换文件，没有输出图\n"},
  };
  for (const auto& c : cases) {
    make_chart();
    c.prepare();
    const CliRun run = preview(c.args);
    EXPECT_EQ(run.status, kExitFailure) << c.what;
    EXPECT_EQ(run.err, c.err) << c.what;
    EXPECT_TRUE(names_in_out().empty()) << c.what;
  }
}

// Pictures in two folders: when the second cannot be written, the first is not written either.
TEST_F(PreviewCommand, APictureThatCannotBeWrittenKeepsTheOthersOut) {
  make_chart();
  std::filesystem::create_directories(out("sub/c.png"));  // a folder where the picture must go
  const CliRun run = preview({"--svg", out("c.svg"), "--png", out("sub/c.png")});
  EXPECT_EQ(run.status, kExitFailure);
  EXPECT_EQ(run.err, "无法写入文件 " + out("sub/c.png") + "：同名的文件夹已存在（所有输出文件均未改动）\n");
  EXPECT_EQ(names_in_out(), std::vector<std::string>{"sub"});
  EXPECT_EQ(TempDir::snapshot_of(dir / "out" / "sub"), (std::vector<std::pair<std::string, std::string>>{{"c.png", "<dir>"}}));
}

// A picture never takes a name a chart's folder keeps for its own files, whether the file is
// there or not: else the folder would no longer preview, or its next run would fail or take
// the picture for a file of its own. Any other name in the folder is a picture's to take.
TEST_F(PreviewCommand, APictureNeverTakesANameOfOurs) {
  const std::string in_chart = path_utf8(chart / utf8_path("回次点.wat"));
  const struct {
    const char* option;
    std::string file;
    const char* name;  // the part of the path refused, nullptr: written
    const char* use;
  } cases[] = {
      {"--svg", in_chart, "回次点.wat", "柱状图交换文件"},  // there
      {"--dxf", out("图框.wal"), "图框.wal", "柱状图交换文件"},  // not there
      // the optional files, in a folder that holds none of them yet
      {"--svg", out("备注.wat"), "备注.wat", "柱状图交换文件"},
      {"--png", out("岩性花纹.wal"), "岩性花纹.wal", "柱状图交换文件"},
      {"--pdf", out("孔深孔斜数据.wat"), "孔深孔斜数据.wat", "柱状图交换文件"},
      {"--svg", out("钻孔结构.wal"), "钻孔结构.wal", "柱状图交换文件"},
      // the same file where case does not count (Windows, macOS), or a trailing dot is dropped
      {"--svg", out("图框.WAL"), "图框.WAL", "柱状图交换文件"},
      {"--svg", out("备注.Wat."), "备注.Wat.", "柱状图交换文件"},
      {"--svg", out(".zelmar-folder"), ".zelmar-folder", "输出文件夹的清单文件"},
      {"--svg", out(".zelmar-journal"), ".zelmar-journal", "输出文件夹的提交记录"},
      {"--svg", out(".zelmar-lock"), ".zelmar-lock", "输出文件夹的锁文件"},
      {"--svg", out(".zelmar-4242-7.tmp"), ".zelmar-4242-7.tmp", "本程序的临时文件"},
      {"--png", out(".zelmar-4242-7.old"), ".zelmar-4242-7.old", "本程序的临时文件"},
      // nor a folder made for the picture
      {"--svg", out("备注.wat/c.svg"), "备注.wat", "柱状图交换文件"},
      // names like ours are a picture's
      {"--png", path_utf8(chart / "preview.png"), nullptr, nullptr},
      {"--svg", out("备注.wat.svg"), nullptr, nullptr},
      {"--svg", out("图框"), nullptr, nullptr},
      {"--svg", out(".zelmar-folder.svg"), nullptr, nullptr},
      {"--svg", out(".zelmar-x-1.tmp"), nullptr, nullptr},
  };
  for (const auto& c : cases) {
    make_chart();
    const auto before = TempDir::snapshot_of(dir.path());
    const CliRun run = preview({c.option, c.file});
    if (!c.name) {
      EXPECT_EQ(run.status, 0) << c.file << ": " << run.err;
      EXPECT_TRUE(std::filesystem::is_regular_file(utf8_path(c.file))) << c.file;
      continue;
    }
    EXPECT_EQ(run.status, kExitFailure) << c.file;
    EXPECT_EQ(run.err, "不能把图写到 " + c.file + "：" + c.name + " 是" + c.use + "的名字，图不能用它；请换一个文件名\n");
    EXPECT_EQ(TempDir::snapshot_of(dir.path()), before) << c.file;
  }
}

// A picture replaces only a picture this program wrote, never a file of another program,
// whatever its name.
TEST_F(PreviewCommand, APictureReplacesOnlyAPictureOfOurs) {
  const auto foreign = [](const std::string& file) {
    return "不能把图写到 " + file + "：这个文件已存在，且不是本程序写出的图，不替换它；请换一个文件名\n";
  };
  const struct {
    const char* option;
    std::string file;
    const char* there;  // what the file holds before
    std::string err;
  } cases[] = {
      {"--svg", out("notes.svg"), "<?xml version=\"1.0\"?><svg/>", foreign(out("notes.svg"))},
      {"--png", out("photo.png"), "\x89PNG\r\n\x1a\n....", foreign(out("photo.png"))},
      {"--pdf", out("report.pdf"), "%PDF-1.4 ...", foreign(out("report.pdf"))},
      {"--dxf", out("plan.dxf"), "  0\nSECTION\n", foreign(out("plan.dxf"))},
      {"--png", out("empty.png"), "", foreign(out("empty.png"))},
  };
  for (const auto& c : cases) {
    make_chart();
    std::ofstream(utf8_path(c.file), std::ios::binary) << c.there;
    const auto before = TempDir::snapshot_of(dir.path());
    const CliRun run = preview({c.option, c.file});
    EXPECT_EQ(run.status, kExitFailure) << c.file;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(TempDir::snapshot_of(dir.path()), before) << c.file;
  }
  // a picture of ours in any of the formats is replaced
  for (const auto& e : picture_exporters()) {
    const std::string file = out("chart" + std::string(e.extension));
    for (int round = 0; round < 2; ++round) {
      const CliRun run = preview({"--" + std::string(e.id), file});
      EXPECT_EQ(run.status, 0) << e.id << " " << round << ": " << run.err;
    }
  }
}

TEST_F(PreviewCommand, AFolderThatIsNotThere) {
  const CliRun run = testing::cli({"preview", "--out", (dir / "nowhere").string()});
  EXPECT_EQ(run.status, kExitFailure);
  EXPECT_EQ(run.err, "文件夹 " + (dir / "nowhere").string() + " 不存在\n");
}

TEST_F(PreviewCommand, OptionsThatDoNotGoTogether) {
  const std::vector<std::vector<std::string>> cases = {
      {"--paper", "A4"},                         // paper without a PDF
      {"--pdf", out("c.pdf"), "--paper", "A5"},  // no such paper
      {"--dpi", "50.8"},                         // a resolution without a PNG
      {"--png", out("c.png"), "--dpi", "0"},
      {"--png", out("c.png"), "--dpi", "abc"},
      {"--png", out("c.png"), "--scale", "4"},   // the old name of --dpi
  };
  for (const auto& args : cases) {
    const CliRun run = preview(args);
    EXPECT_EQ(run.status, kExitUsage) << args[0] << " " << args[1];
    EXPECT_TRUE(names_in_out().empty());
  }
}

}  // namespace
}  // namespace zelmar
