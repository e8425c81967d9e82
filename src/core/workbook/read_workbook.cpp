#include "core/workbook/read_workbook.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "core/base/path_text.h"
#include "core/base/error.h"
#include "core/platform/input_file.h"
#include "core/workbook/workbook_messages.h"
#include "core/workbook/workbook_readers.h"
#include "core/workbook/xls/xls_reasons.h"
#include "core/workbook/zip/zip_content.h"

namespace zelmar {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kCompoundFile("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr std::string_view kZipEntry("PK\x03\x04", 4);

/// One workbook format: the suffixes of its files' names, how it is recognised and read.
struct WorkbookFormat {
  std::vector<std::string_view> suffixes;  // ".xls", lower case
  /// Whether the workbook, whose first bytes are `head`, is of this format.
  bool (*recognises)(const WorkbookSource& source, std::string_view head);
  Workbook (*read)(const WorkbookSource& source, const std::string& shown);
};

/// The formats read, in the order they are tried.
const WorkbookFormat kFormats[] = {
    // WPS Spreadsheets' own .et workbooks (and .ett templates) are the same compound files
    {{".xls", ".et", ".ett"}, [](const WorkbookSource&, std::string_view head) { return head.substr(0, 8) == kCompoundFile; },
     read_xls},
    {{".xlsx"},
     [](const WorkbookSource& source, std::string_view head) {
       return head.substr(0, 4) == kZipEntry && zip_content(source) == ZipContent::Workbook;
     },
     read_xlsx},
    {{".ods"},
     [](const WorkbookSource& source, std::string_view head) {
       return head.substr(0, 4) == kZipEntry && zip_content(source) == ZipContent::Spreadsheet;
     },
     read_ods},
};

/// "不是钻孔工作簿（.xls、.et、.ett、.xlsx 或 .ods）"
std::string no_workbook() { return "不是钻孔工作簿（" + workbook_suffix_names() + "）"; }

bool looks_like_text(std::string_view head) {
  if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF")) return true;  // UTF-16
  for (const char ch : head) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7F) return false;
  }
  return true;
}

/// What a file that no format recognises is, told by its first bytes.
std::string what_it_is(const WorkbookSource& source, std::string_view head) {
  if (head.empty()) return "文件是空的";
  if (head.starts_with("PK")) {
    switch (head.starts_with(kZipEntry) ? zip_content(source) : ZipContent::Damaged) {
      case ZipContent::BinaryWorkbook: return "这是 Excel 二进制工作簿（.xlsb），请在 Excel 中另存为 .xlsx 或 .xls";
      case ZipContent::OtherDocument: return "这是 OpenDocument 文档，但不是电子表格，" + no_workbook();
      case ZipContent::OtherOffice: return "这是 Office 文档，但不是 Excel 工作簿，" + no_workbook();
      case ZipContent::Damaged: return std::string(kDamagedZip);
      default: return "这是 zip 压缩包，但" + no_workbook();
    }
  }
  if (head.size() >= 4 && head[0] == '\x09' && (head[1] == '\x00' || head[1] == '\x02' || head[1] == '\x04'))
    return std::string(kBiff4);
  if (looks_like_text(head)) {
    if (head.starts_with("<") || head.starts_with("\xEF\xBB\xBF<"))
      return "这是 XML 或网页文本文件，" + no_workbook() + "；请在电子表格程序中另存为其中一种";
    return "这是文本文件（可能是 CSV），" + no_workbook() + "；请在电子表格程序中另存为其中一种";
  }
  return "无法识别的文件格式，" + no_workbook() + "，或文件已损坏";
}

/// The head of a workbook: as many of its first bytes as tell its format.
constexpr std::size_t kHeadBytes = 512;

/// Reads the workbook in `source`, whose first bytes are `head`, by the format they tell.
Workbook read_by_content(const WorkbookSource& source, std::string_view head, const std::string& shown) {
  for (const WorkbookFormat& f : kFormats)
    if (f.recognises(source, head)) return f.read(source, shown);
  throw Error(open_failure_message(shown, what_it_is(source, head)));
}

}  // namespace

std::vector<std::string_view> workbook_suffixes() {
  std::vector<std::string_view> all;
  for (const WorkbookFormat& f : kFormats) all.insert(all.end(), f.suffixes.begin(), f.suffixes.end());
  return all;
}

bool has_workbook_suffix(const fs::path& path) {
  std::string suffix = path_utf8(path.extension());
  std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::vector<std::string_view> all = workbook_suffixes();
  return std::find(all.begin(), all.end(), suffix) != all.end();
}

std::string workbook_suffix_names() {
  const std::vector<std::string_view> all = workbook_suffixes();
  std::string s;
  for (std::size_t i = 0; i < all.size(); ++i)
    s += std::string(i == 0 ? "" : i + 1 == all.size() ? " 或 " : "、") + std::string(all[i]);
  return s;
}

std::string workbook_file_filter() {
  std::string patterns;
  for (const std::string_view suffix : workbook_suffixes()) patterns += (patterns.empty() ? "*" : " *") + std::string(suffix);
  return "钻孔工作簿 (" + patterns + ");;所有文件 (*)";
}

Workbook read_workbook(const fs::path& path) {
  const std::string shown = path_utf8(path);
  if (const std::string why = platform::regular_file_refusal(path, "工作簿"); !why.empty()) throw Error(open_failure_message(shown, why));
  std::ifstream in(path, std::ios::binary);
  char buf[kHeadBytes];
  in.read(buf, sizeof buf);
  if (!in && !in.eof()) throw Error(open_failure_message(shown, "文件无法读取"));
  return read_by_content(path, std::string_view(buf, static_cast<std::size_t>(in.gcount())), shown);
}

Workbook read_workbook(std::string_view bytes, const std::string& shown) {
  return read_by_content(WorkbookSource(bytes), bytes.substr(0, kHeadBytes), shown);
}

}  // namespace zelmar
