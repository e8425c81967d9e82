#include "core/workbook/isolation/load_workbook.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "core/base/path_text.h"
#include "core/base/error.h"
#include "core/platform/input_file.h"
#include "core/workbook/isolation/cell_store.h"
#include "core/workbook/read_workbook.h"
#include "core/workbook/workbook_messages.h"

namespace zelmar {
namespace fs = std::filesystem;
namespace {

constexpr int kStoreWritten = 0;
constexpr int kOutOfMemory = 3;
constexpr int kUnexpected = 4;
constexpr int kNotStarted = 127;  // exec failed in the child
constexpr std::uint64_t kMiB = 1024 * 1024;

fs::path& reader_program() {
  static fs::path program;
  return program;
}

std::string to_hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

std::optional<std::string> from_hex(std::string_view hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes += static_cast<char>(hi * 16 + lo);
  }
  return bytes;
}

/// Why a workbook the reader could not finish cannot be read.
constexpr std::string_view kDamaged = "文件已损坏或格式异常";

std::string unreadable(const std::string& shown, std::string_view why) {
  return "无法读取钻孔工作簿 " + shown + "：" + std::string(why);
}

Workbook load_in_reader(const fs::path& path, const platform::ProcessLimits& limits, std::string_view mode,
                        std::optional<char> separator = std::nullopt);

std::string seconds_text(std::chrono::milliseconds t) { return std::to_string((t.count() + 999) / 1000); }

/// The message of a reader that did not hand back a store.
std::string failure_of(const platform::ProcessResult& r, const platform::ProcessLimits& limits,
                       const std::string& shown) {
  switch (r.end) {
    case platform::ProcessEnd::WallTime:
      return unreadable(shown, "读取超过 " + seconds_text(limits.wall_time) + " 秒仍未完成，" + std::string(kDamaged));
    case platform::ProcessEnd::CpuTime:
      return unreadable(shown, "读取用尽了 " + seconds_text(limits.cpu_time) + " 秒的处理器时间，" + std::string(kDamaged));
    case platform::ProcessEnd::NotStarted:
      return unreadable(shown, "无法启动读取工作簿的进程（" + r.failure + "）");
    case platform::ProcessEnd::Exited:
      if (r.code == kOutOfMemory)
        return unreadable(shown, "读取所需的内存超过了 " + std::to_string(limits.address_space / kMiB) + " MB，" +
                                     std::string(kDamaged));
      if (r.code == kNotStarted) return unreadable(shown, "无法启动读取工作簿的进程");
      break;
    default: break;
  }
  return unreadable(shown, kDamaged);
}

}  // namespace

platform::ProcessLimits workbook_reader_limits(std::uint64_t file_size) {
  platform::ProcessLimits limits;
  const std::uint64_t mib = file_size / kMiB + 1;
  limits.address_space = std::min<std::uint64_t>(1024 * kMiB + 16 * file_size, 8192 * kMiB);
  limits.wall_time = std::chrono::milliseconds(15'000 + 1'000 * std::min<std::uint64_t>(mib, 3600));
  limits.cpu_time = 2 * limits.wall_time;
  limits.output_limit = static_cast<std::size_t>(limits.address_space);
  return limits;
}

void set_workbook_reader(fs::path program) { reader_program() = std::move(program); }

Workbook load_workbook(const fs::path& path) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  return load_workbook(path, workbook_reader_limits(ec ? 0 : size));
}

Workbook load_table_file(const fs::path& path, std::optional<char> separator) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  return load_in_reader(path, workbook_reader_limits(ec ? 0 : size), kTableReaderModeArgument, separator);
}

Workbook load_workbook(const fs::path& path, const platform::ProcessLimits& limits) {
  return load_in_reader(path, limits, kReaderModeArgument);
}

namespace {

Workbook load_in_reader(const fs::path& path, const platform::ProcessLimits& limits, std::string_view mode,
                        std::optional<char> separator) {
  const std::string shown = path_utf8(path);
  if (const std::string why = platform::regular_file_refusal(path, "工作簿"); !why.empty()) throw Error(open_failure_message(shown, why));
  const fs::path program = reader_program().empty() ? platform::current_executable() : reader_program();
  // the reader starts in this process's folder: the path goes as it was given
  std::vector<std::string> args{std::string(mode), to_hex(shown)};
  if (separator) args.push_back(to_hex(std::string(1, *separator)));
  const platform::ProcessResult r = platform::run_limited(program, args, limits);
  if (r.end != platform::ProcessEnd::Exited || r.code != kStoreWritten) throw Error(failure_of(r, limits, shown));
  try {
    return decode_cell_store(r.output, r.output_memory, shown);
  } catch (const MalformedCellStore&) {
    throw Error(unreadable(shown, kDamaged));
  }
}

}  // namespace

std::optional<int> workbook_reader_mode(int argc, char** argv) {
  if (argc < 2 || (argv[1] != kReaderModeArgument && argv[1] != kTableReaderModeArgument)) return std::nullopt;
  const bool table = argv[1] == kTableReaderModeArgument;
  const std::optional<std::string> path = argc == 3 || (table && argc == 4) ? from_hex(argv[2]) : std::nullopt;
  const std::optional<std::string> separator = argc == 4 ? from_hex(argv[3]) : std::nullopt;
  if (!path || (argc == 4 && (!separator || separator->size() != 1))) return kUnexpected;
  try {
    try {
      const fs::path file = utf8_path(*path);
      const Workbook workbook =
          table ? read_table_file(file, *path, separator ? std::optional(separator->front()) : std::nullopt) : read_workbook(file);
      std::string heads;
      if (!platform::write_standard_output(cell_store_pieces(workbook, heads))) return kUnexpected;
      std::_Exit(kStoreWritten);  // the workbook's memory goes with the process: no destructors
    } catch (const Error& e) {
      const std::string store = encode_cell_store_failure(e.what());
      const std::string_view piece = store;
      if (!platform::write_standard_output({&piece, 1})) return kUnexpected;
    }
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  } catch (...) {
    return kUnexpected;
  }
  return kStoreWritten;
}

}  // namespace zelmar
