#pragma once

#include <string_view>

namespace zelmar {

/// Reasons an .xls file is refused as a whole.
inline constexpr std::string_view kNotXls = "不是 Excel 97-2003 工作簿（.xls），或文件已损坏";
inline constexpr std::string_view kPassword = "工作簿有密码保护，请先取消密码";
inline constexpr std::string_view kBiff4 = "这是早期的 Excel 2.x–4.0 工作簿，请在电子表格程序中另存为 .xls、.xlsx 或 .ods";
inline constexpr std::string_view kBiff5 = "Excel 5.0/95 工作簿，请另存为 .xls（97-2003）或 .xlsx";

}  // namespace zelmar
