/*
 * Runs a set of byte strings through read_workbook twice, once from a file on disk and once from
 * memory, and requires the same outcome. An outcome is either the cells as JSON or the text of the
 * error, so bytes that must be refused are compared as strictly as good workbooks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/base/path_text.h"
#include "core/base/error.h"
#include "core/workbook/cell_listing.h"
#include "core/workbook/read_workbook.h"
#include "support/temp_dir.h"
#include "support/test_data.h"

namespace zelmar {
namespace {

std::string file_bytes(const std::string& name) {
  std::ifstream in(std::filesystem::path(testing::data(name)), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The workbook's cells, or the message it fails with.
template <typename Read>
std::string outcome(Read read) {
  try {
    return cells_json(read());
  } catch (const Error& e) {
    return std::string("Error: ") + e.what();
  }
}

/// Bytes of a workbook, or of what is none: read from memory they give what the file gives.
struct Case {
  const char* name;
  std::string bytes;
};

TEST(WorkbookInMemory, ReadsAsTheSameBytesInAFile) {
  const std::string xlsx = file_bytes("full-hole.xlsx");
  const Case cases[] = {
      {"full-hole.xls", file_bytes("full-hole.xls")},
      {"full-hole.xlsx", xlsx},
      {"full-hole.ods", file_bytes("full-hole.ods")},
      {"cell-kinds.xlsx", file_bytes("cell-kinds.xlsx")},
      {"password.xls", file_bytes("xls-damaged/password.xls")},
      {"stream-larger-than-file.xls", file_bytes("xls-damaged/stream-larger-than-file.xls")},
      {"cut-in-half.xlsx", xlsx.substr(0, xlsx.size() / 2)},
      {"not-a-workbook.xls", file_bytes("not-a-workbook.xls")},
      {"empty.xls", ""},
  };
  const testing::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file gets the case's name, and the read from memory is given that same path as its name,
    // because error messages quote it and would otherwise differ.
    dir.write(c.name, c.bytes);
    const std::filesystem::path path = dir / c.name;
    const std::string from_file = outcome([&] { return read_workbook(path); });
    const std::string from_memory = outcome([&] { return read_workbook(std::string_view(c.bytes), path_utf8(path)); });
    EXPECT_EQ(from_memory, from_file);
    // Two equal errors would pass the comparison above, so the three intact workbooks must also
    // have been read.
    if (std::string_view(c.name).starts_with("full-hole")) EXPECT_FALSE(from_file.starts_with("Error"));
  }
}

}  // namespace
}  // namespace zelmar
