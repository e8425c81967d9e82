// The commands as the windows run them: the same files as the core writes, in the current
// folder, and one message each.
#include <QComboBox>
#include <QPushButton>
#include <QSettings>

#include <algorithm>
#include <fstream>
#include <functional>

#include "core/appended_files.h"
#include "core/base/path_text.h"
#include "core/commands.h"
#include "core/base/error.h"
#include "core/exchange/exchange_files.h"
#include "shell_fixture.h"
#include "support/memory_folder.h"

namespace zelmar::gui::testing {
namespace {

using Kind = MessageSink::Kind;
using zelmar::testing::MemoryFolder;

const Command& command(std::string_view id) {
  const Command* c = find_command(id);
  EXPECT_NE(c, nullptr) << id;
  return *c;
}

/// What the core itself does with these inputs in an empty folder: its files, or its error.
struct Outcome {
  std::map<std::string, std::string> files;
  std::vector<RunReport::Line> lines;
  std::string error;
};

Outcome core_outcome(const Command& c, const CommandInputs& inputs) {
  Outcome outcome;
  MemoryFolder folder;
  try {
    outcome.lines = run_command(c, inputs, folder).lines;
  } catch (const Error& e) {
    outcome.error = e.what();
  }
  outcome.files = folder.files;
  return outcome;
}

void expect_message(const std::vector<Message>& messages, Kind kind, const std::string& text) {
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_STREQ(kind_name(messages[0].kind), kind_name(kind));
  EXPECT_EQ(messages[0].text.toStdString(), text);
}

/// Every filesWritten signal of the main window.
struct WrittenSpy {
  explicit WrittenSpy(MainWindow& window) {
    QObject::connect(&window, &MainWindow::filesWritten, &window,
                     [this](const QString& folder, const QStringList& names) { calls.push_back({folder, names}); });
  }
  std::vector<std::pair<QString, QStringList>> calls;
};

// ---- the four workbook commands of the menu

struct WorkbookCase {
  const char* item;
  const char* id;
};

void PrintTo(const WorkbookCase& c, std::ostream* os) { *os << c.id; }
std::string workbook_case_name(const ::testing::TestParamInfo<WorkbookCase>& info) { return info.param.id; }

class WorkbookCommand : public ShellTest, public ::testing::WithParamInterface<WorkbookCase> {
 protected:
  Outcome core() {
    CommandInputs inputs;
    inputs.workbook_path = services().workbook;
    inputs.marker = services().marker;
    inputs.fit_figures = true;  // as the desktop starts
    return core_outcome(command(GetParam().id), inputs);
  }
};

TEST_P(WorkbookCommand, WritesTheCoresFilesIntoTheCurrentFolderAndSaysSo) {
  const Outcome expected = core();
  ASSERT_EQ(expected.error, "");
  WrittenSpy written(main());
  action(GetParam().item)->trigger();
  EXPECT_EQ(folder_files(), expected.files);
  expect_message(sink.messages, Kind::Completion, std::string(command(GetParam().id).completion));
  ASSERT_EQ(written.calls.size(), 1u);
  EXPECT_EQ(written.calls[0].first.toStdString(), path_utf8(folder()));
  EXPECT_EQ(written.calls[0].second.size(), qsizetype(expected.files.size()));
}

TEST_F(ShellTest, FitFiguresIsOnAtFirstRememberedAndTheWorkbookCommandsFollowIt) {
  QAction* fit = action("shuzishiyinglankuan");
  ASSERT_TRUE(fit->isCheckable());
  EXPECT_TRUE(fit->isChecked());
  CommandInputs inputs;
  inputs.workbook_path = services().workbook;
  inputs.marker = services().marker;
  const Outcome plain = core_outcome(command("layers"), inputs);
  inputs.fit_figures = true;
  const Outcome fitted = core_outcome(command("layers"), inputs);
  EXPECT_NE(fitted.files, plain.files);  // the sample hole's depths of 100 m and more
  action("fenchengdianwenjian")->trigger();
  EXPECT_EQ(folder_files(), fitted.files);
  fit->trigger();
  EXPECT_FALSE(QSettings().value("chart/fitFigures").toBool());
  sink.answers = {0};  // 覆盖 the block of the run before
  action("fenchengdianwenjian")->trigger();
  EXPECT_EQ(folder_files(), plain.files);
  MainWindow later(services());
  EXPECT_FALSE(later.findChild<QAction*>("shuzishiyinglankuan")->isChecked());
}

TEST_F(ShellTest, TextsAtDepthIsOffAtFirstRememberedAndTheWorkbookCommandsFollowIt) {
  QAction* at_depth = action("wenzizhiyushenduchu");
  ASSERT_TRUE(at_depth->isCheckable());
  EXPECT_FALSE(at_depth->isChecked());
  CommandInputs inputs;
  inputs.workbook_path = services().workbook;
  inputs.marker = services().marker;
  inputs.fit_figures = true;  // as the desktop starts
  const Outcome clear = core_outcome(command("lines"), inputs);
  inputs.texts_at_depth = true;
  const Outcome kept = core_outcome(command("lines"), inputs);
  EXPECT_EQ(clear.files.count("引线.wal"), 1u);  // the sample hole's short samples move
  EXPECT_EQ(kept.files.count("引线.wal"), 0u);
  action("shengchengxianwenjian")->trigger();
  EXPECT_EQ(folder_files(), clear.files);
  at_depth->trigger();
  EXPECT_TRUE(QSettings().value("chart/textsAtDepth").toBool());
  action("shengchengxianwenjian")->trigger();
  EXPECT_EQ(folder_files(), kept.files);  // the leaders of the run before are gone
  MainWindow later(services());
  EXPECT_TRUE(later.findChild<QAction*>("wenzizhiyushenduchu")->isChecked());
}

TEST_P(WorkbookCommand, AWorkbookThatCannotBeReadShowsTheErrorAndWritesNothing) {
  services().workbook = data_file("not-a-workbook.xls");
  const Outcome expected = core();
  ASSERT_NE(expected.error, "");
  action(GetParam().item)->trigger();
  expect_message(sink.messages, Kind::Failure, expected.error);
  EXPECT_TRUE(folder_files().empty());
}

INSTANTIATE_TEST_SUITE_P(Menu, WorkbookCommand,
                         ::testing::Values(WorkbookCase{"shengchengxianwenjian", "lines"},
                                           WorkbookCase{"huicidianwenjian", "runs"},
                                           WorkbookCase{"fenchengdianwenjian", "layers"},
                                           WorkbookCase{"yangpindianwenjian", "samples"}),
                         workbook_case_name);

class MarkerCommand : public WorkbookCommand {};

TEST_P(MarkerCommand, TheMarkerFileHoldsItBackWithANotice) {
  std::filesystem::create_directories(services().marker.parent_path());
  std::ofstream(services().marker) << "";
  const Outcome expected = core();
  ASSERT_EQ(expected.lines.size(), 1u);
  ASSERT_TRUE(expected.lines[0].blocked);
  WrittenSpy written(main());
  action(GetParam().item)->trigger();
  expect_message(sink.messages, Kind::Notice, expected.lines[0].text);
  EXPECT_TRUE(folder_files().empty());
  EXPECT_TRUE(written.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Menu, MarkerCommand,
                         ::testing::Values(WorkbookCase{"huicidianwenjian", "runs"},
                                           WorkbookCase{"yangpindianwenjian", "samples"}),
                         workbook_case_name);

// ---- the three dialogs and their buttons

struct DialogCase {
  const char* item;
  const char* form;
  const char* button;
  const char* id;
  int depth_box;
  std::vector<std::pair<int, QString>> typed;  // text boxes changed before the click
  /// The inputs the dialog must hand to the core, given the depth typed.
  std::function<CommandInputs(const std::string& depth)> inputs;
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.form; }

const DialogCase kDialogs[] = {
    {"shengchengtukuang", "Form3", "Command1", "frame", 3,
     {{1, "某矿区某矿段ZK0101钻孔综合柱状图"}, {9, "2013年1月2日"}, {21, "85"}, {14, "3712.5"}, {24, "WO3"}, {25, "Cu"}},
     [](const std::string& depth) {
       CommandInputs in;
       in.frame.analyses = {"Mo", "WO3", "Cu", "", ""};
       in.frame.title = "某矿区某矿段ZK0101钻孔综合柱状图";
       in.frame.start_date = "2013年1月2日";
       in.frame.dip = "85";
       in.frame.x = "3712.5";
       in.frame.depth = depth;
       return in;
     }},
    {"shengchengzerenbiao", "Form1", "Command3", "signoff", 23,
     {{12, "张三"}, {18, ""}, {3, "编    制"}},
     [](const std::string& depth) {
       CommandInputs in;
       const char* cells[22] = {"*****有限公司", "**矿区**矿段ZK****钻孔综合柱状图", "编    制", "***",
                                "资料来源", "实测", "审    核", "***", "比 例 尺", "1：200", "项目负责", "张三",
                                "日    期", "2012.5.13", "总工程师", "***", "图    号", "", "总 经 理", "***",
                                "顺 序 号", "1"};
       for (int n = 1; n <= 22; ++n) in.sign_off.cell(n) = cells[n - 1];
       in.sign_off.depth = depth;
       return in;
     }},
    {"kongshengbiao", "Form4", "Command1", "depth-tables", 93,
     // the survey numbers (Text3 on) are labels; the cells typed are written
     {{3, "60.5"}, {14, "50.03"}, {25, "49.99"}, {92, "其他仪器"}},
     [](const std::string& depth) {
       CommandInputs in;
       in.depth_tables.depth = depth;
       SurveyGrid grid;
       grid.checks[0][0] = "50.03";
       grid.checks[1][0] = "49.99";
       grid.checks[2][0] = "0.04";  // the error left empty is their difference
       grid.method = "其他仪器";
       in.depth_tables.grid = grid;
       return in;
     }},
};

class DialogCommand : public ShellTest, public ::testing::WithParamInterface<DialogCase> {
 protected:
  QPointer<QWidget> fill(const std::string& depth) {
    const DialogCase& c = GetParam();
    QPointer<QWidget> form = open(c.item, c.form);
    if (!form) return form;
    for (const auto& [n, text] : c.typed) box(form, n)->setText(text);
    box(form, c.depth_box)->setText(QString::fromStdString(depth));
    return form;
  }
  void click(QWidget* form) { form->findChild<QPushButton*>(GetParam().button)->click(); }
};

TEST_P(DialogCommand, ButtonWritesTheCoresFilesSaysSoAndClosesTheDialog) {
  const DialogCase& c = GetParam();
  const Outcome expected = core_outcome(command(c.id), c.inputs("12.5"));
  ASSERT_EQ(expected.error, "");
  QPointer<QWidget> form = fill("12.5");
  ASSERT_TRUE(form);
  WrittenSpy written(main());
  click(form);
  EXPECT_EQ(folder_files(), expected.files);
  expect_message(sink.messages, Kind::Completion, std::string(command(c.id).completion));
  EXPECT_EQ(written.calls.size(), 1u);
  flush_deletes();
  EXPECT_FALSE(form) << "the dialog closes after its command";
}

TEST_P(DialogCommand, ABadDepthShowsTheErrorWritesNothingAndKeepsTheDialog) {
  const DialogCase& c = GetParam();
  const Outcome expected = core_outcome(command(c.id), c.inputs("十二米"));
  ASSERT_NE(expected.error, "");
  QPointer<QWidget> form = fill("十二米");
  ASSERT_TRUE(form);
  click(form);
  expect_message(sink.messages, Kind::Failure, expected.error);
  EXPECT_TRUE(folder_files().empty());
  flush_deletes();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(box(form, c.depth_box)->text(), "十二米");
  EXPECT_EQ(box(form, c.typed.front().first)->text(), c.typed.front().second);
}

TEST_P(DialogCommand, AFileThatCannotBeWrittenShowsTheErrorAndChangesNoFile) {
  const DialogCase& c = GetParam();
  // The last file the command writes on every workbook is taken by a folder of that name.
  std::string_view last;
  for (const ExchangeFile& f : command(c.id).files)
    if (std::ranges::find(files::kAll, f.name, &ExchangeFile::name) != files::kAll.end()) last = f.name;
  std::filesystem::create_directory(folder() / utf8_path(std::string(last)));
  QPointer<QWidget> form = fill("100");
  ASSERT_TRUE(form);
  click(form);
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].kind, Kind::Failure);
  EXPECT_TRUE(sink.messages[0].text.contains(QString::fromUtf8(last.data(), last.size())));
  EXPECT_TRUE(folder_files().empty());
  flush_deletes();
  EXPECT_TRUE(form && form->isVisible());
}

// Pressed at once, a dialog gives the files of the core's defaults: each field reaches the
// input it was filled from.
TEST_P(DialogCommand, DefaultsAreTheCoresDefaults) {
  without_workbook();
  const DialogCase& c = GetParam();
  const Outcome expected = core_outcome(command(c.id), CommandInputs{});
  ASSERT_EQ(expected.error, "");
  QPointer<QWidget> form = open(c.item, c.form);
  ASSERT_TRUE(form);
  click(form);
  EXPECT_EQ(folder_files(), expected.files);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogCommand, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.form); });

/// A second run of an appending command asks once: 覆盖 (the default) leaves one block, 追加 two,
/// 取消 changes nothing; 不再询问 makes the answer the remembered setting.
TEST_F(ShellTest, ASecondRunAsksBeforeAppendingAndReplacesByDefault) {
  auto run_dialog = [&] {
    QWidget* form = open("kongshengbiao", "Form4");
    box(form, 93)->setText("100");
    form->findChild<QPushButton*>("Command1")->click();
    flush_deletes();
  };
  MemoryFolder once;
  CommandInputs inputs;
  inputs.depth_tables.depth = "100";
  run_command(command("depth-tables"), inputs, once);
  const struct {
    int answer;
    int blocks;  // in 孔深孔斜.wat afterwards
  } cases[] = {{0, 1}, {1, 2}, {2, 2}};
  run_dialog();
  EXPECT_EQ(folder_files(), once.files);
  for (const auto& c : cases) {
    sink.questions.clear();
    sink.answers = {c.answer};
    run_dialog();
    ASSERT_EQ(sink.questions.size(), 1u) << c.answer;
    EXPECT_TRUE(sink.questions[0].contains("孔深孔斜.wat 已有")) << sink.questions[0].toStdString();
    EXPECT_EQ(exchange_block_count(zelmar::testing::file_bytes(folder("孔深孔斜.wat")), Layout::Point), c.blocks)
        << c.answer;
  }
  // 不再询问 with 覆盖: the setting is on, and no more questions
  sink.questions.clear();
  sink.tick_dont_ask = true;
  run_dialog();
  EXPECT_TRUE(action("fugaizhuijiawenjian")->isChecked());
  sink.questions.clear();
  run_dialog();
  EXPECT_TRUE(sink.questions.empty());
  EXPECT_EQ(folder_files(), once.files);
}

/// The scale chosen in the frame dialog holds for every command after it: the frame, the
/// sign-off block (whose 比例尺 cell now starts at "1：500") and the workbook commands.
TEST_F(ShellTest, TheFrameDialogsScaleHoldsForEveryCommandAfterIt) {
  without_workbook();
  QWidget* frame = open("shengchengtukuang", "Form3");
  ASSERT_TRUE(frame);
  frame->findChild<QComboBox*>("Combo1")->setCurrentText("1:500");
  frame->findChild<QPushButton*>("Command1")->click();
  flush_deletes();
  QWidget* sign_off = open("shengchengzerenbiao", "Form1");
  ASSERT_TRUE(sign_off);
  EXPECT_EQ(box(sign_off, 10)->text(), "1：500");
  sign_off->findChild<QPushButton*>("Command3")->click();
  flush_deletes();
  EXPECT_EQ(open("shengchengtukuang", "Form3")->findChild<QComboBox*>("Combo1")->currentText(), "1:500");

  CommandInputs inputs;
  set_depth_scale(inputs, *find_depth_scale("1:500"));
  MemoryFolder core;
  run_command(command("frame"), inputs, core);
  run_command(command("signoff"), inputs, core);
  EXPECT_EQ(folder_files(), core.files);
  EXPECT_NE(core.files.at("图框.wal").find("\r\n0,-1000\r\n"), std::string::npos);  // 500 m at 2 units a metre
}

}  // namespace
}  // namespace zelmar::gui::testing
