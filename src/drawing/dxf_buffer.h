#pragma once

#include <dxflib/dl_writer_ascii.h>

#include <string>
#include <unordered_map>

namespace zelmar {

/// dxflib's ASCII writer into memory instead of a file, so that a drawing is staged and
/// committed like every other output. Strings are written in GBK, the drawing's code page
/// ($DWGCODEPAGE ANSI_936), see dxf_escaped.
class DxfBuffer : public DL_WriterA {
 public:
  DxfBuffer();

  void dxfReal(int gc, double value) const override;
  void dxfInt(int gc, int value) const override;
  void dxfHex(int gc, int value) const override;
  void dxfString(int gc, const char* value) const override;
  void dxfString(int gc, const std::string& value) const override;

  std::string& bytes() { return bytes_; }

 private:
  void code(int gc) const;
  mutable std::string bytes_;
  mutable std::unordered_map<std::string, std::string> recoded_;
  static constexpr std::size_t kMostRecoded = 4096;
};

/// UTF-8 text as the drawing holds it: GBK; a character GBK lacks, and a control character,
/// as the escape \U+XXXX (beyond U+FFFF its two surrogates, a broken byte U+FFFD).
std::string dxf_escaped(std::string_view utf8);

}  // namespace zelmar
