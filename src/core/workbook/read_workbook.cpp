#include "core/workbook/read_workbook.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "core/base/path_text.h"
#include "core/base/error.h"
#include "core/platform/input_file.h"
#include "core/workbook/csv/csv_reader.h"
#include "core/workbook/workbook_messages.h"
#include "core/workbook/workbook_readers.h"
#include "core/workbook/xls/xls_reasons.h"
#include "core/workbook/zip/zip_content.h"

namespace zelmar {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kCompoundFile("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr std::string_view kZipEntry("PK\x03\x04", 4);

/// One format of the files read: the name a dialog's filter and the messages give it, the
/// suffixes of its files' names, how it is recognised and read. A workbook's format is told by
/// its content; a table's of a drillhole database by its name, and a table file stands for the
/// database of its folder.
struct FileFormat {
  std::string_view name;                   // "钻孔工作簿", "CSV 数据表"
  std::vector<std::string_view> suffixes;  // ".xls", lower case
  bool table;
  /// Whether the workbook, whose first bytes are `head`, is of this format; null for a table's.
  bool (*recognises)(const WorkbookSource& source, std::string_view head);
  Workbook (*read)(const WorkbookSource& source, const std::string& shown, std::optional<char> separator);
};

constexpr std::string_view kWorkbookName = "钻孔工作簿";

/// The formats read, the workbooks' in the order they are tried.
const FileFormat kFormats[] = {
    // WPS Spreadsheets' own .et workbooks (and .ett templates) are the same compound files
    {kWorkbookName, {".xls", ".et", ".ett"}, false,
     [](const WorkbookSource&, std::string_view head) { return head.substr(0, 8) == kCompoundFile; },
     [](const WorkbookSource& source, const std::string& shown, std::optional<char>) { return read_xls(source, shown); }},
    {kWorkbookName, {".xlsx"}, false,
     [](const WorkbookSource& source, std::string_view head) {
       return head.substr(0, 4) == kZipEntry && zip_content(source) == ZipContent::Workbook;
     },
     [](const WorkbookSource& source, const std::string& shown, std::optional<char>) { return read_xlsx(source, shown); }},
    {kWorkbookName, {".ods"}, false,
     [](const WorkbookSource& source, std::string_view head) {
       return head.substr(0, 4) == kZipEntry && zip_content(source) == ZipContent::Spreadsheet;
     },
     [](const WorkbookSource& source, const std::string& shown, std::optional<char>) { return read_ods(source, shown); }},
    {"CSV 数据表", {".csv", ".txt"}, true, nullptr,
     [](const WorkbookSource& source, const std::string& shown, std::optional<char> separator) {
       return read_csv(*source.file, shown, separator);
     }},
};

/// The name of a path in lower case.
std::string lower_suffix(const fs::path& path) {
  std::string suffix = path_utf8(path.extension());
  std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return suffix;
}

/// The suffixes of the workbooks' formats or of the tables'.
std::vector<std::string_view> suffixes_of(bool tables) {
  std::vector<std::string_view> all;
  for (const FileFormat& f : kFormats)
    if (f.table == tables) all.insert(all.end(), f.suffixes.begin(), f.suffixes.end());
  return all;
}

/// ".xls、.et 或 .ods"
std::string listed(const std::vector<std::string_view>& items) {
  std::string s;
  for (std::size_t i = 0; i < items.size(); ++i)
    s += std::string(i == 0 ? "" : i + 1 == items.size() ? " 或 " : "、") + std::string(items[i]);
  return s;
}

/// "钻孔工作簿 (*.xls *.et);;所有文件 (*)"
std::string filter_of(std::string_view name, const std::vector<std::string_view>& suffixes) {
  std::string patterns;
  for (const std::string_view suffix : suffixes) patterns += (patterns.empty() ? "*" : " *") + std::string(suffix);
  return std::string(name) + " (" + patterns + ");;所有文件 (*)";
}

const FileFormat* table_format_of(const fs::path& path) {
  const std::string suffix = lower_suffix(path);
  for (const FileFormat& f : kFormats)
    if (f.table && std::find(f.suffixes.begin(), f.suffixes.end(), suffix) != f.suffixes.end()) return &f;
  return nullptr;
}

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
  for (const FileFormat& f : kFormats)
    if (!f.table && f.recognises(source, head)) return f.read(source, shown, std::nullopt);
  throw Error(open_failure_message(shown, what_it_is(source, head)));
}

}  // namespace

std::vector<std::string_view> workbook_suffixes() { return suffixes_of(false); }

bool has_workbook_suffix(const fs::path& path) {
  const std::vector<std::string_view> all = workbook_suffixes();
  return std::find(all.begin(), all.end(), lower_suffix(path)) != all.end();
}

std::string workbook_suffix_names() { return listed(workbook_suffixes()); }

std::string workbook_file_filter() { return filter_of(kWorkbookName, workbook_suffixes()); }

bool is_table_file_name(const fs::path& path) { return table_format_of(path) != nullptr; }

std::string table_format_name() {
  for (const FileFormat& f : kFormats)
    if (f.table) return std::string(f.name);
  return {};
}

std::string table_suffix_names() { return listed(suffixes_of(true)); }

std::string database_file_filter() {
  std::vector<std::string_view> all = suffixes_of(true);
  for (const std::string_view suffix : workbook_suffixes()) all.push_back(suffix);
  return filter_of("钻孔数据库", all);
}

Workbook read_table_file(const fs::path& path, const std::string& shown, std::optional<char> separator) {
  if (const FileFormat* f = table_format_of(path)) return f->read(path, shown, separator);
  return read_workbook(path);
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
