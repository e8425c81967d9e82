#include "core/workbook/workbook_schema.h"

#include <algorithm>
#include <stdexcept>

#include "core/workbook/workbook_messages.h"

namespace zelmar {
namespace {

using S = SheetKind;
using R = Role;
using P = Pattern;
using C = CellRule;

constexpr std::string_view kLithologyHeadings[] = {"岩性", "岩性名称", "岩石名称"};
constexpr std::string_view kDescriptionHeadings[] = {"岩矿芯描述", "岩芯描述", "岩性描述", "描述"};
constexpr std::string_view kOreBodyHeadings[] = {"矿体编号", "矿体号"};
constexpr std::string_view kAnalysisHeadings[] = {"分析编号", "化验编号", "送样号"};

// clang-format off
constexpr WorkbookColumn kSchema[] = {
    // sheet, column, heading, role, pattern, check
    {S::Runs, 1, "回次号", R::Number, P::Whole, C::WholeNumber},
    {S::Runs, 2, "自", R::From, P::Hundredths, C::StartDepth},
    {S::Runs, 3, "至", R::To, P::Hundredths, C::EndDepth},
    {S::Runs, 4, "进尺", R::Length, P::Hundredths, C::Figure},
    {S::Runs, 5, "岩矿芯长", R::CoreLength, P::Hundredths, C::Figure},
    {S::Runs, 6, "采取率", R::Recovery, P::Hundredths, C::Percent},

    {S::Layers, 1, "地层层位及代号", R::Code, P::Whole, C::Label},
    {S::Layers, 2, "孔深", R::To, P::Hundredths, C::EndDepth},
    {S::Layers, 3, "层厚度", R::Length, P::Hundredths, C::Figure},
    {S::Layers, 4, "岩矿芯长", R::CoreLength, P::Hundredths, C::Figure},
    {S::Layers, 5, "采取率", R::Recovery, P::Hundredths, C::Percent},

    {S::Samples, 2, "样品编号", R::Number, P::AsHeld, C::Required},
    {S::Samples, 3, "自", R::From, P::Hundredths, C::StartDepth},
    {S::Samples, 4, "至", R::To, P::Hundredths, C::EndDepth},
    {S::Samples, 5, "样长", R::Length, P::Hundredths, C::Figure},
    {S::Samples, 6, "岩心长", R::CoreLength, P::Hundredths, C::Figure},
    {S::Samples, 7, "采取率", R::Recovery, P::Hundredths, C::Percent},

    {S::Layers, 0, "岩性", R::Lithology, P::AsHeld, C::Rock, kLithologyHeadings},
    {S::Layers, 0, "岩矿芯描述", R::Description, P::AsHeld, C::Optional, kDescriptionHeadings},
    {S::Samples, 0, "矿体编号", R::OreBody, P::AsHeld, C::Optional, kOreBodyHeadings},
    {S::Samples, 0, "分析编号", R::Analysis, P::AsHeld, C::Optional, kAnalysisHeadings},
    {S::Samples, 0, "品位", R::Grade, P::AsHeld, C::GradeValue},
};
// clang-format on

}  // namespace

std::span<const WorkbookColumn> workbook_schema() { return kSchema; }

std::span<const WorkbookColumn> columns_of(SheetKind sheet) {
  std::size_t first = 0;
  while (first < std::size(kSchema) && kSchema[first].sheet != sheet) ++first;
  std::size_t end = first;
  while (end < std::size(kSchema) && kSchema[end].sheet == sheet && kSchema[end].column > 0) ++end;
  return std::span(kSchema).subspan(first, end - first);
}

const WorkbookColumn& schema_row(SheetKind sheet, Role role) {
  for (const WorkbookColumn& c : kSchema)
    if (c.sheet == sheet && c.role == role) return c;
  throw std::logic_error("no such role in the workbook schema");
}

int last_fixed_column(SheetKind sheet) {
  int last = 0;
  for (const WorkbookColumn& c : columns_of(sheet)) last = std::max(last, c.column);
  return last;
}

int column_of(SheetKind sheet, Role role) {
  for (const WorkbookColumn& c : columns_of(sheet))
    if (c.role == role && c.column > 0) return c.column;
  throw std::logic_error("no such column in the workbook schema");
}

const WorkbookColumn* schema_column(int sheet, int column) {
  for (const WorkbookColumn& c : kSchema)
    if (column > 0 && static_cast<int>(c.sheet) == sheet && c.column == column) return &c;
  return nullptr;
}

std::string_view column_heading(int sheet, int column) {
  const WorkbookColumn* c = schema_column(sheet, column);
  return c ? c->heading : std::string_view();
}

std::string column_name(int sheet, int column) {
  const std::string_view heading = column_heading(sheet, column);
  return column_letter(column) + "列" + (heading.empty() ? std::string() : "（" + std::string(heading) + "）");
}

std::string cell_place(std::string_view workbook, int sheet, int row, int column) {
  return "钻孔工作簿 " + std::string(workbook) + "，" + sheet_label(sheet) + "，第" + std::to_string(row) + "行，" +
         column_name(sheet, column);
}

std::string cell_place(std::string_view workbook, int sheet, int row, int column, std::string_view heading) {
  return "钻孔工作簿 " + std::string(workbook) + "，" + sheet_label(sheet) + "，第" + std::to_string(row) + "行，" +
         column_letter(column) + "列（" + std::string(heading) + "）";
}

}  // namespace zelmar
