#pragma once

#include <string_view>

namespace zelmar {

/// Reasons an .xls file is refused as a whole.
inline constexpr std::string_view kNotXls = "不是 Excel 97-2003 工作簿（.xls），或文件已损坏";
inline constexpr std::string_view kPassword = "工作簿有密码保护，请先取消密码";
inline constexpr std::string_view kBiff5 = "Excel 5.0/95 工作簿，请另存为 .xls（97-2003）或 .xlsx";

}  // namespace zelmar
