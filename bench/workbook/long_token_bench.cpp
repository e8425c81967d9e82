// Reading a workbook that holds one very long XML token (a comment, an attribute value or a
// processing instruction) against a floor built in the same run: the same workbook with the
// same bytes as plain character data between the rows, which every XML parser reads in one
// pass. Each workbook is a .xlsx of one sheet, made here in a temporary folder; the ratio of a
// token's time to its floor's stays the same at every size when the reading is linear, and
// grows with the size when it is not. Each time is the median of three runs.
//
//     long_token_bench [MIB ...]   (4 16 64 when none is given)

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/base/error.h"
#include "core/workbook/read_workbook.h"
#include "workbook/zip/zip_maker.h"

namespace {

namespace fs = std::filesystem;
using zelmar::testing::ZipMaker;

struct Token {
  const char* name;
  std::string open, close;
};

/// Letters that compress about as well as a workbook's text, far below any bomb's ratio.
void fill_letters(std::uint64_t at, char* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    std::uint64_t x = (at + i) * 0x9E3779B97F4A7C15u;
    x ^= x >> 29;
    out[i] = static_cast<char>('a' + x % 26);
  }
}

/// A one-sheet workbook whose sheet holds `size` letters between `open` and `close`.
void write_workbook(const fs::path& path, const std::string& open, const std::uint64_t size, const std::string& close) {
  const std::string head = std::string(zelmar::testing::kSheetStart) + R"(<row r="1"><c r="A1"><v>1</v></c></row>)" + open;
  const std::string tail = close + R"(<row r="2"><c r="A2"><v>2</v></c></row>)" + zelmar::testing::kSheetEnd;
  ZipMaker zip(path);
  zelmar::testing::add_xlsx_frame(zip);
  zip.add_generated("xl/worksheets/sheet1.xml", head.size() + size + tail.size(),
                    [&, head, tail, size](std::uint64_t at, char* out, std::size_t n) {
                      for (std::size_t i = 0; i < n;) {
                        const std::uint64_t p = at + i;
                        if (p < head.size()) {
                          out[i++] = head[p];
                        } else if (p < head.size() + size) {
                          const std::size_t k = static_cast<std::size_t>(std::min<std::uint64_t>(n - i, head.size() + size - p));
                          fill_letters(p - head.size(), out + i, k);
                          i += k;
                        } else {
                          out[i++] = tail[p - head.size() - size];
                        }
                      }
                    });
  zip.close();
}

/// What reading gives: the cells read, or the first words of the refusal.
std::string read_once(const fs::path& path) {
  try {
    const zelmar::Workbook wb = zelmar::read_workbook(path);
    return std::to_string(wb.sheet(1).cell_count()) + " 个单元格";
  } catch (const zelmar::Error& e) {
    return std::string("拒绝：") + e.what();
  }
}

double median_seconds(const fs::path& path, std::string& outcome) {
  std::vector<double> t;
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    outcome = read_once(path);
    t.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(t.begin(), t.end());
  return t[1];
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::uint64_t> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::strtoull(argv[i], nullptr, 10));
  if (sizes.empty()) sizes = {4, 16, 64};
  const fs::path dir = fs::temp_directory_path() / ("long-token-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const Token tokens[] = {{"comment", "<!--", "-->"},
                          {"attribute", R"(<row r="3" spans=")", R"("/>)"},
                          {"processing instruction", "<?zelmar ", "?>"}};
  std::printf("%-24s %8s %12s %12s %8s  %s\n", "token", "MiB", "token (s)", "floor (s)", "ratio", "outcome");
  for (const std::uint64_t mib : sizes) {
    const std::uint64_t size = mib << 20;
    const fs::path floor = dir / "floor.xlsx";
    write_workbook(floor, "", size, "");
    std::string floor_outcome;
    const double floor_s = median_seconds(floor, floor_outcome);
    for (const Token& t : tokens) {
      const fs::path path = dir / "token.xlsx";
      write_workbook(path, t.open, size, t.close);
      std::string outcome;
      const double s = median_seconds(path, outcome);
      std::printf("%-24s %8llu %12.3f %12.3f %8.2f  %s\n", t.name, static_cast<unsigned long long>(mib), s, floor_s,
                  s / floor_s, outcome.substr(0, 120).c_str());
      fs::remove(path);
    }
    fs::remove(floor);
  }
  fs::remove_all(dir);
  return 0;
}
