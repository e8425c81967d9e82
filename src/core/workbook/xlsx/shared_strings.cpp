#include "core/workbook/xlsx/shared_strings.h"

#include "core/workbook/xlsx/inline_text.h"
#include "core/workbook/zip/xml_part.h"

namespace zelmar {
namespace {

class SharedStringsHandler : public XmlHandler {
 public:
  explicit SharedStringsHandler(SharedStrings& strings) : strings_(strings) {}

  void start(const XmlName& name, const XmlAttributes& a) override {
    if (name.local == "si") {
      in_item_ = true;
      item_.clear();
    } else if (in_item_) {
      item_.start(name, a);
    }
  }
  void end(const XmlName& name) override {
    if (name.local == "si") {
      in_item_ = false;
      strings_.add(item_.value());
    } else if (in_item_) {
      item_.end(name);
    }
  }
  void text(std::string_view data) override {
    if (in_item_) item_.text(data);
  }

 private:
  SharedStrings& strings_;
  InlineText item_;
  bool in_item_ = false;
};

}  // namespace

void SharedStrings::read(const ZipArchive& archive, const std::string& part) {
  if (part.empty()) return;
  SharedStringsHandler handler(*this);
  parse_part(archive, part, handler);
}

}  // namespace zelmar
