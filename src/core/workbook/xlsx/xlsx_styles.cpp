#include "core/workbook/xlsx/xlsx_styles.h"

#include <charconv>
#include <map>
#include <string_view>

#include "core/workbook/zip/xml_part.h"

namespace zelmar {
namespace {

int number_of(const char* text) {
  if (!text) return 0;
  int v = 0;
  const std::string_view s(text);
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

class StylesHandler : public XmlHandler {
 public:
  std::map<int, std::string> codes;
  std::vector<int> cell_formats;

  void start(const XmlName& name, const XmlAttributes& a) override {
    if (name.local == "numFmt") {
      const char* code = a.find({}, "formatCode");
      codes[number_of(a.find({}, "numFmtId"))] = code ? code : "";
    } else if (name.local == "cellXfs") {
      in_cell_xfs_ = true;
    } else if (name.local == "xf" && in_cell_xfs_) {
      cell_formats.push_back(number_of(a.find({}, "numFmtId")));
    }
  }
  void end(const XmlName& name) override {
    if (name.local == "cellXfs") in_cell_xfs_ = false;
  }

 private:
  bool in_cell_xfs_ = false;
};

}  // namespace

void XlsxStyles::read(const ZipArchive& archive, const std::string& part) {
  if (part.empty()) return;
  StylesHandler handler;
  parse_part(archive, part, handler);
  styles_.reserve(handler.cell_formats.size());
  for (const int id : handler.cell_formats) {
    const auto code = handler.codes.find(id);
    styles_.push_back(date_format(id, code == handler.codes.end() ? std::string_view() : code->second));
  }
}

}  // namespace zelmar
