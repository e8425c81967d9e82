#include "core/batch/database_holes.h"

#include "core/base/path_text.h"
#include "core/database/drillhole_database.h"
#include "core/error.h"
#include "core/exchange/output_interface.h"

namespace zelmar {

void set_database_holes(BatchJob& job, std::shared_ptr<const DrillholeDatabase> database,
                        std::span<const std::string> chosen) {
  std::vector<std::string> holes = chosen.empty() ? database->holes() : std::vector<std::string>(chosen.begin(), chosen.end());
  // a hole the tables use but the collar lacks is one of the batch, refused with its reason
  if (chosen.empty()) holes.insert(holes.end(), database->stray_holes().begin(), database->stray_holes().end());
  for (const std::string& id : holes)
    if (!database->has_hole(id) && database->refusals(id).empty())
      throw Error("钻孔数据库 " + database->name() + " 的定位表中没有钻孔“" + id + "”");
  job.names = holes;
  job.workbooks.assign(holes.size(), utf8_path(database->name()));
  job.load = [database, names = job.names](std::size_t i) {
    const std::string& id = names[i];
    if (id.find_first_of("/\\:*?\"<>|") != std::string::npos || id == "." || id == "..")
      throw Error("工程号“" + id + "”含有文件夹名不能用的字符（/ \\ : * ? \" < > |），无法为它建立文件夹");
    return database->hole(id);
  };
}

}  // namespace zelmar
