#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/platform/process.h"
#include "core/workbook/workbook.h"

namespace zelmar {

/// What a reader process may use for a workbook of `file_size` bytes:
///   memory (address space)  1 GiB + 16 × the file's size, at most 8 GiB
///   wall time               15 s + 1 s per MB of the file
///   processor time          twice the wall time (the .xlsx and .ods readers parse sheets on
///                           threads side by side)
///   its output              the same as its memory
/// A real drilling workbook of a few MB is read in well under a second in a few hundred MB;
/// a file that needs more is damaged or built to exhaust the machine.
platform::ProcessLimits workbook_reader_limits(std::uint64_t file_size);

/// Reads the drilling workbook at `path` as read_workbook does, but in a reader process: this
/// program started again in its reader mode (see workbook_reader_mode), under the limits of
/// workbook_reader_limits. The workbook comes back as the cell store (cell_store.h). A path
/// that is no regular file is refused before anything is started; a reader that fails cleanly
/// gives its own Error; one that crashes, runs out of memory or time, or sends a malformed
/// store gives Error "无法读取钻孔工作簿 PATH：文件已损坏或格式异常" (memory and time each
/// in their own words). Every command, the check and the listing of cells read this way.
Workbook load_workbook(const std::filesystem::path& path);
/// The same under other limits (tests).
Workbook load_workbook(const std::filesystem::path& path, const platform::ProcessLimits& limits);

/// A table of a drillhole database in the same way and under the same limits, as
/// read_table_file reads it: a table file by its name (fields split by `separator` when one is
/// given), any other file as a workbook.
Workbook load_table_file(const std::filesystem::path& path, std::optional<char> separator = std::nullopt);

/// The executable started as the reader: by default the running program itself. A program or
/// test whose own executable has no reader mode names one that has.
void set_workbook_reader(std::filesystem::path program);

/// The first argument of the reader mode.
inline constexpr std::string_view kReaderModeArgument = "--zelmar-read-workbook";
/// The same for a database table (load_table_file).
inline constexpr std::string_view kTableReaderModeArgument = "--zelmar-read-table";

/// The reader mode, which every program that loads workbooks checks first thing in `main`,
/// before anything else is set up:
///   if (const auto code = zelmar::workbook_reader_mode(argc, argv)) return *code;
/// With the arguments `--zelmar-read-workbook HEX` (the path in UTF-8, as hexadecimal digits
/// so that no code page touches it), reads that workbook with read_workbook, writes its cell
/// store to the standard output and gives the exit code; `--zelmar-read-table HEX [SEPARATOR]`
/// (the separator as hexadecimal digits too) the same with read_table_file; otherwise nothing.
std::optional<int> workbook_reader_mode(int argc, char** argv);

}  // namespace zelmar
