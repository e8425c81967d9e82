#pragma once

#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/database/drillhole_database.h"
#include "core/base/error.h"
#include "core/workbook/workbook.h"

class QWidget;

namespace zelmar::gui {

/// A file a hole is read from, as last seen: its size and modification time.
struct SourceStamp {
  std::filesystem::path file;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type time{};

  bool operator==(const SourceStamp&) const = default;
};

/// The files a workbook or a database is read from, each with its stamp: the workbook; for a
/// database folder, each of its table files (.csv, .txt) in name order, so that a table written
/// again, added or removed changes them while the folder's own time may not.
std::vector<SourceStamp> source_stamps(const std::filesystem::path& source);

/// The hole the desktop works on, read once and kept until a file it is read from changes its
/// size or its modification time (source_stamps): every window reads the current hole here. It
/// keeps the last workbook, the last database and the last hole of that database, and a
/// failure to read them as well as what was read. Any thread may ask; the desktop asks off the
/// UI thread (read_in_background), as a read of a large database takes seconds.
class HoleCache {
 public:
  /// How a workbook and a database are read: by default in the reader process (load_workbook,
  /// DrillholeDatabase); tests give their own.
  struct Readers {
    std::function<Workbook(const std::filesystem::path&)> workbook;
    std::function<DrillholeDatabase(const std::filesystem::path&)> database;
  };
  HoleCache();
  explicit HoleCache(Readers readers);
  HoleCache(const HoleCache&) = delete;
  HoleCache& operator=(const HoleCache&) = delete;

  /// The workbook at `source`, or with `database_hole` that hole of the database at `source`.
  /// Throws Error as load_hole does.
  std::shared_ptr<const Workbook> hole(const std::filesystem::path& source, const std::optional<std::string>& database_hole);
  /// The database at `source`; throws Error as DrillholeDatabase does.
  std::shared_ptr<const DrillholeDatabase> database(const std::filesystem::path& source);
  /// Reads with these from now on; what was read before is read again.
  void set_readers(Readers readers);

 private:
  template <typename T>
  struct Entry {
    std::filesystem::path source;
    std::vector<SourceStamp> stamps;
    std::shared_ptr<const T> read;
    std::optional<Error> failure;
  };
  template <typename T, typename Read>
  std::shared_ptr<const T> cached(std::optional<Entry<T>>& entry, const std::filesystem::path& source, Read read);

  std::mutex mutex_;  // held only to look at and to change the entries, never over a read
  Readers readers_;
  std::optional<Entry<Workbook>> workbook_;
  std::optional<Entry<DrillholeDatabase>> database_;
  // the hole last made of a database, from that database as read
  std::shared_ptr<const DrillholeDatabase> hole_database_;
  std::string hole_id_;
  std::shared_ptr<const Workbook> hole_;
};

/// "正在读取钻孔数据库……" or "正在读取钻孔工作簿……": what the desktop says while it reads.
QString reading_text(bool database);

/// The current hole as a window takes it: read in the background (run_in_background, the window
/// answering meanwhile) when its workbook is a file or it is a hole of a database, else none;
/// a failure is kept as its text.
struct HoleRead {
  std::shared_ptr<const Workbook> workbook;
  std::string failure;
};
HoleRead read_in_background(HoleCache& holes, QWidget* window, const std::filesystem::path& source,
                            const std::optional<std::string>& database_hole);

}  // namespace zelmar::gui
