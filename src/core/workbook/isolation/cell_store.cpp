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
constexpr std::size_t kHeadSize = 4 + 2 + 1;
constexpr std::size_t kCellSize = 16;

using Kind = CellValue::Kind;

/// One cell as the store holds it.
struct Record {
  std::uint32_t row;
  std::uint16_t column;
  std::uint8_t kind;
  std::uint8_t filler;
  std::uint64_t value;
};
static_assert(sizeof(Record) == kCellSize);

/// Writes into room sized beforehand.
class Writer {
 public:
  explicit Writer(char* out) : at_(out) {}
  template <class T>
  void put(T v) {
    std::memcpy(at_, &v, sizeof v);
    at_ += sizeof v;
  }
  void put_bytes(std::string_view s) {
    std::memcpy(at_, s.data(), s.size());
    at_ += s.size();
  }
  /// Room for `n` bytes, written by the caller.
  char* skip(std::size_t n) {
    char* at = at_;
    at_ += n;
    return at;
  }
  void put_text(std::string_view s) {
    put(static_cast<std::uint32_t>(s.size()));
    put_bytes(s);
  }
  void put_head(std::uint8_t status) {
    put_bytes(kMagic);
    put(kVersion);
    put(status);
  }

 private:
  char* at_;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}
  template <class T>
  T get() {
    T v;
    std::memcpy(&v, take(sizeof v).data(), sizeof v);
    return v;
  }
  std::string_view take(std::uint64_t n) {
    if (rest_.size() < n) throw MalformedCellStore("cell store cut short");
    const std::string_view s = rest_.substr(0, static_cast<std::size_t>(n));
    rest_.remove_prefix(static_cast<std::size_t>(n));
    return s;
  }
  std::string_view get_text() { return take(get<std::uint32_t>()); }
  std::size_t left() const { return rest_.size(); }

 private:
  std::string_view rest_;
};

bool is_text(Kind k) { return k == Kind::Text || k == Kind::Date || k == Kind::Error; }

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

std::uint64_t text_bytes(const Sheet& sheet) {
  std::uint64_t n = 0;
  for (const Sheet::Entry& e : sheet.entries())
    if (is_text(e.kind)) n += e.text_length;
  return n;
}

[[noreturn]] void malformed(const char* why) { throw MalformedCellStore(why); }

Sheet decode_sheet(Reader& in) {
  SheetBuilder sheet{std::string(in.get_text())};
  const auto count = in.get<std::uint32_t>();
  const auto text_size = in.get<std::uint64_t>();
  const std::string_view texts = in.take(text_size);
  const std::string_view cells = in.take(std::uint64_t{count} * kCellSize);
  std::vector<Sheet::Entry> entries;
  entries.reserve(count);
  std::uint64_t last_place = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    Record c;
    std::memcpy(&c, cells.data() + std::size_t{i} * kCellSize, kCellSize);
    const std::uint32_t row = c.row;
    const std::uint16_t column = c.column;
    const std::uint8_t kind = c.kind;
    const std::uint64_t value = c.value;
    if (row < 1 || row > kMaxSheetRows || column < 1 || column > kMaxSheetColumns) malformed("cell outside a sheet");
    const std::uint64_t place = (std::uint64_t{row} << 16) | column;
    if (place <= last_place) malformed("cells out of order");
    last_place = place;
    if (!known_kind(kind) || c.filler != 0) malformed("unknown kind of cell");
    Sheet::Entry& e = entries.emplace_back();
    e.row = row;
    e.column = column;
    e.kind = static_cast<Kind>(kind);
    e.text_length = 0;
    switch (e.kind) {
      case Kind::Number: std::memcpy(&e.number, &value, 8); break;
      case Kind::Boolean:
        if (value > 1) malformed("boolean neither 0 nor 1");
        e.number = static_cast<double>(value);
        break;
      case Kind::NoResult:
        if (value != 0) malformed("a value for a formula without its result");
        e.number = 0;
        break;
      default: {
        const std::uint64_t offset = value & 0xFFFFFFFFu, length = value >> 32;
        if (offset + length > texts.size()) malformed("text outside the texts");
        e.text_offset = offset;
        e.text_length = static_cast<std::uint32_t>(length);
      }
    }
  }
  sheet.adopt(std::move(entries), std::string(texts));
  return std::move(sheet).finish();
}

/// The sheets a store carries: the numbered ones, then the hole sheet, which the Workbook that
/// receives them takes out again by its name.
std::vector<const Sheet*> stored_sheets(const Workbook& workbook) {
  std::vector<const Sheet*> sheets;
  for (int s = 1; s <= workbook.sheet_count(); ++s) sheets.push_back(&workbook.sheet(s));
  if (workbook.hole_sheet()) sheets.push_back(workbook.hole_sheet());
  return sheets;
}

}  // namespace

std::size_t cell_store_size(const Workbook& workbook) {
  std::size_t size = kHeadSize + 4;
  for (const Sheet* stored : stored_sheets(workbook)) {
    const Sheet& sheet = *stored;
    const std::uint64_t texts = text_bytes(sheet);
    if (texts > 0xFFFFFFFFu || sheet.cell_count() > 0xFFFFFFFFu) throw std::length_error("sheet too large for a cell store");
    size += 4 + sheet.name().size() + 4 + 8 + texts + sheet.cell_count() * kCellSize;
  }
  return size;
}

void encode_cell_store(const Workbook& workbook, char* out) {
  Writer w(out);
  w.put_head(kWorkbook);
  const std::vector<const Sheet*> sheets = stored_sheets(workbook);
  w.put(static_cast<std::uint32_t>(sheets.size()));
  for (const Sheet* stored : sheets) {
    const Sheet& sheet = *stored;
    w.put_text(sheet.name());
    w.put(static_cast<std::uint32_t>(sheet.cell_count()));
    w.put(text_bytes(sheet));
    for (const Sheet::Entry& e : sheet.entries())
      if (is_text(e.kind)) w.put_bytes(sheet.value_of(e).as_text());
    std::uint64_t offset = 0;
    char* at = w.skip(sheet.cell_count() * kCellSize);
    for (const Sheet::Entry& e : sheet.entries()) {
      Record r{e.row, e.column, static_cast<std::uint8_t>(e.kind), 0, 0};
      if (e.kind == Kind::Number) {
        std::memcpy(&r.value, &e.number, 8);
      } else if (e.kind == Kind::Boolean) {
        r.value = e.number != 0;
      } else if (is_text(e.kind)) {
        r.value = offset | (std::uint64_t{e.text_length} << 32);
        offset += e.text_length;
      }
      std::memcpy(at, &r, kCellSize);
      at += kCellSize;
    }
  }
}

std::string encode_cell_store(const Workbook& workbook) {
  std::string out(cell_store_size(workbook), '\0');
  encode_cell_store(workbook, out.data());
  return out;
}

std::string encode_cell_store_failure(std::string_view message) {
  std::string out(kHeadSize + 4 + message.size(), '\0');
  Writer w(out.data());
  w.put_head(kFailure);
  w.put_text(message);
  return out;
}

Workbook decode_cell_store(std::string_view bytes, std::string name) {
  Reader in(bytes);
  if (in.take(kMagic.size()) != kMagic) malformed("not a cell store");
  if (in.get<std::uint16_t>() != kVersion) malformed("another version of the cell store");
  const auto status = in.get<std::uint8_t>();
  if (status == kFailure) {
    const std::string_view message = in.get_text();
    if (in.left() != 0) malformed("bytes after the end");
    throw Error(std::string(message));
  }
  if (status != kWorkbook) malformed("unknown status");
  const auto count = in.get<std::uint32_t>();
  if (count > in.left() / 16) malformed("more sheets than bytes");
  std::vector<Sheet> sheets;
  sheets.reserve(count);
  for (std::uint32_t s = 0; s < count; ++s) sheets.push_back(decode_sheet(in));
  if (in.left() != 0) malformed("bytes after the end");
  return Workbook(std::move(name), std::move(sheets));
}

}  // namespace zelmar
