#pragma once

#include <QWidget>
#include <filesystem>

class QLabel;

namespace zelmar::gui {

class ChartView;

/// "预览柱状图": the chart as the exchange files of a folder make it, with zoom (wheel, fit
/// width, 1:1, in and out) and panning, and a line that says which of the twelve files were
/// read, which are missing and which could not be read; a chart beyond any paper
/// (check_drawable) is not drawn and the line says why. The main window calls refresh()
/// after each command.
class PreviewWindow : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewWindow(std::filesystem::path folder, QWidget* parent = nullptr);

 public slots:
  /// Reads the folder's files again and shows them at the same zoom and scroll position.
  void refresh();

 private:
  std::filesystem::path folder_;
  ChartView* view_;
  QLabel* status_;
};

}  // namespace zelmar::gui
