#include "core/error.h"
#include "core/workbook/workbook_messages.h"
#include "core/workbook/workbook_readers.h"
#include "core/workbook/xls/compound_file.h"
#include "core/workbook/xls/sheet_records.h"
#include "core/workbook/xls/workbook_globals.h"
#include "core/workbook/xls/xls_failure.h"
#include "core/workbook/xls/xls_reasons.h"

namespace zelmar {
namespace {

std::string workbook_stream(const std::filesystem::path& path) {
  CompoundFile file(path);
  if (const auto stream = file.find(u"Workbook")) return file.read(*stream, "Workbook 流");
  if (file.find(u"EncryptionInfo") || file.find(u"EncryptedPackage")) throw XlsFailure(kPassword);
  if (file.find(u"Book")) throw XlsFailure(kBiff5);
  throw XlsFailure(kNotXls);
}

}  // namespace

Workbook read_xls(const std::filesystem::path& path, const std::string& shown) {
  try {
    const std::string stream = workbook_stream(path);
    const WorkbookGlobals globals = read_globals(stream);
    std::vector<Sheet> sheets;
    sheets.reserve(globals.worksheets.size());
    for (std::size_t i = 0; i < globals.worksheets.size(); ++i)
      sheets.push_back(read_sheet(stream, globals, static_cast<int>(i) + 1));
    return Workbook(shown, std::move(sheets));
  } catch (const XlsFailure& e) {
    throw Error(open_failure_message(shown, e.what()));
  } catch (const std::bad_alloc&) {
    throw Error(open_failure_message(shown, "内存不足"));
  }
}

}  // namespace zelmar
