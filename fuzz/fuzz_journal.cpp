// The commit journal's reader on any bytes: it either refuses the journal or gives entries that
// name only files of ours and old copies of ours, which write back to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/base/error.h"
#include "core/exchange/commit_journal.h"
#include "core/exchange/scratch_names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelmar;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<JournalEntry> entries;
  try {
    entries = CommitJournal::decode(bytes, chart_file_name, "fuzz");
  } catch (const Error&) {
    return 0;
  }
  for (const auto& e : entries) {
    if (!chart_file_name(e.target)) std::abort();
    if (!e.old_copy.empty() && !scratch_owner(e.old_copy)) std::abort();
  }
  const auto again = CommitJournal::decode(CommitJournal::encode(entries), chart_file_name, "fuzz");
  if (again.size() != entries.size()) std::abort();
  for (std::size_t i = 0; i < again.size(); ++i)
    if (again[i].target != entries[i].target || again[i].old_copy != entries[i].old_copy) std::abort();
  return 0;
}
