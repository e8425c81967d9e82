#pragma once

namespace zelmar {

/// Lets Qt draw without a display: when no platform is chosen (QT_QPA_PLATFORM unset) and
/// there is no X display (DISPLAY unset), chooses the "offscreen" platform. Call before the
/// application object is made.
void prefer_offscreen_without_display();

/// The QGuiApplication that drawing text needs: the one that exists, or one made now (after
/// prefer_offscreen_without_display) and kept to the end of the process; a program that makes
/// it here shows only its own messages, Qt's notes and warnings are dropped. Throws Error when
/// only a non-GUI QCoreApplication exists.
void ensure_gui_application();

}  // namespace zelmar
