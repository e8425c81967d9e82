/*
 * Renders the frame of a hole header into a folder in memory and compares the point file and the
 * line file with expected ones. A test changes one header field, renders, and expects the default
 * output with only that field's record replaced; the depth also selects another expected line
 * file. Each test gets a new fixture, so the header starts from its defaults, which match the
 * frame-500 files. The tests of a bad depth stage into a batch of their own and never commit it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/base/error.h"
#include "core/exchange/output_folder.h"
#include "core/frame/hole_header.h"
#include "support/expected_files.h"
#include "support/memory_folder.h"

namespace zelmar {
namespace {

using testing::expected_file;
using testing::expected_files;
using testing::MemoryFolder;
using testing::rows_of;
using testing::same_file;
using testing::with_text;

/// Runs the frame generator into an in-memory folder.
class Frame : public ::testing::Test {
 protected:
  // Commits only after render_frame has returned, so an error thrown there leaves folder.files as
  // it was.
  void render() {
    OutputBatch batch(folder);
    render_frame(header, default_depth_scale(), batch);
    folder.commit(batch.files());
  }
  // at throws for a file that was not written, which fails the test instead of comparing an empty
  // text.
  std::string file(const std::string& name) const { return folder.files.at(name); }

  HoleHeader header;
  MemoryFolder folder;
};

struct DepthCase {
  const char* depth;
  const char* expected;  // folder under tests/data/expected
};

class FrameDepth : public Frame, public ::testing::WithParamInterface<DepthCase> {};

// The depth is the text of record 85 and moves only the chart bottom and the column rules.
TEST_P(FrameDepth, WritesTheExpectedFiles) {
  header.depth = GetParam().depth;
  render();
  const auto expected = expected_files(GetParam().expected);
  // The loop visits expected names only; the count catches a file written in excess.
  ASSERT_EQ(folder.files.size(), expected.size());
  for (const auto& [name, bytes] : expected) EXPECT_TRUE(same_file(file(name), bytes)) << name;
}

INSTANTIATE_TEST_SUITE_P(Depths, FrameDepth,
                         ::testing::Values(DepthCase{"500", "frame-500"}, DepthCase{"123.5", "frame-123.5"},
                                           DepthCase{"0", "frame-0"}),
                         [](const auto& info) { return testing::case_test_name(info.param.expected); });

TEST_F(Frame, DefaultsGive116PointRowsAnd207LineRows) {
  render();
  EXPECT_EQ(rows_of(file("图框.wat")).size(), 116u);
  EXPECT_EQ(rows_of(file("图框.wal")).size(), 207u);
}

TEST_F(Frame, SecondRunReplacesBothFiles) {
  render();
  // Both files are replaced, not appended to; otherwise the second run would double their rows.
  render();
  EXPECT_TRUE(same_file(file("图框.wat"), expected_file("frame-500", "图框.wat")));
  EXPECT_TRUE(same_file(file("图框.wal"), expected_file("frame-500", "图框.wal")));
}

TEST_F(Frame, DepthIsWrittenAsTypedAndReadAsANumber) {
  // 1.235e2 is 123.5. The point file keeps the typed text, leading blank and exponent included,
  // while the line file equals the one for a depth of 123.5.
  header.depth = " 1.235e2";
  render();
  EXPECT_TRUE(same_file(file("图框.wat"), with_text(expected_file("frame-500", "图框.wat"), 2 + 85, " 1.235e2")));
  EXPECT_TRUE(same_file(file("图框.wal"), expected_file("frame-123.5", "图框.wal")));
}

// The pointer to member lets one test body set any of the listed text fields; record is where that
// field's text should appear.
struct FieldCase {
  std::string HoleHeader::*field;
  int record;
};

class FrameField : public Frame, public ::testing::WithParamInterface<FieldCase> {};

// A comma, a double quote and a character GBK lacks go through into the one record of the
// field; the rules do not change.
TEST_P(FrameField, TextGoesUnchangedIntoItsRecordOnly) {
  // The comma passes as it is, the quote is doubled and the emoji turns into "?", giving a,b""c?
  // in the file.
  header.*GetParam().field = "a,b\"c😀";
  render();
  EXPECT_TRUE(same_file(file("图框.wat"),
                        with_text(expected_file("frame-500", "图框.wat"), 2 + GetParam().record, "a,b\"\"c?")));
  EXPECT_TRUE(same_file(file("图框.wal"), expected_file("frame-500", "图框.wal")));
}

// Tests are named by record, such as Record83, so two fields may not share a record here.
INSTANTIATE_TEST_SUITE_P(Fields, FrameField,
                         ::testing::Values(FieldCase{&HoleHeader::start_date, 83}, FieldCase{&HoleHeader::end_date, 84},
                                           FieldCase{&HoleHeader::dip, 93}, FieldCase{&HoleHeader::azimuth, 94},
                                           FieldCase{&HoleHeader::title, 111}, FieldCase{&HoleHeader::x, 112},
                                           FieldCase{&HoleHeader::y, 113}, FieldCase{&HoleHeader::h, 114}),
                         [](const auto& info) { return "Record" + std::to_string(info.param.record); });

TEST_F(Frame, EmptyFieldGivesEmptyText) {
  // The record stays with an empty text, so the rows after it keep their places.
  header.title.clear();
  render();
  EXPECT_TRUE(same_file(file("图框.wat"), with_text(expected_file("frame-500", "图框.wat"), 2 + 111, "")));
}

class FrameBadDepth : public Frame, public ::testing::WithParamInterface<const char*> {};

TEST_P(FrameBadDepth, ThrowsBeforeAnyFileIsRendered) {
  header.depth = GetParam();
  // Stages without render(), so that the batch can still be looked at after the error.
  OutputBatch batch(folder);
  try {
    render_frame(header, default_depth_scale(), batch);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.what(), "终孔孔深 \"" + std::string(GetParam()) + "\" 不是数字");
  }
  // An empty batch shows that the depth is read before the first block is added; no half-made
  // frame could be committed.
  EXPECT_TRUE(batch.files().empty());
}

// Named by index, because texts such as "" or "12,5" cannot be part of a test name.
INSTANTIATE_TEST_SUITE_P(Depths, FrameBadDepth, ::testing::Values("abc", "", "12,5", "500米", "1.2.3"),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace zelmar
