#include "core/workbook/workbook_schema.h"

namespace zelmar {

std::string_view column_heading(int sheet, int column) {
  static constexpr std::string_view kHeadings[3][7] = {
      {"回次号", "自", "至", "进尺", "岩矿芯长", "采取率", ""},
      {"地层层位及代号", "孔深", "层厚度", "岩矿芯长", "采取率", "", ""},
      {"", "样品编号", "自", "至", "样长", "岩心长", "采取率"},
  };
  if (sheet < 1 || sheet > 3 || column < 1 || column > 7) return {};
  return kHeadings[sheet - 1][column - 1];
}

}  // namespace zelmar
