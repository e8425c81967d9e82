#include <algorithm>
#include <exception>

#include "core/base/worker_threads.h"
#include "core/base/error.h"
#include "core/workbook/workbook_messages.h"
#include "core/workbook/workbook_readers.h"
#include "core/workbook/xls/compound_file.h"
#include "core/workbook/xls/sheet_records.h"
#include "core/workbook/xls/workbook_globals.h"
#include "core/workbook/xls/xls_failure.h"
#include "core/workbook/xls/xls_reasons.h"

namespace zelmar {
namespace {

LargeBytes workbook_stream(const WorkbookSource& source) {
  CompoundFile file(source);
  // Excel 97 and later name the stream "Workbook", Excel 5/95 and some other writers (WPS, older
  // libraries) "Book", in any case: the BOF record that opens it tells the version
  if (const auto stream = file.find(u"Workbook")) return file.read(*stream, "Workbook 流");
  if (const auto stream = file.find(u"Book")) return file.read(*stream, "Book 流");
  if (file.find(u"EncryptionInfo") || file.find(u"EncryptedPackage")) throw XlsFailure(kPassword);
  throw XlsFailure(kNotXls);
}

/// The worksheets, read side by side by a few threads: they share only the stream and the
/// globals, which nothing changes. A failure is that of the first sheet that fails.
std::vector<Sheet> read_sheets(std::string_view stream, const WorkbookGlobals& globals) {
  const std::size_t count = globals.worksheets.size();
  std::vector<Sheet> sheets(count);
  std::vector<std::exception_ptr> failures(count);
  // a small workbook is read before a thread would have started
  constexpr std::size_t kBytesWorthAThread = 1 << 20;
  const std::size_t threads = stream.size() < kBytesWorthAThread ? 1 : std::min(thread_count(count), kSheetsAtOnce);
  run_tasks(count, threads, [&](std::size_t i) {
    try {
      sheets[i] = read_sheet(stream, globals, static_cast<int>(i) + 1);
    } catch (...) {
      failures[i] = std::current_exception();
    }
  });
  for (const std::exception_ptr& f : failures)
    if (f) std::rethrow_exception(f);
  return sheets;
}

}  // namespace

Workbook read_xls(const WorkbookSource& source, const std::string& shown) {
  try {
    const LargeBytes bytes = workbook_stream(source);
    const std::string_view stream(bytes.data(), bytes.size());
    const WorkbookGlobals globals = read_globals(stream);
    return Workbook(shown, read_sheets(stream, globals));
  } catch (const XlsFailure& e) {
    throw Error(open_failure_message(shown, e.what()));
  } catch (const std::bad_alloc&) {
    throw Error(open_failure_message(shown, "内存不足"));
  }
}

}  // namespace zelmar
