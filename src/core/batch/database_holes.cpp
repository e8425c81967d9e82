#include "core/batch/database_holes.h"

#include "core/base/path_text.h"
#include "core/database/drillhole_database.h"
#include "core/base/error.h"
#include "core/exchange/output_interface.h"

namespace zelmar {

void set_database_holes(BatchJob& job, std::shared_ptr<const DrillholeDatabase> database,
                        std::span<const std::string> chosen) {
  std::vector<std::string> holes = chosen.empty() ? database->holes() : std::vector<std::string>(chosen.begin(), chosen.end());
  // a hole the tables use but the collar lacks is one of the batch, refused with its reason
  if (chosen.empty()) holes.insert(holes.end(), database->stray_holes().begin(), database->stray_holes().end());
  for (const std::string& id : holes)
    if (!database->has_hole(id) && database->refusals(id).empty())
      throw Error("钻孔数据库 " + database->name() + " 的定位表中没有钻孔“" + id + "”",
                  ErrorPlace::of_file(database->name()));
  job.names = holes;
  job.workbooks.assign(holes.size(), utf8_path(database->name()));
  // each id is checked as a folder's name by the batch before any hole runs
  job.load = [database, names = job.names](std::size_t i) { return database->hole(names[i]); };
}

}  // namespace zelmar
