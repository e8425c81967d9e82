#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/base/gbk.h"
#include "core/base/path_text.h"
#include "core/exchange/output_folder.h"
#include "support/test_data.h"

namespace zelmar::testing {

/// The hand-written expected files: tests/data/expected/CASE/NAME, GBK with CR LF.
inline std::filesystem::path expected_dir(const std::string& case_name) {
  return std::filesystem::path(ZELMAR_TEST_DATA) / "expected" / utf8_path(case_name);
}

inline std::string expected_file(const std::string& case_name, const std::string& name) {
  return file_bytes(expected_dir(case_name) / utf8_path(name));
}

/// Every file of a case folder, by name.
inline std::map<std::string, std::string> expected_files(const std::string& case_name) {
  return files_in(expected_dir(case_name));
}

/// A test name from a case folder's or a case's name: "frame-123.5" -> "frame_123_5".
inline std::string case_test_name(std::string case_name) {
  for (char& c : case_name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return case_name;
}

/// Rows joined with CR LF, the last one ended too: the inverse of rows_of.
inline std::string rows(std::initializer_list<std::string> lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

/// The rows of a file, without their CR LF.
inline std::vector<std::string> rows_of(const std::string& bytes) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const auto end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      rows.push_back(bytes.substr(start));
      break;
    }
    rows.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return rows;
}

/// The file with the text of row `row` (from 1; the value between its first and last double
/// quote) replaced by `written`, which is given as it stands in the file, quotes doubled.
inline std::string with_text(const std::string& file, int row, const std::string& written) {
  auto rows = rows_of(file);
  std::string& r = rows.at(static_cast<std::size_t>(row - 1));
  const auto open = r.find('"');
  const auto close = r.rfind('"');
  r = r.substr(0, open + 1) + written + r.substr(close);
  std::string out;
  for (const auto& line : rows) out += line + "\r\n";
  return out;
}

/// Byte-for-byte equality; a difference is reported by its first row, shown as UTF-8.
inline ::testing::AssertionResult same_file(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  const auto a = rows_of(actual);
  const auto e = rows_of(expected);
  auto shown = [](const std::string& gbk) {
    std::string utf8;
    return gbk_to_utf8(gbk, utf8) ? utf8 : "(no GBK) " + gbk;
  };
  for (std::size_t i = 0; i < std::max(a.size(), e.size()); ++i) {
    if (i < a.size() && i < e.size() && a[i] == e[i]) continue;
    return ::testing::AssertionFailure() << "row " << i + 1 << " of " << a.size() << " (expected " << e.size()
                                         << " rows)\n  actual:   " << (i < a.size() ? shown(a[i]) : "(none)")
                                         << "\n  expected: " << (i < e.size() ? shown(e[i]) : "(none)");
  }
  return ::testing::AssertionFailure() << "same rows, different row ends or final CR LF";
}

}  // namespace zelmar::testing
