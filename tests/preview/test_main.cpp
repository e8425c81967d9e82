// The renderer needs a QGuiApplication and the window a QApplication before any test runs.
#include <gtest/gtest.h>

#include "core/workbook/isolation/load_workbook.h"

#ifdef ZELMAR_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include "render/gui_application.h"

int main(int argc, char** argv) {
  if (const auto code = zelmar::workbook_reader_mode(argc, argv)) return *code;
  ::testing::InitGoogleTest(&argc, argv);
  zelmar::prefer_offscreen_without_display();  // also when CTest lists the tests
  TestApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
