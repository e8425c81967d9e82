#pragma once

class QUrl;

namespace zelmar::gui {

/// Opens a file or web address in the user's own viewer or browser; tests record instead.
class Desktop {
 public:
  virtual ~Desktop() = default;
  /// Hands the address over and returns at once: false when no viewer took it.
  virtual bool open(const QUrl& url) = 0;
};

}  // namespace zelmar::gui
