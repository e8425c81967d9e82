#include <algorithm>
#include <future>
#include <thread>

#include "core/error.h"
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
  const std::filesystem::path& path;
  const XlsxPackage& package;
  const SharedStrings& strings;
  const XlsxStyles& styles;
};

/// The cells of sheet `position` (from 1), read through an archive of its own so that sheets
/// can be read side by side.
SheetBuilder read_sheet(const Shared& shared, int position) {
  const auto& part = shared.package.sheets[static_cast<std::size_t>(position - 1)];
  const ZipArchive archive(shared.path);
  XlsxSheetHandler handler(position, part.name, shared.strings, shared.styles, shared.package.date1904);
  if (!parse_part(archive, part.part, handler))
    throw ZipArchive::Failure{sheet_label(position) + "的部件 " + part.part + " 不存在"};
  return std::move(handler).take();
}

}  // namespace

Workbook read_xlsx(const std::filesystem::path& path, const std::string& shown) {
  try {
    const ZipArchive archive(path);
    const XlsxPackage package = XlsxPackage::read(archive);
    SharedStrings strings;
    strings.read(archive, package.shared_strings);
    XlsxStyles styles;
    styles.read(archive, package.styles);
    const Shared shared{path, package, strings, styles};
    // the sheets are parsed side by side, a few at a time, and finished one by one (finishing
    // copies a sheet's cells once more); the first failure in sheet order is the one reported
    const int count = static_cast<int>(package.sheets.size());
    const int at_once = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    std::vector<Sheet> sheets;
    sheets.reserve(package.sheets.size());
    for (int first = 1; first <= count; first += at_once) {
      std::vector<std::future<SheetBuilder>> running;
      for (int p = first; p < first + at_once && p <= count; ++p)
        running.push_back(std::async(std::launch::async, read_sheet, std::cref(shared), p));
      for (auto& r : running) r.wait();
      for (auto& r : running) sheets.push_back(r.get().finish());
    }
    return Workbook(shown, std::move(sheets));
  } catch (const ZipArchive::Failure& f) {
    throw Error(open_failure_message(shown, f.reason));
  }
}

}  // namespace zelmar
