#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/base/error.h"
#include "core/base/path_text.h"
#include "core/workbook/read_workbook.h"
#include "support/temp_dir.h"
#include "support/test_data.h"
#include "workbook/zip/zip_maker.h"

namespace zelmar {
namespace {

/// A file that is no workbook, told by its content whatever its name says.
struct NotAWorkbook {
  const char* name;
  const char* file;
  std::function<void(const testing::TempDir&, const std::filesystem::path&)> make;
  const char* reason;
};

void write(const std::filesystem::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

const NotAWorkbook kCases[] = {
    {"AnEmptyFile", "bb.xls", [](const auto&, const auto& p) { write(p, ""); }, "文件是空的"},
    {"ACsvFile", "bb.xls", [](const auto&, const auto& p) { write(p, "回次号,自,至\r\n1,0,2.5\r\n"); },
     "这是文本文件（可能是 CSV），不是钻孔工作簿（.xls、.et、.ett、.xlsx 或 .ods）；请在电子表格程序中另存为其中一种"},
    {"AnXmlFile", "bb.xlsx", [](const auto&, const auto& p) { write(p, "<?xml version=\"1.0\"?><office:document/>"); },
     "这是 XML 或网页文本文件，不是钻孔工作簿（.xls、.et、.ett、.xlsx 或 .ods）；请在电子表格程序中另存为其中一种"},
    {"ABinaryWorkbook", "bb.xlsb",
     [](const auto&, const auto& p) {
       testing::ZipMaker(p)
           .add("[Content_Types].xml",
                R"(<Types><Override PartName="/xl/workbook.bin" ContentType="application/vnd.ms-excel.sheet.binary.macroEnabled.main"/></Types>)")
           .close();
     },
     "这是 Excel 二进制工作簿（.xlsb），请在 Excel 中另存为 .xlsx 或 .xls"},
    {"ATruncatedZip", "bb.xlsx",
     [](const auto&, const auto& p) {
       const std::string whole = testing::file_bytes(testing::data("sample-hole.xlsx"));
       write(p, whole.substr(0, whole.size() / 2));
     },
     "文件不完整或已损坏（zip 压缩包的目录无法读取）"},
    {"AZipOfSomethingElse", "bb.xls",
     [](const auto&, const auto& p) { testing::ZipMaker(p).add("孔深.txt", "12.5").close(); },
     "这是 zip 压缩包，但不是钻孔工作簿（.xls、.et、.ett、.xlsx 或 .ods）"},
    {"AWordDocument", "bb.xlsx",
     [](const auto&, const auto& p) {
       testing::ZipMaker(p)
           .add("[Content_Types].xml",
                R"(<Types><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)")
           .close();
     },
     "这是 Office 文档，但不是 Excel 工作簿，不是钻孔工作簿（.xls、.et、.ett、.xlsx 或 .ods）"},
    {"AnOpenDocumentText", "bb.ods",
     [](const auto&, const auto& p) { testing::ZipMaker(p).add("mimetype", "application/vnd.oasis.opendocument.text", true).close(); },
     "这是 OpenDocument 文档，但不是电子表格，不是钻孔工作簿（.xls、.et、.ett、.xlsx 或 .ods）"},
    {"AnExcel4Workbook", "bb.xls", [](const auto&, const auto& p) { write(p, std::string("\x09\x04\x06\x00\x00\x00\x10\x00", 8)); },
     "这是早期的 Excel 2.x–4.0 工作簿，请在电子表格程序中另存为 .xls、.xlsx 或 .ods"},
    {"SomeOtherBinary", "bb.xls", [](const auto&, const auto& p) { write(p, std::string("\x89PNG\r\n\x1a\n\0\0", 10)); },
     "无法识别的文件格式，不是钻孔工作簿（.xls、.et、.ett、.xlsx 或 .ods），或文件已损坏"},
};

void PrintTo(const NotAWorkbook& h, std::ostream* os) { *os << h.name; }

class NotAWorkbookFile : public ::testing::TestWithParam<NotAWorkbook> {};

TEST_P(NotAWorkbookFile, IsToldByWhatItHolds) {
  testing::TempDir dir;
  const auto path = dir / GetParam().file;
  GetParam().make(dir, path);
  try {
    read_workbook(path);
    ADD_FAILURE() << "read";
  } catch (const Error& e) {
    EXPECT_EQ(e.what(), "无法打开钻孔工作簿 " + path_utf8(path) + "：" + GetParam().reason);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotAWorkbookFile, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WorkbookFormat, IsToldByContentWhateverTheName) {
  testing::TempDir dir;
  for (const auto& [source, renamed] : {std::pair{"sample-hole.xlsx", "bb.xls"}, std::pair{"sample-hole.ods", "bb.xlsx"},
                                        std::pair{"sample-hole.xls", "bb.ods"}}) {
    std::filesystem::copy_file(testing::data(source), dir / renamed, std::filesystem::copy_options::overwrite_existing);
    const Workbook original = read_workbook(testing::data(source));
    const Workbook wb = read_workbook(dir / renamed);
    ASSERT_EQ(wb.sheet_count(), 3) << renamed;
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(wb.sheet(s).cell_count(), original.sheet(s).cell_count()) << source;
    EXPECT_EQ(wb.name(), path_utf8(dir / renamed));
  }
}

}  // namespace
}  // namespace zelmar
