#include "core/workbook/workbook_messages.h"

#include "core/workbook/workbook.h"

namespace zelmar {

std::string open_failure_message(std::string_view workbook, std::string_view reason) {
  return "无法打开钻孔工作簿 " + std::string(workbook) + "：" + std::string(reason);
}

std::string missing_sheet_message(std::string_view workbook, int count, int missing) {
  return "钻孔工作簿 " + std::string(workbook) + " 只有 " + std::to_string(count) + " 个工作表，缺少" +
         sheet_label(missing);
}

std::string sheet_label(int sheet) {
  if (sheet == kHoleSheet) return "工作表“" + std::string(kHoleSheetName) + "”";
  static const char* const kNames[] = {"回次", "分层", "样品"};
  std::string label = "第" + std::to_string(sheet) + "个工作表";
  if (sheet >= 1 && sheet <= 3) label += std::string("（") + kNames[sheet - 1] + "）";
  return label;
}

std::string column_letter(int column) {
  std::string s;
  while (column > 0) {
    s.insert(s.begin(), static_cast<char>('A' + (column - 1) % 26));
    column = (column - 1) / 26;
  }
  return s;
}

}  // namespace zelmar
