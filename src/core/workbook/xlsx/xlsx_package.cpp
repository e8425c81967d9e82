#include "core/workbook/xlsx/xlsx_package.h"

#include <map>
#include <string_view>

#include "core/workbook/zip/xml_part.h"

namespace zelmar {
namespace {

struct Relationship {
  std::string type;
  std::string target;  // the part's name in the archive
};

bool ends_with(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

/// The part a relationship of part `source` points at: "worksheets/sheet1.xml" from
/// "xl/workbook.xml" is "xl/worksheets/sheet1.xml"; "/xl/styles.xml" is absolute.
std::string resolve(std::string_view source, std::string_view target) {
  std::string base;
  if (!target.empty() && target.front() == '/') {
    target.remove_prefix(1);
  } else if (const auto slash = source.rfind('/'); slash != std::string_view::npos) {
    base = source.substr(0, slash + 1);
  }
  std::vector<std::string> parts;
  std::string joined = base + std::string(target);
  std::size_t start = 0;
  while (start <= joined.size()) {
    const auto end = std::min(joined.find('/', start), joined.size());
    const std::string seg = joined.substr(start, end - start);
    if (seg == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!seg.empty() && seg != ".") {
      parts.push_back(seg);
    }
    start = end + 1;
  }
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
  return out;
}

/// The relationships part of `source`: "xl/_rels/workbook.xml.rels" for "xl/workbook.xml".
std::string rels_part_of(std::string_view source) {
  const auto slash = source.rfind('/');
  const std::string dir(slash == std::string_view::npos ? "" : source.substr(0, slash + 1));
  const std::string file(slash == std::string_view::npos ? source : source.substr(slash + 1));
  return dir + "_rels/" + file + ".rels";
}

class RelationshipsHandler : public XmlHandler {
 public:
  explicit RelationshipsHandler(std::string source) : source_(std::move(source)) {}
  std::map<std::string, Relationship> by_id;
  std::vector<Relationship> in_order;

  void start(const XmlName& name, const XmlAttributes& a) override {
    if (name.local != "Relationship") return;
    const char* id = a.find({}, "Id");
    const char* type = a.find({}, "Type");
    const char* target = a.find({}, "Target");
    const char* mode = a.find({}, "TargetMode");
    if (!id || !type || !target || (mode && std::string_view(mode) == "External")) return;
    Relationship r{type, resolve(source_, target)};
    by_id.emplace(id, r);
    in_order.push_back(std::move(r));
  }
  void end(const XmlName&) override {}

 private:
  std::string source_;
};

class WorkbookHandler : public XmlHandler {
 public:
  struct Entry {
    std::string name, id;
  };
  std::vector<Entry> sheets;
  bool date1904 = false;

  void start(const XmlName& name, const XmlAttributes& a) override {
    if (name.local == "workbookPr") {
      const char* v = a.find({}, "date1904");
      date1904 = v && (std::string_view(v) == "1" || std::string_view(v) == "true");
    } else if (name.local == "sheet") {
      const char* sheet_name = a.find({}, "name");
      const char* id = a.find_local("id");  // r:id, whatever the prefix
      sheets.push_back({sheet_name ? sheet_name : "", id ? id : ""});
    }
  }
  void end(const XmlName&) override {}
};

}  // namespace

XlsxPackage XlsxPackage::read(const ZipArchive& archive) {
  std::string workbook_part = "xl/workbook.xml";
  RelationshipsHandler root("");
  if (parse_part(archive, "_rels/.rels", root))
    for (const auto& r : root.in_order)
      if (ends_with(r.type, "/officeDocument")) {
        workbook_part = r.target;
        break;
      }
  WorkbookHandler workbook;
  if (!parse_part(archive, workbook_part, workbook)) throw ZipArchive::Failure{"缺少工作簿部件 " + workbook_part};
  RelationshipsHandler rels(workbook_part);
  const std::string rels_part = rels_part_of(workbook_part);
  if (!parse_part(archive, rels_part, rels)) throw ZipArchive::Failure{"缺少部件 " + rels_part};

  XlsxPackage package;
  package.date1904 = workbook.date1904;
  for (const auto& r : rels.in_order) {
    if (ends_with(r.type, "/sharedStrings") && package.shared_strings.empty()) package.shared_strings = r.target;
    if (ends_with(r.type, "/styles") && package.styles.empty()) package.styles = r.target;
  }
  for (const auto& s : workbook.sheets) {
    // a sheet without a part (an empty r:id, as a macro module has), a chart sheet or a dialog
    // sheet holds no cells
    const auto it = rels.by_id.find(s.id);
    if (it == rels.by_id.end() || !ends_with(it->second.type, "/worksheet")) continue;
    package.sheets.push_back({s.name, it->second.target});
  }
  return package;
}

}  // namespace zelmar
