#include "core/workbook/isolation/cell_store.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/base/error.h"

namespace zelmar {
namespace {

constexpr std::string_view kMagic = "ZLCS";
constexpr std::uint16_t kVersion = 2;
constexpr std::uint8_t kWorkbook = 0;
constexpr std::uint8_t kFailure = 1;
constexpr std::size_t kHeadSize = 4 + 2 + 1 + 1;
constexpr std::size_t kSheetHeadSize = 4 + 4 + 8;
constexpr std::size_t kCellSize = sizeof(Sheet::Entry);
constexpr char kZeros[8] = {};

using Kind = CellValue::Kind;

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
  void put_head(std::uint8_t status) {
    put_bytes(kMagic);
    put(kVersion);
    put(status);
    put(std::uint8_t{0});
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

[[noreturn]] void malformed(const char* why) { throw MalformedCellStore(why); }

std::size_t padding(std::uint64_t bytes) { return static_cast<std::size_t>((8 - bytes % 8) % 8); }

bool all_zero(std::string_view bytes) {
  for (const char c : bytes)
    if (c != 0) return false;
  return true;
}

/// What is wrong with a cell the quick check below refused.
[[noreturn]] void refuse_cell(const Sheet::Entry& c, std::uint64_t last_place, std::uint64_t text_size) {
  if (c.row < 1 || c.row > kMaxSheetRows || c.column < 1 || c.column > kMaxSheetColumns)
    malformed("cell outside a sheet");
  if (((std::uint64_t{c.row} << 16) | c.column) <= last_place) malformed("cells out of order");
  if (c.filler != 0) malformed("unknown kind of cell");
  switch (c.kind) {
    case Kind::Boolean: malformed("boolean neither 0 nor 1");
    case Kind::NoResult: malformed("a value for a formula without its result");
    case Kind::Text:
    case Kind::Date:
    case Kind::Error:
      if ((c.value & 0xFFFFFFFFu) + (c.value >> 32) > text_size) malformed("text outside the texts");
      break;
    default: break;
  }
  malformed("unknown kind of cell");
}

/// What a cell's value may be, by its kind: at most `most` (a text's offset and length
/// looked at apart), and whether the kind is one a store holds at all.
struct KindRule {
  std::uint64_t most = 0;
  bool known = false;
  bool text = false;
};

constexpr std::array<KindRule, 256> kKindRules = [] {
  std::array<KindRule, 256> rules{};
  rules[static_cast<std::uint8_t>(Kind::Number)] = {~0ull, true, false};
  rules[static_cast<std::uint8_t>(Kind::Boolean)] = {1, true, false};
  rules[static_cast<std::uint8_t>(Kind::NoResult)] = {0, true, false};
  for (const Kind k : {Kind::Text, Kind::Date, Kind::Error}) rules[static_cast<std::uint8_t>(k)] = {~0ull, true, true};
  return rules;
}();

/// Checks every cell of a sheet as the reader sent it: each inside a sheet, after the one
/// before, of a kind there is, its filler 0, with a value that kind can have. Without a branch
/// on the kind, which varies from cell to cell; a refused cell is looked at again for why.
void check_cells(std::span<const Sheet::Entry> cells, std::uint64_t text_size) {
  std::uint64_t last_place = 0;
  for (const Sheet::Entry& c : cells) {
    const std::uint64_t place = (std::uint64_t{c.row} << 16) | c.column;
    const KindRule& rule = kKindRules[static_cast<std::uint8_t>(c.kind)];
    const std::uint64_t text_end = (c.value & 0xFFFFFFFFu) + (c.value >> 32);
    const bool bad = (c.row - 1u >= static_cast<std::uint32_t>(kMaxSheetRows)) |
                     (c.column - 1u >= static_cast<unsigned>(kMaxSheetColumns)) | (place <= last_place) |
                     (c.filler != 0) | !rule.known | (c.value > rule.most) | (rule.text & (text_end > text_size));
    if (bad) refuse_cell(c, last_place, text_size);
    last_place = place;
  }
}

Sheet decode_sheet(Reader& in, const std::shared_ptr<const void>& memory) {
  const auto count = in.get<std::uint32_t>();
  const auto name_size = in.get<std::uint32_t>();
  const auto text_size = in.get<std::uint64_t>();
  const std::string_view cells = in.take(std::uint64_t{count} * kCellSize);
  const std::string_view name = in.take(name_size);
  const std::string_view texts = in.take(text_size);
  if (!all_zero(in.take(padding(std::uint64_t{name_size} + text_size)))) malformed("padding that is not zero");
  // 8-byte aligned: the store starts so, and everything before the cells fills whole 8 bytes
  const std::span<const Sheet::Entry> entries(reinterpret_cast<const Sheet::Entry*>(cells.data()), count);
  check_cells(entries, text_size);
  return Sheet(std::string(name), entries, texts, memory);
}

/// The sheets a store carries: the numbered ones, then the hole sheet, which the Workbook that
/// receives them takes out again by its name.
std::vector<const Sheet*> stored_sheets(const Workbook& workbook) {
  std::vector<const Sheet*> sheets;
  for (int s = 1; s <= workbook.sheet_count(); ++s) sheets.push_back(&workbook.sheet(s));
  if (workbook.hole_sheet()) sheets.push_back(workbook.hole_sheet());
  return sheets;
}

std::string_view bytes_of(std::span<const Sheet::Entry> cells) {
  return {reinterpret_cast<const char*>(cells.data()), cells.size_bytes()};
}

}  // namespace

std::vector<std::string_view> cell_store_pieces(const Workbook& workbook, std::string& heads) {
  const std::vector<const Sheet*> sheets = stored_sheets(workbook);
  heads.assign(kHeadSize + 8 + kSheetHeadSize * sheets.size(), '\0');
  Writer w(heads.data());
  w.put_head(kWorkbook);
  w.put(static_cast<std::uint32_t>(sheets.size()));
  w.put(std::uint32_t{workbook.hole_sheet() ? 1u : 0u});  // 1: the last sheet is the hole sheet
  std::vector<std::string_view> pieces{std::string_view(heads.data(), kHeadSize + 8)};
  const char* head = heads.data() + kHeadSize + 8;
  for (const Sheet* sheet : sheets) {
    if (sheet->cell_count() > 0xFFFFFFFFu || sheet->name().size() > 0xFFFFFFFFu)
      throw std::length_error("sheet too large for a cell store");
    w.put(static_cast<std::uint32_t>(sheet->cell_count()));
    w.put(static_cast<std::uint32_t>(sheet->name().size()));
    w.put(std::uint64_t{sheet->texts().size()});
    pieces.emplace_back(head, kSheetHeadSize);
    head += kSheetHeadSize;
    pieces.push_back(bytes_of(sheet->entries()));
    pieces.push_back(sheet->name());
    pieces.push_back(sheet->texts());
    pieces.emplace_back(kZeros, padding(sheet->name().size() + sheet->texts().size()));
  }
  return pieces;
}

std::size_t cell_store_size(const Workbook& workbook) {
  std::size_t size = kHeadSize + 8;
  for (const Sheet* sheet : stored_sheets(workbook)) {
    const std::size_t tail = sheet->name().size() + sheet->texts().size();
    size += kSheetHeadSize + sheet->cell_count() * kCellSize + tail + padding(tail);
  }
  return size;
}

std::string encode_cell_store(const Workbook& workbook) {
  std::string heads;
  const std::vector<std::string_view> pieces = cell_store_pieces(workbook, heads);
  std::string out;
  out.reserve(cell_store_size(workbook));
  for (const std::string_view piece : pieces) out.append(piece);
  return out;
}

std::string encode_cell_store_failure(std::string_view message) {
  std::string out(kHeadSize + 4 + message.size(), '\0');
  Writer w(out.data());
  w.put_head(kFailure);
  w.put(static_cast<std::uint32_t>(message.size()));
  w.put_bytes(message);
  return out;
}

Workbook decode_cell_store(std::string_view bytes, std::string name) {
  void* copy = std::malloc(bytes.size() ? bytes.size() : 1);  // aligned for any cell
  if (!copy) throw std::bad_alloc();
  const std::shared_ptr<const void> memory(copy, std::free);
  if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
  return decode_cell_store(std::string_view(static_cast<const char*>(copy), bytes.size()), memory, std::move(name));
}

Workbook decode_cell_store(std::string_view bytes, std::shared_ptr<const void> memory, std::string name) {
  if (reinterpret_cast<std::uintptr_t>(bytes.data()) % alignof(Sheet::Entry) != 0)
    return decode_cell_store(bytes, std::move(name));
  Reader in(bytes);
  if (in.take(kMagic.size()) != kMagic) malformed("not a cell store");
  if (in.get<std::uint16_t>() != kVersion) malformed("another version of the cell store");
  const auto status = in.get<std::uint8_t>();
  if (in.get<std::uint8_t>() != 0) malformed("a head that is not zero where it should be");
  if (status == kFailure) {
    const std::string_view message = in.get_text();
    if (in.left() != 0) malformed("bytes after the end");
    throw Error(std::string(message));
  }
  if (status != kWorkbook) malformed("unknown status");
  const auto count = in.get<std::uint32_t>();
  // which sheet is the hole sheet is said, not found by name again: a second sheet of its name
  // stays a numbered one
  const auto has_hole_sheet = in.get<std::uint32_t>();
  if (has_hole_sheet > 1 || (has_hole_sheet == 1 && count == 0)) malformed("a hole sheet that is not there");
  if (count > in.left() / kSheetHeadSize) malformed("more sheets than bytes");
  std::vector<Sheet> sheets;
  sheets.reserve(count);
  for (std::uint32_t s = 0; s < count; ++s) sheets.push_back(decode_sheet(in, memory));
  if (in.left() != 0) malformed("bytes after the end");
  std::optional<Sheet> hole_sheet;
  if (has_hole_sheet) {
    hole_sheet = std::move(sheets.back());
    sheets.pop_back();
  }
  return Workbook(std::move(name), std::move(sheets), std::move(hole_sheet));
}

}  // namespace zelmar
