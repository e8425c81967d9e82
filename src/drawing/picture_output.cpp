#include "drawing/picture_output.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <system_error>

#include "core/base/path_text.h"
#include "core/base/error.h"
#include "core/exchange/output_folder.h"
#include "core/exchange/scratch_names.h"

namespace zelmar {
namespace fs = std::filesystem;
namespace {

std::string head_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string head(kPictureHeadBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
  return head;
}

/// Throws Error when the picture must not go to `path`: a picture never takes a name a chart's
/// folder keeps for its own files, nor makes a folder of such a name, whether the file is there
/// or not.
void check_target(const fs::path& path) {
  const std::string name = path_utf8(path.filename());
  if (name.empty()) throw Error("输出文件名 " + path_utf8(path) + " 不是文件");
  for (const fs::path& part : path)
    if (const auto use = kept_name_use(path_utf8(part)))
      throw Error("不能把图写到 " + path_utf8(path) + "：" + path_utf8(part) + " 是" + std::string(*use) +
                  "的名字，图不能用它；请换一个文件名");
  std::error_code ec;
  if (fs::is_regular_file(path, ec) && !is_our_picture(head_of(path)))
    throw Error("不能把图写到 " + path_utf8(path) + "：这个文件已存在，且不是本程序写出的图，不替换它；请换一个文件名");
}

}  // namespace

PicturesWritten write_pictures(const ChartScene& scene, const std::vector<PictureRequest>& requests,
                               const PictureOptions& options) {
  std::set<fs::path> paths;
  for (const PictureRequest& r : requests) {
    const fs::path path = utf8_path(r.path);
    if (!paths.insert(path.lexically_normal()).second) throw Error("输出文件 " + r.path + " 指定了两次");
  }
  for (const PictureRequest& r : requests) check_target(utf8_path(r.path));
  PicturesWritten written;
  for (const PictureRequest& r : requests)
    written.reports.push_back("已写出 " + std::string(r.exporter->name) + "：" + r.path + r.exporter->detail(scene, options));

  std::map<fs::path, std::vector<PendingFile>> by_folder;
  for (const PictureRequest& r : requests) {
    const fs::path path = utf8_path(r.path);
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    by_folder[folder].push_back({path_utf8(path.filename()), r.exporter->write(scene, options, written.notes)});
  }
  for (const auto& [folder, files] : by_folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder)) throw Error("无法使用输出文件夹 " + path_utf8(folder) + "：无法创建");
  }
  StagedFiles staged;
  for (const auto& [folder, files] : by_folder) staged.stage(folder, files);
  staged.publish();
  return written;
}

}  // namespace zelmar
