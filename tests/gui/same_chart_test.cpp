#include <QAction>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

#include "shell_fixture.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"
#include "support/test_data.h"

namespace zelmar::gui::testing {
namespace {

namespace fs = std::filesystem;

/// 全部生成 and `zelmar-cli all` are one run: the same workbook with the desktop's settings given
/// to the command line as options writes the same files, the folder's manifest included.
TEST_F(ShellTest, GenerateAllWritesWhatTheCommandLinesAllWrites) {
  const std::string workbooks[] = {"full-hole.xls", "hole-sheet/hole-sheet.xls"};
  services().marker = folder("没有/excel.bz");
  for (const std::string& name : workbooks) {
    const fs::path workbook = folder("孔") / fs::path(name).filename();
    fs::create_directories(workbook.parent_path());
    fs::copy_file(utf8_path(zelmar::testing::data(name)), workbook, fs::copy_options::overwrite_existing);
    main().open_workbook(QString::fromStdString(path_utf8(workbook)));
    ASSERT_TRUE(main().generate_all()) << name;
    const fs::path desktop = main().workspace().output_folder();

    std::vector<std::string> args{"all", "--workbook", path_utf8(workbook), "--out", path_utf8(folder("命令行") / name),
                                  "--marker", path_utf8(services().marker)};
    if (action("shuzishiyinglankuan")->isChecked()) args.push_back("--fit-figures");
    if (action("wenzizhiyushenduchu")->isChecked()) args.push_back("--texts-at-depth");
    const zelmar::testing::CliRun r = zelmar::testing::cli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(zelmar::testing::TempDir::snapshot_of(desktop),
              zelmar::testing::TempDir::snapshot_of(folder("命令行") / name))
        << name;
    // the frame's grade headings are the workbook's, as `all` takes them
    if (name == "full-hole.xls") EXPECT_EQ(zelmar::testing::file_bytes(desktop / "图框.wat").find("\"Wo3\""), std::string::npos);
    // and the frame dialog opens with them: its 生成图框 writes the frame 全部生成 wrote
    const std::string frame = zelmar::testing::file_bytes(desktop / "图框.wat");
    QWidget* dialog = open("shengchengtukuang", "Form3");
    ASSERT_NE(dialog, nullptr);
    auto* generate = dialog->findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_NE(generate, nullptr);
    generate->click();
    EXPECT_EQ(zelmar::testing::file_bytes(desktop / "图框.wat"), frame) << name;
    flush_deletes();
  }
}

}  // namespace
}  // namespace zelmar::gui::testing
