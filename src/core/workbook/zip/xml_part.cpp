#include "core/workbook/zip/xml_part.h"

#include <string>

#include "core/workbook/zip/xml_stream.h"

namespace zelmar {

bool parse_part(const ZipArchive& archive, std::string_view name, XmlHandler& handler) {
  XmlStream stream(handler);
  try {
    if (!archive.read(name, [&](std::string_view chunk) { stream.feed(chunk); })) return false;
    stream.feed({}, true);
  } catch (const XmlStream::Failure& f) {
    throw ZipArchive::Failure{"部件 " + std::string(name) + " " + f.reason};
  }
  return true;
}

}  // namespace zelmar
