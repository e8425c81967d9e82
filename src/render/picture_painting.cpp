#include "render/picture_painting.h"

#include <new>

#include "core/base/error.h"
#include "render/chart_export.h"
#include "render/chart_font.h"
#include "render/gui_application.h"

namespace zelmar {

void paint_picture(PaintJob* job) {
  if (job->version != kPaintJobVersion) {
    job->error = "绘图组件与程序的版本不符，请重新安装";
    return;
  }
  try {
    ensure_gui_application();
    if (!cjk_font_installed())
      job->note = "提示：没有找到微软雅黑、宋体、Noto Sans CJK 或 Noto Serif CJK 字体（软件包 fonts-noto-cjk），汉字改用系统字体";
    if (job->id == "png") {
      job->bytes = png_bytes(*job->scene, job->options->png_scale);
    } else if (job->id == "pdf") {
      job->bytes = pdf_bytes(*job->scene, job->options->paper);
    } else {
      job->error = "绘图组件不会画 " + std::string(job->id) + " 格式";
    }
  } catch (const Error& e) {
    job->error = e.what();
  } catch (const std::bad_alloc&) {
    job->error = "内存不足，无法绘制 " + std::string(job->id == "png" ? "PNG" : "PDF");
  }
}

}  // namespace zelmar
