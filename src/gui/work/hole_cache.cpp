/*
 * Reads workbooks and drillhole databases through replaceable readers and keeps the last results
 * for as long as the stamps of their files stay equal. A window calls read_in_background, which
 * runs HoleCache::hole on a pool thread; that goes through cached for a workbook, or through
 * database and then the hole made from it. The entries and the readers are shared between threads
 * under one mutex, which is released while a source is read.
 */
#include "gui/work/hole_cache.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "core/base/error.h"
#include "core/workbook/csv/csv_reader.h"
#include "core/workbook/isolation/load_workbook.h"
#include "core/workbook/read_workbook.h"
#include "gui/work/background.h"

namespace zelmar::gui {
namespace fs = std::filesystem;

std::vector<SourceStamp> source_stamps(const fs::path& source) {
  std::vector<SourceStamp> stamps;
  const auto add = [&stamps](const fs::path& file) {
    std::error_code size_ec, time_ec;
    const auto size = fs::file_size(file, size_ec);
    const auto time = fs::last_write_time(file, time_ec);
    // A file that cannot be examined gives no stamp, so a missing workbook has an empty list and
    // is read again once it appears.
    if (!size_ec && !time_ec) stamps.push_back({file, size, time});
  };
  std::error_code ec;
  if (!fs::is_directory(source, ec)) {
    add(source);
    return stamps;
  }
  for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec))
    if (is_table_file_name(it->path())) add(it->path());
  // Directory order is unspecified, and the lists are compared element by element.
  std::sort(stamps.begin(), stamps.end(), [](const SourceStamp& a, const SourceStamp& b) { return a.file < b.file; });
  return stamps;
}

HoleCache::HoleCache()
    : HoleCache(Readers{[](const fs::path& path) { return load_workbook(path); },
                        [](const fs::path& path) { return DrillholeDatabase(path); }}) {}

HoleCache::HoleCache(Readers readers) : readers_(std::move(readers)) {}

// Dropping the entries makes the next request use the new readers even if no file has changed.
void HoleCache::set_readers(Readers readers) {
  const std::lock_guard lock(mutex_);
  readers_ = std::move(readers);
  workbook_.reset();
  database_.reset();
  hole_database_.reset();
  hole_.reset();
}

template <typename T, typename Read>
std::shared_ptr<const T> HoleCache::cached(std::optional<Entry<T>>& entry, const fs::path& source, Read read) {
  // the stamps before the read: a file changed while it is read is read again next time
  std::vector<SourceStamp> stamps = source_stamps(source);
  {
    const std::lock_guard lock(mutex_);
    // A kept failure is thrown again without another read until a stamp changes.
    if (entry && entry->source == source && entry->stamps == stamps) {
      if (entry->failure) throw *entry->failure;
      return entry->read;
    }
  }
  Entry<T> fresh{source, std::move(stamps), nullptr, std::nullopt};
  try {
    fresh.read = std::make_shared<const T>(read(source));
  } catch (const Error& e) {
    fresh.failure = e;
  }
  // Two threads that both missed may each read the source; the later one to get here replaces the
  // entry.
  const std::lock_guard lock(mutex_);
  entry = fresh;
  if (fresh.failure) throw *fresh.failure;
  return fresh.read;
}

std::shared_ptr<const DrillholeDatabase> HoleCache::database(const fs::path& source) {
  // The reader is copied under the lock, so set_readers can replace it while the copy runs.
  decltype(readers_.database) read;
  {
    const std::lock_guard lock(mutex_);
    read = readers_.database;
  }
  return cached(database_, source, read);
}

std::shared_ptr<const Workbook> HoleCache::hole(const fs::path& source, const std::optional<std::string>& database_hole) {
  if (!database_hole) {
    decltype(readers_.workbook) read;
    {
      const std::lock_guard lock(mutex_);
      read = readers_.workbook;
    }
    return cached(workbook_, source, read);
  }
  const std::shared_ptr<const DrillholeDatabase> db = database(source);
  {
    const std::lock_guard lock(mutex_);
    // Comparing pointers is enough: a database read again is a new object, and hole_database_
    // keeps the old one alive, so its address cannot be reused.
    if (hole_database_ == db && hole_id_ == *database_hole) return hole_;
  }
  // If this throws, the hole kept before stays in place.
  auto made = std::make_shared<const Workbook>(db->hole(*database_hole));
  const std::lock_guard lock(mutex_);
  hole_database_ = db;
  hole_id_ = *database_hole;
  hole_ = made;
  return made;
}

QString reading_text(bool database) {
  return database ? QStringLiteral("正在读取钻孔数据库……") : QStringLiteral("正在读取钻孔工作簿……");
}

HoleRead read_in_background(HoleCache& holes, QWidget* window, const fs::path& source,
                            const std::optional<std::string>& database_hole) {
  HoleRead read;
  std::error_code ec;
  // A workbook path that is no file gives neither workbook nor failure text.
  if (!database_hole && !fs::is_regular_file(source, ec)) return read;
  try {
    read.workbook =
        in_background(window, reading_text(database_hole.has_value()), [&] { return holes.hole(source, database_hole); });
  } catch (const Error& e) {
    read.failure = e.what();
  }
  return read;
}

}  // namespace zelmar::gui
