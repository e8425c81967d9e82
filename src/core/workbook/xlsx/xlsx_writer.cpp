#include "core/workbook/xlsx/xlsx_writer.h"

#include <zip.h>

#include <memory>
#include <vector>

#include "core/base/error.h"
#include "core/workbook/csv/csv_writer.h"
#include "core/workbook/workbook_messages.h"

namespace zelmar {
namespace {

constexpr std::string_view kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

void append_escaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') out += c;  // XML holds no others
    }
  }
}

std::string sheet_xml(const Sheet& sheet) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\"";
  out += kMain;
  out += "\"><sheetData>";
  int row = 0;
  for (const Sheet::Entry& e : sheet.entries()) {
    if (static_cast<int>(e.row) != row) {
      if (row) out += "</row>";
      row = static_cast<int>(e.row);
      out += "<row r=\"" + std::to_string(row) + "\">";
    }
    const std::string ref = column_letter(e.column) + std::to_string(row);
    const CellValue cell = sheet.value_of(e);
    if (cell.holds_number()) {
      out += "<c r=\"" + ref + "\"><v>" + table_number(cell.as_number()) + "</v></c>";
    } else if (cell.holds_text()) {
      out += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">";
      append_escaped(out, cell.as_text());
      out += "</t></is></c>";
    }
  }
  if (row) out += "</row>";
  out += "</sheetData></worksheet>";
  return out;
}

struct Zip {
  zip_source_t* buffer = nullptr;
  zip_t* archive = nullptr;
  ~Zip() {
    if (archive) zip_discard(archive);
    if (buffer) zip_source_free(buffer);
  }
};

/// Adds a part whose bytes `parts` keeps until the archive is closed.
void add_part(zip_t* archive, const std::string& name, std::string content, std::vector<std::unique_ptr<std::string>>& parts) {
  const std::string& held = *parts.emplace_back(std::make_unique<std::string>(std::move(content)));
  zip_source_t* source = zip_source_buffer(archive, held.data(), held.size(), 0);
  if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
    if (source) zip_source_free(source);
    throw Error("无法生成工作簿：" + std::string(zip_strerror(archive)));
  }
}

}  // namespace

std::string xlsx_bytes(std::span<const Sheet> sheets) {
  std::string types =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
  std::string workbook = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<workbook xmlns=\"" +
                         std::string(kMain) + "\" xmlns:r=\"" + std::string(kRelations) + "\"><sheets>";
  std::string rels =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    const std::string& name = sheets[i].name();
    if (name.empty() || name.find_first_of("[]:*?/\\") != std::string::npos)
      throw Error("工作表名“" + name + "”不能用于工作簿");
    types += "<Override PartName=\"/xl/worksheets/sheet" + n +
             ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    workbook += "<sheet name=\"";
    append_escaped(workbook, name);
    workbook += "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    rels += "<Relationship Id=\"rId" + n +
            "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
            "Target=\"worksheets/sheet" + n + ".xml\"/>";
  }
  types += "</Types>";
  workbook += "</sheets></workbook>";
  rels += "</Relationships>";
  const std::string root_rels =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
      "Target=\"xl/workbook.xml\"/></Relationships>";

  std::vector<std::unique_ptr<std::string>> parts;  // outlives the archive
  Zip zip;
  zip_error_t error;
  zip_error_init(&error);
  zip.buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (zip.buffer) zip.archive = zip_open_from_source(zip.buffer, ZIP_TRUNCATE, &error);
  if (!zip.archive) throw Error("无法生成工作簿：" + std::string(zip_error_strerror(&error)));
  zip_source_keep(zip.buffer);
  add_part(zip.archive, "[Content_Types].xml", types, parts);
  add_part(zip.archive, "_rels/.rels", root_rels, parts);
  add_part(zip.archive, "xl/workbook.xml", workbook, parts);
  add_part(zip.archive, "xl/_rels/workbook.xml.rels", rels, parts);
  for (std::size_t i = 0; i < sheets.size(); ++i)
    add_part(zip.archive, "xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", sheet_xml(sheets[i]), parts);
  if (zip_close(zip.archive) < 0) throw Error("无法生成工作簿：" + std::string(zip_strerror(zip.archive)));
  zip.archive = nullptr;
  std::string bytes;
  if (zip_source_open(zip.buffer) < 0) throw Error("无法生成工作簿");
  char chunk[65536];
  for (zip_int64_t n; (n = zip_source_read(zip.buffer, chunk, sizeof chunk)) > 0;) bytes.append(chunk, static_cast<std::size_t>(n));
  zip_source_close(zip.buffer);
  return bytes;
}

}  // namespace zelmar
