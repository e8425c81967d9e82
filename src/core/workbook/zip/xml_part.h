#pragma once

#include <string_view>

#include "core/workbook/zip/xml_handler.h"
#include "core/workbook/zip/zip_archive.h"

namespace zelmar {

/// Streams entry `name` of `archive` through `handler`, inflating and parsing it chunk by
/// chunk; false when the archive has no such entry. What the archive or the parser refuses
/// comes out as ZipArchive::Failure naming the part.
bool parse_part(const ZipArchive& archive, std::string_view name, XmlHandler& handler);

}  // namespace zelmar
