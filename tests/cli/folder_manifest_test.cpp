// The output folder's manifest: only what a run of ours wrote, unchanged since, is ever removed;
// a damaged manifest makes the folder another hole's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/base/json_text.h"
#include "core/run/folder_manifest.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace zelmar {
namespace {

namespace fs = std::filesystem;
using testing::cli;
using testing::CliRun;
using testing::TempDir;

// Held as a std::string because read() and write() take one; the case table also joins it to `out`
// to put a folder in its place.
const std::string kManifest(kManifestFileName);

// Gives the tests a temporary folder, the command line to run on it and ways to tamper with what a
// run left. The members are public because the case table's lambdas work on the fixture through a
// FolderManifestRun&.
class FolderManifestRun : public ::testing::Test {
 public:
  TempDir dir;
  // Built from `dir`, so it has to be declared after it. The folder itself does not exist until a
  // run or write() makes it.
  fs::path out = dir / "out";

  /// The workbook `data` copied to dir/<where>/ZK1.xls: one hole wherever its copy lies.
  std::string hole(const std::string& data, const std::string& where) {
    fs::create_directories(dir / where);
    const fs::path to = dir / where / "ZK1.xls";
    // The same `where` is filled again by case after case; without overwrite_existing the second
    // copy would throw.
    fs::copy_file(testing::data(data), to, fs::copy_options::overwrite_existing);
    return path_utf8(to);
  }
  // Runs `all` into `out`, with `more` put after the fixed options. The marker's path is passed
  // even when no such file exists, so a case blocks the run just by creating dir/excel.bz.
  CliRun all(const std::string& workbook, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"all", "--workbook", workbook, "--out", path_utf8(out), "--marker",
                                  path_utf8(dir / "excel.bz")};
    args.insert(args.end(), more.begin(), more.end());
    return cli(args);
  }
  /// The chart of hole-sheet.xls, which has every optional file, with the manifest of today.
  void full_chart() { ASSERT_EQ(all(hole("hole-sheet/hole-sheet.xls", "hole")).status, 0); }
  // Replaces the whole file and makes the folder first, since a case may put files there before
  // any run has.
  void write(const std::string& name, const std::string& bytes) {
    fs::create_directories(out);
    // Binary mode keeps "\r\n" as these two bytes on every platform; a translated line end would
    // change size and hash, and so the stamp. The temporary stream closes at the end of the
    // statement, so the run that follows sees the full content.
    std::ofstream(out / utf8_path(name), std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) { return testing::file_bytes(out / utf8_path(name)); }
  /// The manifest with its first file's name replaced.
  void rename_first_file(const std::string& name) {
    std::string text = read(kManifest);
    const std::string from = "\"name\": \"回次线.wal\"";
    // If the name were missing, find() would give npos and the replace() below would throw instead
    // of showing the manifest's text.
    ASSERT_NE(text.find(from), std::string::npos) << text;
    // `name` goes into the JSON text as it stands, without escaping, so it must hold no quote or
    // backslash. The file on disk keeps its old name; just the manifest's entry changes.
    text.replace(text.find(from), from.size(), "\"name\": \"" + name + "\"");
    write(kManifest, text);
  }
};

// Each case prepares the folder with `before`, then the same last run follows, of a hole without
// the optional files. The result is checked three ways: the messages, the bytes of the files
// listed, and the new manifest against what the folder holds.
TEST_F(FolderManifestRun, OnlyAFileTheManifestNamesUnchangedSinceIsRemoved) {
  // Kept, Changed and HeldBack all demand unchanged bytes. They differ in the manifest afterwards:
  // Kept is not named, Changed is named with a stamp that no longer fits the file, HeldBack with
  // one that does. Written says nothing of the old bytes, as the run may have added to them.
  enum class After {
    Kept,     // as it was, and not named by the manifest
    Changed,  // as it was, and named with the stamp of what the run that wrote it left
    Removed,
    Written,  // named with its stamp
    HeldBack, // as it was, and named with the stamp it had
  };
  // One state of the folder before the last run and what must come of it. `files` needs to list
  // just the files of interest: one that is not listed but is named by the new manifest is still
  // checked there, as an unchanged file.
  const struct Case {
    const char* name;
    std::function<void(FolderManifestRun&)> before;
    std::vector<std::string> more;  // the last run's options beyond all's
    int status;
    std::vector<std::string> said;                     // each in the last run's output or error
    std::vector<std::pair<std::string, After>> files;  // what became of these
  } cases[] = {
      {"a user's own files of our names in a new folder",
       [](FolderManifestRun& t) {
         t.write("备注.wat", "我的备注\r\n");
         // Content that looks like the program's own does not count. With no manifest to name it,
         // the file stays.
         t.write("标本.wat", "WMAP9022\r\n");
       },
       {}, 0, {"备注.wat 不是本程序生成的，未删除", "标本.wat 不是本程序生成的，未删除"},
       {{"备注.wat", After::Kept}, {"标本.wat", After::Kept}, {"回次点.wat", After::Written}}},
      {"a file of ours changed since",
       [](FolderManifestRun& t) {
         t.full_chart();
         // The added line changes the file's size and hash, so it no longer fits the stamp in the
         // manifest. The lithology file from the same run is untouched and still goes, which shows
         // that the decision is made file by file.
         t.write("备注.wat", t.read("备注.wat") + "补一行\r\n");
       },
       {}, 0, {"备注.wat 在上次生成后被改动过，未删除", "已删除上次留下的 岩性花纹.wal"},
       {{"备注.wat", After::Changed}, {"岩性花纹.wal", After::Removed}}},
      {"a stale file of ours as it was written", [](FolderManifestRun& t) { t.full_chart(); }, {}, 0,
       {"已删除上次留下的 备注.wat", "已删除上次留下的 标本.wat"},
       {{"备注.wat", After::Removed}, {"标本.wat", After::Removed}, {"回次点.wat", After::Written}}},
      {"another hole made the folder's: only what the manifest names goes",
       [](FolderManifestRun& t) {
         t.full_chart();
         // The .wat no longer fits its stamp while its .wal still does, so one of the pair stays
         // and the other goes. --replace-appended does not widen what may be removed.
         t.write("钻孔结构.wat", "WMAP9022\r\n");  // written over by hand
       },
       {"--replace-appended"}, 0, {"钻孔结构.wat 在上次生成后被改动过，未删除", "已删除上次留下的 钻孔结构.wal"},
       {{"钻孔结构.wat", After::Changed}, {"钻孔结构.wal", After::Removed}}},
      {"a manifest of the first format is trusted once",
       [](FolderManifestRun& t) {
         t.full_chart();  // the files that run wrote then, byte for byte
         // This format holds no stamps, so there is nothing to compare the files with, and being
         // named is enough for removal. It holds for one run: the manifest written afterwards is
         // in the second format, with stamps, as the checks below demand.
         t.write(kManifest, testing::file_bytes(testing::data("folder-manifest/first-format.zelmar-folder")));
       },
       {}, 0, {"已删除上次留下的 备注.wat", "已删除上次留下的 岩性花纹.wal"},
       {{"备注.wat", After::Removed}, {"岩性花纹.wal", After::Removed}, {"回次点.wat", After::Written}}},
      {"a damaged manifest: another hole's folder",
       [](FolderManifestRun& t) {
         t.full_chart();
         // Text cut off in the middle of the list. Without --replace-appended the run must stop
         // with status 1 and leave the folder as it found it.
         t.write(kManifest, "{\"format\": \"zelmar-folder-2\", \"files\": [");
       },
       {}, 1,
       {"输出文件夹 " + path_utf8(out) + " 中的清单文件 .zelmar-folder 已损坏（不是完整的 JSON 文本），无法确认",
        "或加 --replace-appended"},
       {{"备注.wat", After::Kept}, {"回次点.wat", After::Kept}}},
      {"a damaged manifest, the folder made this run's",
       [](FolderManifestRun& t) {
         t.full_chart();
         // The option lets the run take the folder over, but with no readable manifest nothing
         // shows which files are ours. The optional files therefore stay and are left out of the
         // new manifest, while the run's own files are written and named.
         t.write(kManifest, "not json");
       },
       {"--replace-appended"}, 0,
       {"备注.wat 无法确认是否为本程序生成（清单文件 .zelmar-folder 已损坏或无法读取），未删除",
        "岩性花纹.wal 无法确认是否为本程序生成"},
       {{"备注.wat", After::Kept}, {"岩性花纹.wal", After::Kept}, {"回次点.wat", After::Written}}},
      {"a manifest naming a file outside the folder", [](FolderManifestRun& t) {
         t.full_chart();
         // One bad name spoils the whole manifest, not just its entry: the run is refused and no
         // file is touched, 回次线.wal included, which the manifest named before.
         t.rename_first_file("../x");
       },
       {}, 1, {"files 的第 1 项的文件名“../x”不是本程序生成的文件"}, {{"回次线.wal", After::Kept}}},
      {"a manifest naming a path of the system", [](FolderManifestRun& t) {
         t.full_chart();
         // An absolute path matters because joining one to a folder with fs::path's / drops the
         // folder and leaves the path itself.
         t.rename_first_file("/etc/passwd");
       },
       {}, 1, {"“/etc/passwd”不是本程序生成的文件"}, {{"回次线.wal", After::Kept}}},
      {"a manifest naming a file in a sub folder", [](FolderManifestRun& t) {
         t.full_chart();
         // The last part is a name the program does write, so this shows that the whole text is
         // judged and not just the part after the slash.
         t.rename_first_file("sub/回次线.wal");
       },
       {}, 1, {"“sub/回次线.wal”不是本程序生成的文件"}, {{"回次线.wal", After::Kept}}},
      {"a manifest that cannot be read", [](FolderManifestRun& t) {
         t.full_chart();
         fs::remove(t.out / kManifest);
         // A folder in the manifest's place cannot be read as a file, whatever rights the user
         // has, which taking away read permission would not ensure. The file has to be removed
         // first, since create_directory does not replace one.
         fs::create_directory(t.out / kManifest);
       },
       {}, 1, {"无法读取文件 ", "，无法确认其中是哪个钻孔的柱状图"}, {{"回次线.wal", After::Kept}}},
      {"the marker file holds back the run and sample commands: their files stay as the run before left them",
       [](FolderManifestRun& t) {
         t.full_chart();
         // Created after full_chart(), which passes the same marker path and expects status 0. The
         // file is empty: that it exists is enough to hold back the two commands, while 分层点.wat is
         // still written and the stale files are still removed.
         std::ofstream(t.dir / "excel.bz") << "";
       },
       {}, kExitBlocked, {"回次点文件未生成：存在锁定文件", "样品点文件未生成：存在锁定文件", "已删除上次留下的 备注.wat"},
       {{"回次点.wat", After::HeldBack}, {"样品点.wat", After::HeldBack}, {"分层点.wat", After::Written},
        {"备注.wat", After::Removed}}},
  };
  for (const Case& c : cases) {
    fs::remove_all(out);
    // Clears the marker along with the folder, so that no case depends on its place in the table.
    fs::remove(dir / "excel.bz");
    c.before(*this);
    fs::create_directories(out);
    // Taken after `before` and ahead of the last run. The snapshot serves to compare the folder as
    // a whole after a refusal, the bytes below to compare single files by name.
    const auto before = TempDir::snapshot_of(out);
    const auto bytes_before = testing::files_in(out);
    // the last run is of a hole without the optional files: each of them would go
    const CliRun r = all(hole("sample-hole.xls", "moved"), c.more);
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
    // Output and error are searched as one text, so a case need not say which of them carries the
    // message.
    for (const std::string& said : c.said)
      EXPECT_NE((r.out + r.err).find(said), std::string::npos) << c.name << ": " << said << "\n" << r.out << r.err;
    const auto after = testing::files_in(out);
    for (const auto& [name, what] : c.files) {
      EXPECT_EQ(after.contains(name), what != After::Removed) << c.name << ": " << name;
      // The contains() test keeps at() from throwing when the check above has already reported the
      // file as missing. A file listed with one of these three outcomes must have been there
      // before the run, or bytes_before.at() throws.
      if ((what == After::Kept || what == After::Changed || what == After::HeldBack) && after.contains(name)) {
        EXPECT_EQ(after.at(name), bytes_before.at(name)) << c.name << ": " << name;
      }
    }
    // A refused run must leave the whole folder alone, and its manifest may be one that was
    // damaged on purpose, so the checks of the manifest are skipped. A blocked run does go on to
    // them, since it writes a manifest too.
    if (c.status == kExitFailure) {
      EXPECT_EQ(TempDir::snapshot_of(out), before) << c.name;
      continue;
    }
    // the manifest names the files of ours the run left, each as it is now, but the ones
    // changed by hand; and nothing else
    const ManifestRead m = decode_manifest(read(kManifest));
    ASSERT_EQ(m.state, ManifestRead::State::Read) << c.name << ": " << m.fault;
    // Holds for the case that began with a first-format manifest as well: a run that succeeds
    // brings the folder to the second format.
    EXPECT_NE(read(kManifest).find("\"zelmar-folder-2\""), std::string::npos) << c.name;
    for (const FolderManifest::File& f : m.manifest.files) {
      // Fatal, because the comparison below looks the file up with at() and reads through the
      // optional stamp.
      ASSERT_TRUE(after.contains(f.name) && f.stamp) << c.name << ": " << f.name;
      const auto it = std::find_if(c.files.begin(), c.files.end(), [&](const auto& e) { return e.first == f.name; });
      const bool changed = it != c.files.end() && it->second == After::Changed;
      // Checks both directions at once: an untouched file must fit its stamp, and a file changed
      // by hand must not. Had the run stamped 备注.wat afresh after the line was added, the change
      // would be forgotten and a later run could remove the file.
      EXPECT_EQ(*f.stamp == stamp_of(after.at(f.name)), !changed) << c.name << ": " << f.name;
    }
    // The loop above goes from the manifest to the folder; this one goes from the case to the
    // manifest, and also catches a Kept or Removed file that is still named.
    for (const auto& [name, what] : c.files)
      EXPECT_EQ(m.manifest.find(name) != nullptr, what == After::Changed || what == After::Written || what == After::HeldBack)
          << c.name << ": " << name;
  }
}

/// An appended file's stamp is that of its old content and the block added to it; the files a
/// manifest of the first format names that the run neither writes nor removes get theirs from
/// what they hold.
TEST_F(FolderManifestRun, TheStampsFollowWhatTheFolderHolds) {
  full_chart();
  // Takes the stamps away while the files stay as drawn, so the stamps found after the next run
  // must have been worked out by it.
  write(kManifest, testing::file_bytes(testing::data("folder-manifest/first-format.zelmar-folder")));
  const std::string workbook = hole("hole-sheet/hole-sheet.xls", "hole");
  // `runs` adds to 回次点.wat and leaves the other files alone, so one run shows both an appended
  // file and files that are merely carried over.
  const CliRun r = cli({"runs", "--workbook", workbook, "--out", path_utf8(out)});
  ASSERT_EQ(r.status, 0) << r.err;
  const ManifestRead m = decode_manifest(read(kManifest));
  ASSERT_EQ(m.state, ManifestRead::State::Read) << m.fault;
  // As many as the first-format manifest lists: the run drops no entry and adds none for a file
  // that was already named.
  EXPECT_EQ(m.manifest.files.size(), 24u);
  for (const FolderManifest::File& f : m.manifest.files) {
    ASSERT_TRUE(f.stamp) << f.name;
    EXPECT_EQ(*f.stamp, stamp_of(read(f.name))) << f.name;
  }
  // One block from full_chart() and one from `runs`: 1 + 1 = 2. The count goes on from the old
  // manifest's entry although that had no stamp.
  EXPECT_EQ(m.manifest.find("回次点.wat")->blocks, 2);
}

// Reads a stored file instead of one encoded here, so a change made to the encoder and decoder
// together cannot hide that folders already on disk are no longer understood.
TEST(FolderManifest, TheSecondFormatIsReadAsItStandsOnDisk) {
  const ManifestRead m = decode_manifest(testing::file_bytes(testing::data("folder-manifest/second-format.zelmar-folder")));
  ASSERT_EQ(m.state, ManifestRead::State::Read) << m.fault;
  ASSERT_EQ(m.manifest.files.size(), 12u);
  // A workbook is one hole in itself, so its id is empty; the id is filled for a database.
  EXPECT_EQ(m.manifest.hole, (HoleSource{.kind = HoleSource::Kind::Workbook, .path = "hole/ZK1.xls", .id = {}}));
  const FolderManifest::File* signoff = m.manifest.find("责任表.wat");
  ASSERT_NE(signoff, nullptr);
  EXPECT_EQ(signoff->blocks, 2);
  for (const FolderManifest::File& f : m.manifest.files) EXPECT_TRUE(f.stamp) << f.name;
}

TEST(FolderManifest, TheFirstFormatIsReadAsItStandsOnDisk) {
  const ManifestRead m = decode_manifest(testing::file_bytes(testing::data("folder-manifest/first-format.zelmar-folder")));
  ASSERT_EQ(m.state, ManifestRead::State::Read) << m.fault;
  EXPECT_EQ(m.manifest.hole, (HoleSource{.kind = HoleSource::Kind::Workbook, .path = "hole/ZK1.xls", .id = {}}));
  EXPECT_EQ(m.manifest.scale, "1:200");
  ASSERT_EQ(m.manifest.files.size(), 24u);
  // The last value is the stamp, which this format does not have. Comparing the whole entry with
  // front() also fixes that entries keep the order they have in the text.
  const FolderManifest::File first{"回次线.wal", "lines", 1, "1:200", std::nullopt};
  EXPECT_EQ(m.manifest.files.front(), first);
  for (const FolderManifest::File& f : m.manifest.files) EXPECT_FALSE(f.stamp) << f.name;
}

TEST(FolderManifest, EncodedAndDecodedIsTheSameManifestInTheFormatItsStampsAllow) {
  // The path holds backslashes, a character outside ASCII, a tab and a quote, so the round trip
  // fails if any of them is escaped or read back wrongly.
  FolderManifest m{.hole = HoleSource{.kind = HoleSource::Kind::Database, .path = "D:\\孔\\project\t\"", .id = "ZK1"},
                   .scale = "1:200",
                   .files = {}};
  m.files.push_back({"回次点.wat", "runs", 3, "1:500", stamp_of("WMAP9022\r\n")});
  // The smallest values an entry can have: no blocks, no scale, and the stamp of an empty file.
  // They must come back as they are and not be taken for missing.
  m.files.push_back({"备注.wat", "remarks", 0, "", stamp_of("")});
  std::string text = encode_manifest(m);
  EXPECT_NE(text.find("\"zelmar-folder-2\""), std::string::npos) << text;
  ManifestRead back = decode_manifest(text);
  ASSERT_EQ(back.state, ManifestRead::State::Read) << back.fault;
  EXPECT_EQ(back.manifest, m);
  // the stamp is XXH3's 128-bit hash, as other tools give it
  EXPECT_EQ(m.files[1].stamp->hash, "99aa06d3014798d86001c324468d497f");
  m.files[1].stamp.reset();  // one file not stamped: the first format, none stamped
  text = encode_manifest(m);
  EXPECT_NE(text.find("\"zelmar-folder-1\""), std::string::npos) << text;
  back = decode_manifest(text);
  ASSERT_EQ(back.state, ManifestRead::State::Read) << back.fault;
  // The first file still had its stamp when the text was encoded, but the first format dropped it,
  // so it is taken from the expected manifest before comparing.
  m.files[0].stamp.reset();
  EXPECT_EQ(back.manifest, m);
  // a workbook's hole, and none known
  for (const std::optional<HoleSource>& hole : {std::optional(HoleSource::workbook("ZK1.xls")), std::optional<HoleSource>()}) {
    // Neither file has a stamp by now, so these round trips go through the first format. An
    // unknown hole must come back as nullopt and not as a workbook with an empty path.
    m.hole = hole;
    back = decode_manifest(encode_manifest(m));
    ASSERT_EQ(back.state, ManifestRead::State::Read) << back.fault;
    EXPECT_EQ(back.manifest.hole, hole);
  }
}

/// The manifest as a run writes it today: the hole as its fields, read and written byte for byte.
TEST(FolderManifest, TheHoleIsWrittenAsItsFields) {
  const std::string text = testing::file_bytes(testing::data("folder-manifest/hole-fields.zelmar-folder"));
  const ManifestRead m = decode_manifest(text);
  ASSERT_EQ(m.state, ManifestRead::State::Read) << m.fault;
  EXPECT_EQ(m.manifest.hole, HoleSource::database("examples/project", "ZK1202"));
  // Fixes the encoder's exact text, order of keys and spacing included. A wanted change to the
  // layout has to change the stored file with it.
  EXPECT_EQ(encode_manifest(m.manifest), text);
  // an earlier release's sentence, "examples/project/（钻孔 ZK1202）", names the same hole
  const ManifestRead old = decode_manifest(testing::file_bytes(testing::data("folder-manifest/second-format-database.zelmar-folder")));
  ASSERT_EQ(old.state, ManifestRead::State::Read) << old.fault;
  ASSERT_TRUE(old.manifest.hole);
  // Compared with same_hole() and not ==, because the old sentence keeps the slash in
  // "examples/project/" and the new fields hold "examples/project".
  EXPECT_TRUE(same_hole(*old.manifest.hole, *m.manifest.hole));
}

/// The sentence an earlier release wrote for the folder's hole, in either format, read into
/// the hole's fields.
TEST(FolderManifest, AnEarlierReleasesSentenceIsReadAsTheHole) {
  using Kind = HoleSource::Kind;
  const ManifestRead database =
      decode_manifest(testing::file_bytes(testing::data("folder-manifest/second-format-database.zelmar-folder")));
  ASSERT_EQ(database.state, ManifestRead::State::Read) << database.fault;
  EXPECT_EQ(database.manifest.hole, (HoleSource{.kind = Kind::Database, .path = "examples/project/", .id = "ZK1202"}));
  EXPECT_EQ(database.manifest.files.size(), 2u);
  // A text is split into path and id when it ends in "（钻孔 id）" and neither part is empty;
  // otherwise the whole text is a workbook's path. So "project.xlsx（钻孔 1201）" gives the path
  // project.xlsx and the id 1201, while "project（钻孔 ZK1）.xls" stays one path because something
  // follows the bracket.
  const struct Case {
    std::string shown;
    HoleSource hole;
  } cases[] = {
      {"hole/ZK1.xls", {Kind::Workbook, "hole/ZK1.xls", ""}},
      {"D:\\孔\\project（钻孔 ZK1）", {Kind::Database, "D:\\孔\\project", "ZK1"}},
      {"project.xlsx（钻孔 1201）", {Kind::Database, "project.xlsx", "1201"}},
      {"a（钻孔 b（钻孔 ZK1）", {Kind::Database, "a（钻孔 b", "ZK1"}},  // the id is what the last one holds
      {"（钻孔 ZK1）", {Kind::Workbook, "（钻孔 ZK1）", ""}},              // no path
      {"project（钻孔 ）", {Kind::Workbook, "project（钻孔 ）", ""}},      // no id
      {"project（钻孔 ZK1）.xls", {Kind::Workbook, "project（钻孔 ZK1）.xls", ""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hole_from_shown(c.shown), c.hole) << c.shown;
    for (const char* format : {"zelmar-folder-1", "zelmar-folder-2"}) {
      // json_string() quotes and escapes the sentence, which the path with backslashes needs to be
      // valid JSON. The text has no "files" at all, and a manifest without that key still counts
      // as read.
      const ManifestRead m = decode_manifest("{\"format\": \"" + std::string(format) + "\", \"workbook\": " +
                                             json_string(c.shown) + "}");
      ASSERT_EQ(m.state, ManifestRead::State::Read) << c.shown << "\n" << m.fault;
      EXPECT_EQ(m.manifest.hole, c.hole) << c.shown;
    }
  }
  // An empty sentence means that no hole is known.
  EXPECT_EQ(decode_manifest("{\"format\": \"zelmar-folder-1\", \"workbook\": \"\"}").manifest.hole, std::nullopt);
}

/// Two runs are of one hole when their holes are of one kind, of one file name after the path
/// is made normal, and of one id.
TEST(HoleSource, OneHoleIsOneKindOneNameAndOneId) {
  using Kind = HoleSource::Kind;
  // Paths are compared by their last part once "." and ".." are resolved: "examples/x/../project"
  // ends in project, but "examples/project/.." ends in examples and is another hole. The extension
  // counts, and so does the letter case of an id. The letter case of a file name is ignored on
  // Windows and counts elsewhere, hence the rows chosen by platform.
  const struct Case {
    HoleSource a, b;
    bool same;
  } cases[] = {
      {{Kind::Database, "examples/project/", "ZK1"}, {Kind::Database, "examples/project", "ZK1"}, true},
      {{Kind::Database, "examples/project/./", "ZK1"}, {Kind::Database, "examples/x/../project", "ZK1"}, true},
      {{Kind::Database, "examples/project//", "ZK1"}, {Kind::Database, "/home/geo/copy/project", "ZK1"}, true},
      {{Kind::Database, "examples/project", "ZK1"}, {Kind::Database, "examples/project/..", "ZK1"}, false},
      {{Kind::Database, "examples/project", "ZK1"}, {Kind::Database, "examples/project", "ZK2"}, false},
      {{Kind::Database, "examples/project", "ZK1"}, {Kind::Database, "examples/project", "zk1"}, false},
      {{Kind::Database, "examples/project", "ZK1"}, {Kind::Database, "examples/project2", "ZK1"}, false},
      {{Kind::Database, "examples/project.xlsx", "ZK1"}, {Kind::Database, "examples/project", "ZK1"}, false},
      {{Kind::Workbook, "hole/ZK1.xls", ""}, {Kind::Workbook, "moved/ZK1.xls", ""}, true},
      {{Kind::Workbook, "hole/./ZK1.xls", ""}, {Kind::Workbook, "ZK1.xls", ""}, true},
      {{Kind::Workbook, "hole/ZK1.xls", ""}, {Kind::Workbook, "hole/ZK2.xls", ""}, false},
      {{Kind::Workbook, "hole/ZK1.xls", ""}, {Kind::Workbook, "hole/ZK1.xlsx", ""}, false},
      {{Kind::Workbook, "a/ZK1.xls", ""}, {Kind::Database, "b/ZK1.xls", "ZK1"}, false},
      {{Kind::Workbook, "a/project", ""}, {Kind::Database, "a/project", ""}, false},
      // read from an earlier release's manifest
      {hole_from_shown("examples/project/（钻孔 ZK1）"), HoleSource::database("examples/project", "ZK1"), true},
      {hole_from_shown("examples/project（钻孔 ZK1）"), HoleSource::workbook("examples/project"), false},
#ifdef _WIN32
      {{Kind::Workbook, "D:\\孔\\zk1.XLS", ""}, {Kind::Workbook, "d:/其他/ZK1.xls", ""}, true},
      {{Kind::Database, "D:\\孔\\Project\\", "ZK1"}, {Kind::Database, "D:/孔/project", "ZK1"}, true},
#else
      {{Kind::Workbook, "hole/zk1.XLS", ""}, {Kind::Workbook, "hole/ZK1.xls", ""}, false},
#endif
  };
  for (const Case& c : cases) {
    EXPECT_EQ(same_hole(c.a, c.b), c.same) << shown_hole(c.a) << " | " << shown_hole(c.b);
    // Asked the other way round as well, since the answer must not depend on which hole is the
    // folder's and which the run's.
    EXPECT_EQ(same_hole(c.b, c.a), c.same) << shown_hole(c.b) << " | " << shown_hole(c.a);
  }
  // a path that names no folder of its own without the current one is kept absolute
  EXPECT_EQ(HoleSource::database(".", "ZK1").path, path_utf8(fs::current_path()));
  EXPECT_EQ(HoleSource::database("project/", "ZK1").path, "project/");  // as given, for messages
  // This is the sentence that hole_from_shown() takes apart again: the path as given, then the id
  // in brackets.
  EXPECT_EQ(shown_hole(HoleSource::database("project/", "ZK1")), "project/（钻孔 ZK1）");
}

TEST(FolderManifest, AnythingButAManifestOfOursIsDamagedAndSaysWhy) {
  // The stamp of empty content, to go with the size 0 in the entries below. Such an entry is sound
  // but for the one thing its case gets wrong, so the fault reported is the one meant.
  const std::string hash = "\"xxh3-128\": \"" + stamp_of("").hash + "\"";
  auto second = [](const std::string& files) { return "{\"format\": \"zelmar-folder-2\", \"files\": [" + files + "]}"; };
  // `fault` is a part of the message, enough to tell one reason from another. The decoder is
  // strict: a key it does not know is a fault and is not skipped, and a key of one format is
  // refused in the other, as `size` is in the first. A stamp counts only when complete, so a size
  // with the hash "99AA" is treated like an entry without one.
  const struct Case {
    std::string text;
    std::string fault;
  } cases[] = {
      {"", "不是完整的 JSON 文本"},
      {"{\"format\": \"zelmar-folder-2\"", "不是完整的 JSON 文本"},
      {"[]", "不是本程序的清单"},
      {"{\"format\": \"zelmar-folder-3\"}", "格式标记不符"},
      {"{\"format\": \"zelmar-folder-2\", \"owner\": \"\"}", "清单含有不认识的项 owner"},
      {"{\"format\": \"zelmar-folder-2\", \"files\": {}}", "files 不是列表"},
      {"{\"format\": \"zelmar-folder-2\", \"workbook\": 1}", "workbook 不是文本"},
      {second("{\"name\": \"回次线.wal\", \"blocks\": 1}"), "files 的第 1 项（回次线.wal）没有完整的大小和校验值"},
      {second("{\"name\": \"回次线.wal\", \"size\": 0, \"xxh3-128\": \"99AA\"}"), "没有完整的大小和校验值"},
      {second("{\"name\": \"回次线.wal\", \"size\": -1, " + hash + "}"), "size 不是 0 到"},
      {second("{\"name\": \"回次线.wal\", \"blocks\": 1.5, \"size\": 0, " + hash + "}"), "blocks 不是 0 到"},
      {second("{\"name\": \"回次线.wal\", \"size\": 0, " + hash + "}, {\"name\": \"回次线.wal\", \"size\": 0, " + hash + "}"),
       "两次列出 回次线.wal"},
      {second("{\"name\": \"../回次线.wal\", \"size\": 0, " + hash + "}"), "文件名“../回次线.wal”不是本程序生成的文件"},
      {second("{\"name\": \"说明.txt\", \"size\": 0, " + hash + "}"), "文件名“说明.txt”不是本程序生成的文件"},
      {second("{\"size\": 0, " + hash + "}"), "files 的第 1 项没有文件名"},
      {second("7"), "files 的第 1 项不是一个文件的条目"},
      {"{\"format\": \"zelmar-folder-1\", \"files\": [{\"name\": \"回次线.wal\", \"size\": 0}]}", "含有不认识的项 size"},
      {"{\"format\": \"zelmar-folder-2\", \"hole\": \"ZK1.xls\"}", "清单的 hole 不是一个钻孔的条目"},
      {"{\"format\": \"zelmar-folder-2\", \"hole\": {\"kind\": \"sheet\", \"path\": \"a\"}}", "kind 不是 workbook 或 database"},
      {"{\"format\": \"zelmar-folder-2\", \"hole\": {\"kind\": \"workbook\"}}", "清单的 hole 没有路径"},
      {"{\"format\": \"zelmar-folder-2\", \"hole\": {\"kind\": \"database\", \"path\": \"a\"}}", "没有钻孔 id"},
      {"{\"format\": \"zelmar-folder-2\", \"hole\": {\"kind\": \"workbook\", \"path\": \"a\", \"sheet\": 1}}",
       "清单的 hole 含有不认识的项 sheet"},
      {"{\"format\": \"zelmar-folder-2\", \"workbook\": \"a\", \"hole\": {\"kind\": \"workbook\", \"path\": \"a\"}}",
       "同时有 workbook 和 hole"},
  };
  for (const Case& c : cases) {
    const ManifestRead m = decode_manifest(c.text);
    // Damaged is checked apart from the message, because it is the state that makes a run refuse
    // the folder.
    EXPECT_EQ(m.state, ManifestRead::State::Damaged) << c.text;
    EXPECT_NE(m.fault.find(c.fault), std::string::npos) << c.text << "\n" << m.fault;
  }
}

}  // namespace
}  // namespace zelmar
