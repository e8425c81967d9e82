#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/workbook/workbook.h"

namespace zelmar {

/// The bytes a reader process sends back: the cells a workbook holds, or the message its reader
/// failed with. Version 1, in the machine's own byte order (both ends are the same program):
///
///   "ZLCS"  u16 version  u8 status
///   status 0, a workbook:  u32 sheets, then per sheet
///       u32 name length, the name (UTF-8), u32 cells, u64 text bytes, the texts (UTF-8), then
///       16 bytes per cell in row and column order:
///       u32 row  u16 column  u8 kind  u8 0  u64 value
///       the value: a number's f64, a boolean's 0 or 1, 0 for a formula without its result,
///       and for a text, a date or an error u32 offset and u32 length in the sheet's texts
///   status 1, a failure:   u32 length, the message (UTF-8)
///
/// and nothing after that. Fixed-size cells let the whole of a sheet be checked and taken over
/// in one pass.
std::string encode_cell_store(const Workbook& workbook);
/// The same in place: cell_store_size bytes at `out`.
std::size_t cell_store_size(const Workbook& workbook);
void encode_cell_store(const Workbook& workbook, char* out);
std::string encode_cell_store_failure(std::string_view message);

/// A store that is not as above: cut short, a count larger than the bytes that follow, a cell
/// outside a sheet or out of order, an unknown kind, a text outside the texts, bytes left over.
class MalformedCellStore : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The workbook in `bytes`, named `name`. Throws Error with the message of a failure store and
/// MalformedCellStore for a malformed one. Every count and length is checked against the bytes
/// that are there before anything is allocated for it.
Workbook decode_cell_store(std::string_view bytes, std::string name);

}  // namespace zelmar
