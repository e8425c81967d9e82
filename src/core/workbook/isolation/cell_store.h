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
///       u32 name length, the name (UTF-8), u32 cells, then per cell in row and column order
///       u32 row  u16 column  u8 kind  and its value: f64 for a number, u8 0 or 1 for a
///       boolean, u32 length and UTF-8 bytes for a text, a date or an error, nothing for a
///       formula without its result
///   status 1, a failure:   u32 length, the message (UTF-8)
///
/// and nothing after that.
std::string encode_cell_store(const Workbook& workbook);
std::string encode_cell_store_failure(std::string_view message);

/// A store that is not as above: cut short, a count larger than the bytes that follow, a cell
/// outside a sheet or out of order, an unknown kind, bytes left over.
class MalformedCellStore : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The workbook in `bytes`, named `name`. Throws Error with the message of a failure store and
/// MalformedCellStore for a malformed one. Every count and length is checked against the bytes
/// that are there before anything is allocated for it.
Workbook decode_cell_store(std::string_view bytes, std::string name);

}  // namespace zelmar
