#pragma once

#include <QWidget>
#include <filesystem>
#include <string_view>

#include <optional>

#include "core/chart/depth_scale.h"
#include "drawing/pdf_pages.h"

class QLabel;

namespace zelmar::gui {

class ChartView;

/// "预览柱状图": the chart as the exchange files of a folder make it, opened at true size at
/// the top left, with zoom (Ctrl and the wheel, fit width, 1:1, in and out), panning and
/// "转到深度…", and a line that says which of the twelve files were
/// read, which are missing and which could not be read; a chart beyond any paper
/// (check_drawable) is not drawn and the line says why. Its 导出 menu (one item per picture
/// format of picture_exporters()) writes the chart shown as SVG, PNG, PDF (on the paper the
/// user picks) or DXF. The main window calls refresh() after each command.
class PreviewWindow : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewWindow(std::filesystem::path folder, QWidget* parent = nullptr);

 public slots:
  /// Reads the folder's files again and shows them at the same zoom and scroll position.
  void refresh();
  /// Shows another folder from now on, at once.
  void set_folder(const std::filesystem::path& folder) {
    folder_ = folder;
    refresh();
  }

 public:
  /// Writes the chart shown in the format `id` to `file` (write_pictures: all or nothing,
  /// never over a file that is not a picture of ours); the status line says what was written
  /// or why nothing was. Returns whether the picture was written.
  bool export_picture(std::string_view id, const std::filesystem::path& file, Paper paper = Paper::Roll);

  /// Scrolls to a depth in metres at the chart's depth scale: the one given to
  /// set_depth_scale, else the one the frame shows (chart_depth_scale), else 1:200, which
  /// the status line then says.
  void go_to_depth(double metres);
  void set_depth_scale(const DepthScale& scale) { told_scale_ = scale; }

 private:
  /// The file dialog (and for a PDF the paper) for one format, then export_picture.
  void ask_export(std::string_view id);
  void ask_depth();
  void show_status(const QString& result, bool failed);

  QString files_text_;  // what the last refresh read
  bool files_failed_ = false;
  std::optional<DepthScale> told_scale_;
  std::filesystem::path folder_;
  ChartView* view_;
  QLabel* status_;
};

}  // namespace zelmar::gui
