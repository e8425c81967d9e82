#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/workbook/workbook.h"

namespace zelmar {

/// The bytes a reader process sends back: the cells a workbook holds, or the message its reader
/// failed with. Version 2, in the machine's own byte order (both ends are the same program):
///
///   "ZLCS"  u16 version  u8 status  u8 0
///   status 0, a workbook:  u32 sheets  u32 0, then per sheet, at a multiple of 8 bytes from
///       the start:  u32 cells  u32 name length  u64 text bytes, then
///       16 bytes per cell in row and column order:
///       u32 row  u16 column  u8 kind  u8 0  u64 value
///       the value: a number's f64, a boolean's 0 or 1, 0 for a formula without its result,
///       and for a text, a date or an error u32 offset and u32 length in the sheet's texts;
///       then the name (UTF-8), the texts (UTF-8) and zero bytes up to a multiple of 8
///   status 1, a failure:   u32 length, the message (UTF-8)
///
/// and nothing after that. The cells are laid out as a Sheet holds them, 8-byte aligned, so a
/// store received whole is checked in one pass and its cells and texts taken over where they lie.
std::string encode_cell_store(const Workbook& workbook);
/// The same as pieces to be written one after another: views of the workbook's own cells and
/// texts, and of `heads`, which the call fills with the small parts between them.
std::vector<std::string_view> cell_store_pieces(const Workbook& workbook, std::string& heads);
std::size_t cell_store_size(const Workbook& workbook);
std::string encode_cell_store_failure(std::string_view message);

/// A store that is not as above: cut short, a count larger than the bytes that follow, a cell
/// outside a sheet or out of order, an unknown kind, a text outside the texts, bytes left over.
class MalformedCellStore : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The workbook in `bytes`, named `name`. Throws Error with the message of a failure store and
/// MalformedCellStore for a malformed one. Every count and length is checked against the bytes
/// that are there before anything is allocated for it, and every byte of every cell.
Workbook decode_cell_store(std::string_view bytes, std::string name);
/// The same, its sheets keeping their cells and texts in `bytes`, which `memory` holds and
/// nothing changes any more (when `bytes` is not 8-byte aligned, they are copied first).
Workbook decode_cell_store(std::string_view bytes, std::shared_ptr<const void> memory, std::string name);

}  // namespace zelmar
