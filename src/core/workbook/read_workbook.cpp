#include "core/workbook/read_workbook.h"

#include <fstream>
#include <system_error>

#include "core/error.h"
#include "core/exchange/output_folder.h"
#include "core/workbook/workbook_messages.h"
#include "core/workbook/workbook_readers.h"

namespace zelmar {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kCompoundFile("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

const WorkbookFormat kFormats[] = {
    {"xls", "Excel 97-2003 工作簿（.xls）",
     [](const fs::path&, std::string_view head) { return head.substr(0, 8) == kCompoundFile; }, read_xls},
};

/// Why a path is no workbook before anything is read from it; empty when it may be one.
std::string unusable(const fs::path& path) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (st.type() == fs::file_type::not_found) {
    const fs::path parent = path.parent_path();
    if (!parent.empty() && !fs::exists(parent, ec)) return "文件夹 " + path_utf8(parent) + " 不存在";
    return "文件不存在";
  }
  if (ec) return "文件无法读取";
  if (st.type() == fs::file_type::directory) return "这是一个文件夹，不是工作簿";
  if (st.type() != fs::file_type::regular) return "这不是普通文件（可能是设备或管道）";
  return {};
}

}  // namespace

std::span<const WorkbookFormat> workbook_formats() { return kFormats; }

Workbook read_workbook(const fs::path& path) {
  const std::string shown = path_utf8(path);
  if (const std::string why = unusable(path); !why.empty()) throw Error(open_failure_message(shown, why));
  std::ifstream in(path, std::ios::binary);
  char buf[512];
  in.read(buf, sizeof buf);
  if (!in && !in.eof()) throw Error(open_failure_message(shown, "文件无法读取"));
  const std::string_view head(buf, static_cast<std::size_t>(in.gcount()));
  for (const WorkbookFormat& f : kFormats)
    if (f.recognises(path, head)) return f.read(path, shown);
  throw Error(open_failure_message(shown, head.empty() ? "文件是空的" : "不是 Excel 97-2003 工作簿（.xls），或文件已损坏"));
}

}  // namespace zelmar
