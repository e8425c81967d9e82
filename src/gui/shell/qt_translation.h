#pragma once

class QCoreApplication;

namespace zelmar::gui {

/// Loads Qt's own Chinese texts (qtbase_zh_CN from Debian's qt6-translations-l10n; on Windows the
/// copy in translations/ beside the program), so that the standard buttons and dialogs read 确定,
/// 取消, 打开. False when they are not installed: the buttons then stay in English.
bool install_qt_translation(QCoreApplication& app);

}  // namespace zelmar::gui
