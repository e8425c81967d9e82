// The window tests need a QApplication, so they bring their own main instead of gtest_main.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/workbook/isolation/load_workbook.h"

int main(int argc, char** argv) {
  if (const auto code = zelmar::workbook_reader_mode(argc, argv)) return *code;
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Zelmar"));
  QApplication::setApplicationName(QStringLiteral("zelmar-gui-test"));
  // Settings of the tests never touch the user's own.
  QTemporaryDir settings;
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  return RUN_ALL_TESTS();
}
