#include "core/workbook/isolation/cell_store.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/error.h"

namespace zelmar {
namespace {

constexpr std::string_view kMagic = "ZLCS";
constexpr std::uint16_t kVersion = 1;
constexpr std::uint8_t kWorkbook = 0;
constexpr std::uint8_t kFailure = 1;
constexpr std::size_t kCellHead = 4 + 2 + 1;

using Kind = CellValue::Kind;

class Writer {
 public:
  explicit Writer(std::size_t size) { out_.resize(size); }
  template <class T>
  void put(T v) {
    std::memcpy(out_.data() + at_, &v, sizeof v);
    at_ += sizeof v;
  }
  void put_text(std::string_view s) {
    put(static_cast<std::uint32_t>(s.size()));
    std::memcpy(out_.data() + at_, s.data(), s.size());
    at_ += s.size();
  }
  std::string done() && { return std::move(out_); }

 private:
  std::string out_;
  std::size_t at_ = 0;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}
  template <class T>
  T get() {
    need(sizeof(T));
    T v;
    std::memcpy(&v, rest_.data(), sizeof v);
    rest_.remove_prefix(sizeof v);
    return v;
  }
  std::string_view get_text() {
    const auto length = get<std::uint32_t>();
    need(length);
    const std::string_view s = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return s;
  }
  std::size_t left() const { return rest_.size(); }
  void need(std::size_t n) const {
    if (rest_.size() < n) throw MalformedCellStore("cell store cut short");
  }

 private:
  std::string_view rest_;
};

std::size_t value_size(const Sheet::Entry& e) {
  switch (e.kind) {
    case Kind::Number: return sizeof(double);
    case Kind::Boolean: return 1;
    case Kind::NoResult: return 0;
    default: return 4 + e.text_length;
  }
}

void put_head(Writer& w, std::uint8_t status) {
  for (const char c : kMagic) w.put(c);
  w.put(kVersion);
  w.put(status);
}

constexpr std::size_t kHeadSize = 4 + 2 + 1;

bool known_kind(std::uint8_t k) {
  switch (static_cast<Kind>(k)) {
    case Kind::Number:
    case Kind::Text:
    case Kind::Date:
    case Kind::Boolean:
    case Kind::Error:
    case Kind::NoResult: return true;
    default: return false;
  }
}

Sheet decode_sheet(Reader& in) {
  SheetBuilder sheet{std::string(in.get_text())};
  const auto cells = in.get<std::uint32_t>();
  if (cells > in.left() / kCellHead) throw MalformedCellStore("more cells than bytes");
  sheet.reserve(cells);
  std::uint64_t last_place = 0;
  for (std::uint32_t i = 0; i < cells; ++i) {
    const auto row = in.get<std::uint32_t>();
    const auto column = in.get<std::uint16_t>();
    const auto kind = in.get<std::uint8_t>();
    if (row < 1 || row > kMaxSheetRows || column < 1 || column > kMaxSheetColumns)
      throw MalformedCellStore("cell outside a sheet");
    const std::uint64_t place = (std::uint64_t{row} << 16) | column;
    if (place <= last_place) throw MalformedCellStore("cells out of order");
    last_place = place;
    if (!known_kind(kind)) throw MalformedCellStore("unknown kind of cell");
    CellValue value;
    switch (static_cast<Kind>(kind)) {
      case Kind::Number: value = CellValue::number(in.get<double>()); break;
      case Kind::Boolean: {
        const auto b = in.get<std::uint8_t>();
        if (b > 1) throw MalformedCellStore("boolean neither 0 nor 1");
        value = CellValue::boolean(b != 0);
        break;
      }
      case Kind::NoResult: value = CellValue::no_result(); break;
      case Kind::Date: value = CellValue::date(in.get_text()); break;
      case Kind::Error: value = CellValue::error(in.get_text()); break;
      default: value = CellValue::text(in.get_text()); break;
    }
    sheet.add(static_cast<int>(row), column, value);
  }
  return std::move(sheet).finish();
}

}  // namespace

std::string encode_cell_store(const Workbook& workbook) {
  std::size_t size = kHeadSize + 4;
  for (int s = 1; s <= workbook.sheet_count(); ++s) {
    const Sheet& sheet = workbook.sheet(s);
    size += 4 + sheet.name().size() + 4 + sheet.cell_count() * kCellHead;
    for (const Sheet::Entry& e : sheet.entries()) size += value_size(e);
  }
  Writer w(size);
  put_head(w, kWorkbook);
  w.put(static_cast<std::uint32_t>(workbook.sheet_count()));
  for (int s = 1; s <= workbook.sheet_count(); ++s) {
    const Sheet& sheet = workbook.sheet(s);
    w.put_text(sheet.name());
    w.put(static_cast<std::uint32_t>(sheet.cell_count()));
    for (const Sheet::Entry& e : sheet.entries()) {
      w.put(e.row);
      w.put(e.column);
      w.put(static_cast<std::uint8_t>(e.kind));
      switch (e.kind) {
        case Kind::Number: w.put(e.number); break;
        case Kind::Boolean: w.put(static_cast<std::uint8_t>(e.number != 0)); break;
        case Kind::NoResult: break;
        default: w.put_text(sheet.value_of(e).as_text()); break;
      }
    }
  }
  return std::move(w).done();
}

std::string encode_cell_store_failure(std::string_view message) {
  Writer w(kHeadSize + 4 + message.size());
  put_head(w, kFailure);
  w.put_text(message);
  return std::move(w).done();
}

Workbook decode_cell_store(std::string_view bytes, std::string name) {
  Reader in(bytes);
  in.need(kHeadSize);
  if (bytes.substr(0, kMagic.size()) != kMagic) throw MalformedCellStore("not a cell store");
  for (std::size_t i = 0; i < kMagic.size(); ++i) in.get<char>();
  if (in.get<std::uint16_t>() != kVersion) throw MalformedCellStore("another version of the cell store");
  const auto status = in.get<std::uint8_t>();
  if (status == kFailure) {
    const std::string_view message = in.get_text();
    if (in.left() != 0) throw MalformedCellStore("bytes after the end");
    throw Error(std::string(message));
  }
  if (status != kWorkbook) throw MalformedCellStore("unknown status");
  const auto count = in.get<std::uint32_t>();
  if (count > in.left() / 8) throw MalformedCellStore("more sheets than bytes");
  std::vector<Sheet> sheets;
  sheets.reserve(count);
  for (std::uint32_t s = 0; s < count; ++s) sheets.push_back(decode_sheet(in));
  if (in.left() != 0) throw MalformedCellStore("bytes after the end");
  return Workbook(std::move(name), std::move(sheets));
}

}  // namespace zelmar
