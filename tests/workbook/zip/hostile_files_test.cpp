#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "core/commands.h"
#include "core/base/path_text.h"
#include "core/base/error.h"
#include "core/workbook/zip/zip_archive.h"
#include "support/memory_folder.h"
#include "support/temp_dir.h"
#include "workbook/zip/zip_maker.h"

namespace zelmar {
namespace {

using testing::kSheetEnd;
using testing::kSheetStart;

/// Files made to break a reader: each must be refused with its message, and a run of the
/// workbook commands on it must write nothing.
struct Hostile {
  const char* name;
  const char* file;
  std::function<void(const std::filesystem::path&)> make;
  std::string reason;  // after "无法打开钻孔工作簿 PATH："
};

void write_bomb(const std::filesystem::path& path) {
  // 64 MiB of white space inside the sheet deflate about 1030:1
  testing::ZipMaker zip(path);
  testing::add_xlsx_frame(zip);
  const std::string head = kSheetStart;
  zip.add_generated("xl/worksheets/sheet1.xml", 64u << 20, [head](std::uint64_t at, char* out, std::size_t n) {
    std::memset(out, ' ', n);
    for (std::size_t i = 0; i < n && at + i < head.size(); ++i) out[i] = head[at + i];
  });
  zip.close();
}

const Hostile kHostile[] = {
    {"ZipBomb", "bomb.xlsx", write_bomb,
     "部件 xl/worksheets/sheet1.xml 的压缩比超过 1000:1，可能是恶意构造的压缩包"},
    {"EntitiesInADtd", "entities.xlsx",
     [](const auto& p) {
       testing::write_xlsx(p, R"(<?xml version="1.0"?><!DOCTYPE worksheet [<!ENTITY a "aaaaaaaaaa">)"
                              R"(<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>)" +
                                  std::string(kSheetStart) + R"(<row r="1"><c r="A1" t="inlineStr"><is><t>&b;</t></is></c></row>)" +
                                  kSheetEnd);
     },
     "部件 xl/worksheets/sheet1.xml 第1行：含有文档类型声明（DTD），工作簿不应有，已拒绝读取"},
    {"TwoMillionRowRepeat", "repeat.ods",
     [](const auto& p) {
       testing::write_ods(p, R"(<table:table table:name="回次"><table:table-row><table:table-cell office:value-type="float" office:value="1"/></table:table-row>)"
                             R"(<table:table-row table:number-rows-repeated="2000000"><table:table-cell/></table:table-row></table:table>)");
     },
     "第1个工作表（回次），行数超过了工作表的 1048576 行（第2行起重复 2000000 次）"},
    {"RepeatedCellsPastTheLastColumn", "columns.ods",
     [](const auto& p) {
       testing::write_ods(p, R"(<table:table table:name="回次"><table:table-row><table:table-cell table:number-columns-repeated="16384"/>)"
                             R"(<table:table-cell office:value-type="float" office:value="1"/></table:table-row></table:table>)");
     },
     "第1个工作表（回次），第1行的列数超过了工作表的 16384 列"},
    {"ARepeatedRowTooFullToExpand", "full-repeat.ods",
     [](const auto& p) {
       testing::write_ods(p, R"(<table:table table:name="回次"><table:table-row table:number-rows-repeated="1048576">)"
                             R"(<table:table-cell table:number-columns-repeated="64" office:value-type="float" office:value="1"/></table:table-row></table:table>)");
     },
     "第1个工作表（回次），第1行起重复的单元格展开后超过 16777216 个"},
    {"DeepNesting", "deep.xlsx",
     [](const auto& p) {
       std::string deep;
       for (int i = 0; i < 100000; ++i) deep += "<x>";
       testing::write_xlsx(p, kSheetStart + deep);
     },
     "部件 xl/worksheets/sheet1.xml 第1行：元素嵌套超过 256 层，不像是正常的工作簿"},
    {"ARowPastTheLastRow", "rows.xlsx",
     [](const auto& p) {
       testing::write_xlsx(p, kSheetStart + std::string(R"(<row r="2000000"><c r="A2000000"><v>1</v></c></row>)") + kSheetEnd);
     },
     "第1个工作表（回次），第2000000行超出了工作表的 1048576 行"},
    {"ACellPastTheLastColumn", "columns.xlsx",
     [](const auto& p) { testing::write_xlsx(p, kSheetStart + std::string(R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)") + kSheetEnd); },
     "第1个工作表（回次），单元格 XFE1 超出了工作表的 16384 列"},
    {"OneSharedStringInManyCells", "shared.xlsx",
     [](const auto& p) {
       testing::ZipMaker zip(p);
       testing::add_xlsx_frame(zip, "", testing::xlsx_relationship("rId2", "sharedStrings", "sharedStrings.xml"));
       std::string text(2 << 20, 'x');  // letters that do not deflate far
       std::uint32_t seed = 1;
       for (char& c : text) c = static_cast<char>('a' + (seed = seed * 1103515245 + 12345) % 26);
       zip.add("xl/sharedStrings.xml", "<sst><si><t>" + text + "</t></si></sst>");
       std::string rows;
       for (int r = 1; r <= 65; ++r) rows += "<row><c t=\"s\"><v>0</v></c></row>";
       zip.add("xl/worksheets/sheet1.xml", kSheetStart + rows + kSheetEnd);
       zip.close();
     },
     "第1个工作表（回次），单元格 A65：单元格或其文本过多（超过 16777216 个或 128 MiB）"},
    {"SpacesWithoutEnd", "spaces.ods",
     [](const auto& p) {
       std::string spaces;
       for (int i = 0; i < 20; ++i) spaces += R"(<text:s text:c="65536"/>)";
       testing::write_ods(p, R"(<table:table table:name="回次"><table:table-row><table:table-cell office:value-type="string"><text:p>)" +
                                 spaces + "</text:p></table:table-cell></table:table-row></table:table>");
     },
     "第1个工作表（回次），第1行，A列的文本超过 1 MiB"},
    {"ADamagedEntry", "crc.xlsx",
     [](const auto& p) {
       testing::write_xlsx(p, kSheetStart + std::string(R"(<row r="1"><c r="A1"><v>12345</v></c></row>)") + kSheetEnd, true);
       std::string bytes = testing::TempDir::snapshot_of(p.parent_path()).front().second;  // the only file
       bytes[bytes.find("12345")] = '9';
       std::ofstream(p, std::ios::binary) << bytes;
     },
     "部件 xl/worksheets/sheet1.xml 的校验和不符：文件不完整或已损坏"},
};

void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

class HostileFiles : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileFiles, AreRefusedWithTheirMessageAndChangeNoFile) {
  testing::TempDir dir;
  const auto path = dir / GetParam().file;
  GetParam().make(path);
  std::vector<const Command*> list;
  for (const Command& c : commands())
    if (c.needs & kNeedsWorkbook) list.push_back(&c);
  CommandInputs inputs;
  inputs.workbook_path = path;
  testing::MemoryFolder folder;
  folder.files["回次线.wal"] = "old";
  try {
    run_commands(list, inputs, folder);
    ADD_FAILURE() << "read";
  } catch (const Error& e) {
    EXPECT_EQ(e.what(), "无法打开钻孔工作簿 " + path_utf8(path) + "：" + GetParam().reason);
  }
  EXPECT_EQ(folder.files, (std::map<std::string, std::string>{{"回次线.wal", "old"}}));
}

INSTANTIATE_TEST_SUITE_P(Made, HostileFiles, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

/// The limit on an entry counts the bytes inflated, whatever the archive declares.
TEST(ZipArchive, CountsInflatedBytesAndTrustsNoDeclaredSize) {
  testing::TempDir dir;
  const auto path = dir / "big.zip";
  testing::ZipMaker(path).add("a.xml", std::string(3 << 20, 'x')).close();
  // a declared size of 100 bytes in the local header and the central directory
  std::string bytes = testing::TempDir::snapshot_of(dir.path()).front().second;
  const std::uint32_t declared = 100, real = 3u << 20;
  for (std::size_t at = bytes.find(reinterpret_cast<const char*>(&real), 0, 4); at != std::string::npos;
       at = bytes.find(reinterpret_cast<const char*>(&real), at + 4, 4))
    std::memcpy(&bytes[at], &declared, 4);
  std::ofstream(path, std::ios::binary) << bytes;

  ZipLimits limits;
  limits.max_entry_bytes = 1 << 20;
  const ZipArchive archive(path, limits);
  std::uint64_t seen = 0;
  try {
    archive.read("a.xml", [&](std::string_view chunk) { seen += chunk.size(); });
    ADD_FAILURE() << "read " << seen << " bytes";
  } catch (const ZipArchive::Failure& f) {
    EXPECT_LE(seen, limits.max_entry_bytes);
    EXPECT_FALSE(f.reason.empty());
  }
}

/// The ratio counts the bytes inflated so far against the bytes read for them so far: a bomb
/// whose well-compressed start is followed by bytes that do not compress, so that the entry as a
/// whole stays under the ratio, stops at its start, not after inflating all of it.
TEST(ZipArchive, StopsABombAtItsRatioNotAtItsEnd) {
  testing::TempDir dir;
  const auto path = dir / "bomb.zip";
  constexpr std::uint64_t kBlanks = 64u << 20, kNoise = 1u << 20;
  testing::ZipMaker(path)
      .add_generated("a.xml", kBlanks + kNoise,
                     [](std::uint64_t at, char* out, std::size_t n) {
                       for (std::size_t i = 0; i < n; ++i) {
                         const std::uint64_t p = at + i;
                         out[i] = p < kBlanks ? ' ' : static_cast<char>((p * 0x9E3779B97F4A7C15u) >> 56);
                       }
                     })
      .close();
  ASSERT_LT((kBlanks + kNoise) / std::filesystem::file_size(path), 1000u);  // under the ratio as a whole
  const ZipArchive archive(path);
  std::uint64_t seen = 0;
  try {
    archive.read("a.xml", [&](std::string_view chunk) { seen += chunk.size(); });
    ADD_FAILURE() << "read " << seen << " bytes";
  } catch (const ZipArchive::Failure& f) {
    EXPECT_EQ(f.reason, "部件 a.xml 的压缩比超过 1000:1，可能是恶意构造的压缩包");
    EXPECT_LT(seen, 16u << 20);
  }
}

}  // namespace
}  // namespace zelmar
