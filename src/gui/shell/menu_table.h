#pragma once

#include <span>
#include <string>
#include <string_view>

class QWidget;

namespace zelmar {
struct Command;
}

namespace zelmar::gui {

class MainWindow;

/// What choosing a menu item does.
enum class Reaction {
  None, Quit, Command, Window, Readme, Guide,
  OpenWorkbook, OpenDatabase, Recent, OutputFolder, OpenOutputFolder, GenerateAll, ReplaceAppended, FitFigures,
  TextsAtDepth,
};

using WindowMaker = QWidget* (*)(MainWindow&, const Command*);

/// One item of the menu tree. An item is a submenu when the next row lies one level deeper. A
/// command's item runs it at once when it needs no dialog's fields, and otherwise opens `make`.
struct MenuRow {
  int level;
  std::string_view name;
  std::string_view caption;  // empty: the caption of the command
  char mnemonic;             // the letter that Alt (or the open menu) takes
  Reaction reaction = Reaction::None;
  WindowMaker make = nullptr;
  std::string_view command = {};   // the core's command id
  std::string_view shortcut = {};  // "Ctrl+O"
};

/// The main window's menu tree, depth first.
std::span<const MenuRow> menu_table();

/// What is wrong between the menu rows and the core's command table: a command row whose id
/// names no command (or a row naming a command that is no command row), a command no row
/// names, a command named twice; empty when they agree. The main window asserts it in debug
/// builds as it starts.
std::string menu_faults(std::span<const MenuRow> rows);

}  // namespace zelmar::gui
