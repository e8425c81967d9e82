#include "core/base/error.h"
#include "core/workbook/ods/ods_content_handler.h"
#include "core/workbook/ods/ods_styles.h"
#include "core/workbook/workbook_messages.h"
#include "core/workbook/workbook_readers.h"
#include "core/workbook/zip/xml_part.h"
#include "core/workbook/zip/zip_archive.h"

namespace zelmar {
namespace {

/// Hands styles.xml to the style collector.
class StylesPartHandler : public XmlHandler {
 public:
  explicit StylesPartHandler(OdsStyles& styles) : styles_(styles) {}
  void start(const XmlName& name, const XmlAttributes& a) override { styles_.start(name, a); }
  void end(const XmlName& name) override { styles_.end(name); }
  void text(std::string_view data) override { styles_.text(data); }

 private:
  OdsStyles& styles_;
};

}  // namespace

Workbook read_ods(const WorkbookSource& source, const std::string& shown) {
  try {
    const ZipArchive archive(source);
    OdsStyles styles;
    StylesPartHandler styles_part(styles);
    parse_part(archive, "styles.xml", styles_part);
    OdsContentHandler content(styles);
    if (!parse_part(archive, "content.xml", content)) throw ZipArchive::Failure{"缺少部件 content.xml"};
    return Workbook(shown, std::move(content).take_sheets());
  } catch (const ZipArchive::Failure& f) {
    throw Error(open_failure_message(shown, f.reason));
  }
}

}  // namespace zelmar
