/*
 * Builds test archives with libzip and supplies the XML around a one-sheet workbook, so that a
 * test writes only the part it is about. ZipMaker's add and add_generated only register entries;
 * their bytes are pulled through Generated::callback when close() writes the archive. Callers must
 * therefore call close(), since a ZipMaker destroyed without it writes nothing. write_xlsx and
 * write_ods run the whole sequence for one file.
 */
#pragma once

#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace zelmar::testing {

/// Writes a zip archive (libzip) for tests: entries given whole, or made on the fly so that a
/// huge entry never sits in memory.
class ZipMaker {
 public:
  explicit ZipMaker(const std::filesystem::path& path) {
    int code = 0;
    // libzip takes the path as UTF-8, whatever the platform's own encoding is. ZIP_TRUNCATE drops
    // the content of an archive already there.
    const std::u8string name = path.u8string();
    zip_ = zip_open(reinterpret_cast<const char*>(name.c_str()), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip_) throw std::runtime_error("zip_open failed");
  }
  // After a successful close() zip_ is null; otherwise the pending entries are thrown away and
  // their sources freed.
  ~ZipMaker() {
    if (zip_) zip_discard(zip_);
  }
  ZipMaker(const ZipMaker&) = delete;
  ZipMaker& operator=(const ZipMaker&) = delete;

  /// An entry with these bytes, deflated unless `stored`.
  ZipMaker& add(const std::string& name, const std::string& bytes, bool stored = false) {
    // libzip reads the source only in close(), when the caller's string may be gone, so the entry
    // needs its own copy. Generated owns it and deletes it on ZIP_SOURCE_FREE.
    auto* copy = new std::string(bytes);
    zip_source_t* src = zip_source_function(zip_, &Generated::callback, new Generated{[copy](std::uint64_t at, char* out, std::size_t n) {
      const std::size_t k = std::min<std::size_t>(n, copy->size() - at);
      copy->copy(out, k, at);
      return k;
    }, copy->size(), 0, copy});
    return put(name, src, stored);
  }

  /// An entry of `size` bytes; fill(at, out, n) writes the n bytes from offset `at`.
  ZipMaker& add_generated(const std::string& name, std::uint64_t size,
                          std::function<void(std::uint64_t at, char* out, std::size_t n)> fill) {
    zip_source_t* src = zip_source_function(zip_, &Generated::callback, new Generated{[fill](std::uint64_t at, char* out, std::size_t n) {
      fill(at, out, n);
      return n;
    }, size, 0, nullptr});
    return put(name, src, false);
  }

  void close() {
    // On failure zip_ stays set, so the message can be read from it and the destructor still
    // discards it.
    if (zip_close(zip_) != 0) throw std::runtime_error(zip_strerror(zip_));
    zip_ = nullptr;
  }

 private:
  struct Generated {
    std::function<std::size_t(std::uint64_t, char*, std::size_t)> fill;
    std::uint64_t size, at;
    // Null when the bytes are generated; deleting null does nothing.
    std::string* owned;

    static zip_int64_t callback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
      auto* g = static_cast<Generated*>(state);
      switch (cmd) {
        // Starting again from 0 lets the same source be opened and read more than once.
        case ZIP_SOURCE_OPEN: g->at = 0; return 0;
        case ZIP_SOURCE_READ: {
          // No more than the buffer takes or the entry has left. At the end n is 0, which tells
          // libzip that the data is over. A 64 MiB entry thus passes through one buffer at a time.
          const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(len, g->size - g->at));
          if (n) g->fill(g->at, static_cast<char*>(data), n);
          g->at += n;
          return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_CLOSE: return 0;
        case ZIP_SOURCE_STAT: {
          auto* st = static_cast<zip_stat_t*>(data);
          zip_stat_init(st);
          // The size is known ahead, so it is given to libzip, with its bit in valid marking the
          // field as filled in.
          st->size = g->size;
          st->valid |= ZIP_STAT_SIZE;
          return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR: return 2 * sizeof(int);
        case ZIP_SOURCE_FREE:
          // This is libzip's last call on a source; nothing may use g after it.
          delete g->owned;
          delete g;
          return 0;
        case ZIP_SOURCE_SUPPORTS:
          // Seeking is not listed, so libzip has to read this source front to back; -1 ends the
          // list.
          return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default: return -1;
      }
    }
  };

  ZipMaker& put(const std::string& name, zip_source_t* src, bool stored) {
    const zip_int64_t i = zip_file_add(zip_, name.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (i < 0) {
      // Once added, the source belongs to the archive; only when adding fails must it be freed
      // here, which also runs the ZIP_SOURCE_FREE case.
      zip_source_free(src);
      throw std::runtime_error("zip_file_add failed");
    }
    zip_set_file_compression(zip_, static_cast<zip_uint64_t>(i), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    return *this;
  }

  zip_t* zip_ = nullptr;
};

/// The parts every workbook needs around its sheets.
inline const char* kXlsxContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>)";

inline std::string xlsx_relationships(const std::string& entries) {
  return R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
         entries + "</Relationships>";
}

// The type is just the last segment of the relationship's type, such as worksheet or
// sharedStrings.
inline std::string xlsx_relationship(const std::string& id, const std::string& type, const std::string& target) {
  return R"(<Relationship Id=")" + id + R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)" +
         type + R"(" Target=")" + target + R"("/>)";
}

/// The parts of a workbook of one sheet but the sheet itself, xl/worksheets/sheet1.xml.
inline void add_xlsx_frame(ZipMaker& zip, const std::string& workbook_pr = "", const std::string& more_relationships = "") {
  zip.add("[Content_Types].xml", kXlsxContentTypes)
      .add("_rels/.rels", xlsx_relationships(xlsx_relationship("rId1", "officeDocument", "xl/workbook.xml")))
      .add("xl/_rels/workbook.xml.rels", xlsx_relationships(xlsx_relationship("rId1", "worksheet", "worksheets/sheet1.xml") + more_relationships))
      .add("xl/workbook.xml",
           R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)" +
               workbook_pr + R"(<sheets><sheet name="回次" sheetId="1" r:id="rId1"/></sheets></workbook>)");
}

/// A workbook of one sheet, `sheet` the XML of its part.
inline void write_xlsx(const std::filesystem::path& path, const std::string& sheet, bool stored = false) {
  ZipMaker zip(path);
  add_xlsx_frame(zip);
  zip.add("xl/worksheets/sheet1.xml", sheet, stored);
  zip.close();
}

inline const char* kSheetStart = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
inline const char* kSheetEnd = "</sheetData></worksheet>";

/// An OpenDocument spreadsheet whose content.xml body holds `tables`.
inline void write_ods(const std::filesystem::path& path, const std::string& tables) {
  ZipMaker zip(path);
  // The mimetype entry comes first and uncompressed, as OpenDocument asks, so that the type can be
  // read from the start of the file.
  zip.add("mimetype", "application/vnd.oasis.opendocument.spreadsheet", true)
      .add("content.xml",
           R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
           R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0">)"
           R"(<office:body><office:spreadsheet>)" + tables + "</office:spreadsheet></office:body></office:document-content>");
  zip.close();
}

}  // namespace zelmar::testing
