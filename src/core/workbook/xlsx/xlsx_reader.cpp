#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "core/base/worker_threads.h"

#include "core/base/error.h"
#include "core/workbook/workbook_messages.h"
#include "core/workbook/workbook_readers.h"
#include "core/workbook/xlsx/shared_strings.h"
#include "core/workbook/xlsx/xlsx_package.h"
#include "core/workbook/xlsx/xlsx_sheet_handler.h"
#include "core/workbook/xlsx/xlsx_styles.h"
#include "core/workbook/zip/xml_part.h"
#include "core/workbook/zip/zip_archive.h"

namespace zelmar {
namespace {

/// Everything the sheets share, read before them.
struct Shared {
  const WorkbookSource& source;
  const XlsxPackage& package;
  const SharedStrings& strings;
  const XlsxStyles& styles;
};

/// The cells of sheet `position` (from 1), read through an archive of its own so that sheets
/// can be read side by side.
SheetBuilder read_sheet(const Shared& shared, int position) {
  const auto& part = shared.package.sheets[static_cast<std::size_t>(position - 1)];
  const ZipArchive archive(shared.source);
  XlsxSheetHandler handler(position, part.name, shared.strings, shared.styles, shared.package.date1904);
  if (!parse_part(archive, part.part, handler))
    throw ZipArchive::Failure{sheet_label(position) + "的部件 " + part.part + " 不存在"};
  return std::move(handler).take();
}

}  // namespace

Workbook read_xlsx(const WorkbookSource& source, const std::string& shown) {
  try {
    const ZipArchive archive(source);
    const XlsxPackage package = XlsxPackage::read(archive);
    SharedStrings strings;
    strings.read(archive, package.shared_strings);
    XlsxStyles styles;
    styles.read(archive, package.styles);
    const Shared shared{source, package, strings, styles};
    // the sheets are parsed side by side, a few at a time, and finished one by one (finishing
    // copies a sheet's cells once more); the first failure in sheet order is the one reported
    const std::size_t count = package.sheets.size();
    const std::size_t at_once = std::min(thread_count(count), kSheetsAtOnce);
    std::vector<Sheet> sheets;
    sheets.reserve(count);
    for (std::size_t first = 0; first < count; first += at_once) {
      const std::size_t group = std::min(at_once, count - first);
      std::vector<std::optional<SheetBuilder>> read(group);
      std::vector<std::exception_ptr> failures(group);
      run_tasks(group, group, [&](std::size_t i) {
        try {
          read[i].emplace(read_sheet(shared, static_cast<int>(first + i) + 1));
        } catch (...) {
          failures[i] = std::current_exception();
        }
      });
      for (std::size_t i = 0; i < group; ++i) {
        if (failures[i]) std::rethrow_exception(failures[i]);
        sheets.push_back(std::move(*read[i]).finish());
      }
    }
    return Workbook(shown, std::move(sheets));
  } catch (const ZipArchive::Failure& f) {
    throw Error(open_failure_message(shown, f.reason));
  }
}

}  // namespace zelmar
