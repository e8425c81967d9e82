#include "core/workbook/xls/workbook_globals.h"

#include <map>

#include "core/workbook/xls/biff_records.h"
#include "core/workbook/xls/continued_reader.h"
#include "core/workbook/xls/xls_failure.h"
#include "core/workbook/xls/xls_reasons.h"

namespace zelmar {
namespace {

// The XF and number-format entries a workbook may have; those beyond read as plain numbers.
constexpr std::size_t kMaxXf = 8192;
constexpr std::size_t kMaxFormats = 2048;

void read_shared_strings(BiffRecords& records, const BiffRecord& sst, std::vector<std::string>& strings) {
  std::vector<std::string_view> fragments = records.with_continues(sst);
  std::size_t bytes = 0;
  for (const auto f : fragments) bytes += f.size();
  ContinuedReader in(std::move(fragments), "共享字符串表");
  in.u32();
  const std::uint32_t count = in.u32();
  // each string takes at least three bytes, whatever the count claims
  strings.reserve(std::min<std::size_t>(count, bytes / 3));
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string s;
    in.string(s);
    strings.push_back(std::move(s));
  }
}

}  // namespace

WorkbookGlobals read_globals(std::string_view stream) {
  WorkbookGlobals g;
  BiffRecords records(stream, 0);
  const auto bof = records.next();
  // the BOF records of Excel 2.1, 3.0 and 4.0 have their own ids
  if (bof && (bof->type == 0x0009 || bof->type == 0x0209 || bof->type == 0x0409)) throw XlsFailure(kBiff4);
  if (!bof || bof->type != biff::kBof || bof->data.size() < 4) throw XlsFailure(kNotXls);
  const std::uint16_t version = biff::u16(bof->data.data());
  if (version == 0x0500) throw XlsFailure(kBiff5);
  if (version != 0x0600 || biff::u16(bof->data.data() + 2) != 0x0005) throw XlsFailure(kNotXls);

  std::vector<std::uint16_t> xf_formats;
  std::map<std::uint16_t, std::optional<DateFormat>> formats;  // by id, those the workbook codes
  while (const auto r = records.next()) {
    const std::string_view d = r->data;
    switch (r->type) {
      case biff::kEof: goto done;
      case biff::kFilePass: throw XlsFailure(kPassword);
      case biff::kDateMode:
        if (d.size() >= 2) g.date1904 = biff::u16(d.data()) != 0;
        break;
      case biff::kXf:
        if (d.size() >= 4 && xf_formats.size() < kMaxXf) xf_formats.push_back(biff::u16(d.data() + 2));
        break;
      case biff::kFormat: {
        if (d.size() < 2) break;
        std::string code;
        try {
          ContinuedReader({d.substr(2)}, "数字格式记录").string(code);
        } catch (const XlsFailure&) {
          break;  // a damaged number format: its cells read as plain numbers
        }
        // the first date format of an id counts, as FreeXL has always read them
        const std::uint16_t id = biff::u16(d.data());
        auto style = date_format(id, code);
        if (const auto it = formats.find(id); it != formats.end()) {
          if (!it->second) it->second = std::move(style);
        } else if (formats.size() < kMaxFormats) {
          formats.emplace(id, std::move(style));
        }
        break;
      }
      case biff::kBoundSheet: {
        if (d.size() < 8) throw_damaged(Damage::Cut, "工作表目录记录不完整");
        WorkbookGlobals::SheetPlace place{{}, biff::u32(d.data())};
        ContinuedReader({d.substr(6)}, "工作表名称").string(place.name, true);
        if (static_cast<std::uint8_t>(d[5]) == 0) g.worksheets.push_back(std::move(place));
        break;
      }
      case biff::kSst: read_shared_strings(records, *r, g.strings); break;
      default: break;
    }
  }
  throw_damaged(Damage::Cut, "工作簿流在工作簿全局部分中途结束");
done:
  g.xf_styles.reserve(xf_formats.size());
  for (const std::uint16_t id : xf_formats) {
    // a code the workbook gives an id decides, but for the built-in dates every Excel has
    const auto found = formats.find(id);
    g.xf_styles.push_back(found != formats.end() ? found->second : date_format(id, {}));
  }
  return g;
}

}  // namespace zelmar
