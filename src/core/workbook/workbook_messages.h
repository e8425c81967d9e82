#pragma once

#include <string>
#include <string_view>

namespace zelmar {

/// "无法打开钻孔工作簿 NAME：REASON": a workbook that cannot be read at all.
std::string open_failure_message(std::string_view workbook, std::string_view reason);
/// "钻孔工作簿 NAME 只有 N 个工作表，缺少第M个工作表（样品）".
std::string missing_sheet_message(std::string_view workbook, int count, int missing);
/// Names of the sheets by position, for messages: "第2个工作表（分层）".
std::string sheet_label(int sheet);
/// Column letter: 2 -> "B", 28 -> "AB".
std::string column_letter(int column);

}  // namespace zelmar
