// Reading in the background: the window answers while the current hole is read, and the hole is
// read once until one of its files changes its size or time.
#include <QEvent>
#include <QStatusBar>
#include <QLabel>
#include <QProgressDialog>
#include <QSemaphore>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/workbook/isolation/load_workbook.h"
#include "gui/work/background.h"
#include "gui/work/hole_cache.h"
#include "shell_fixture.h"
#include "support/temp_dir.h"
#include "support/workbook_draft.h"

namespace zelmar::gui::testing {
namespace {

/// What the main window's summary shows (its label "gaiyao").
QString summary_of(const QWidget& window) {
  // A missing label gives an empty text, so the comparison fails instead of the test crashing on a
  // null pointer.
  const auto* label = window.findChild<QLabel*>("gaiyao");
  return label ? label->text() : QString();
}

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zelmar::testing::data;

/// Readers that count their reads: the workbook's made up (any file will do), the database's real.
struct CountingReaders {
  // Atomic, so that the counts are right whichever thread a reader is called on.
  std::atomic<int> workbooks = 0, databases = 0;
  // Both lambdas hold this, so the counter has to outlive the cache that keeps them; the tests
  // declare it first.
  HoleCache::Readers readers() {
    return {[this](const fs::path&) {
              ++workbooks;
              return zelmar::testing::WorkbookDraft("数过的工作簿").build();
            },
            [this](const fs::path& path) {
              ++databases;
              return DrillholeDatabase(path);
            }};
  }
};

// Moves the time on from the file's own stamp and not from the clock, so a change shows without
// any waiting.
void later_by(const fs::path& path, std::chrono::seconds by) { fs::last_write_time(path, fs::last_write_time(path) + by); }

// change runs on the source after it has been read once and asked for twice; read_again tells
// whether the next request should read it anew.
struct SourceChange {
  const char* name;
  bool database;
  std::function<void(const fs::path& source)> change;
  bool read_again;
};

class HoleCacheChange : public ::testing::TestWithParam<SourceChange> {};

TEST_P(HoleCacheChange, ReadsAgainOnlyWhenAFileOfTheSourceChangesItsSizeOrTime) {
  const SourceChange& c = GetParam();
  zelmar::testing::TempDir dir;
  fs::path source = dir.path() / "ZK1.xls";
  std::optional<std::string> hole;
  if (c.database) {
    // A database is a folder of tables and needs the name of a hole; a workbook is one file and
    // its hole stays nullopt. The workbook's bytes do not matter, since the counting reader never
    // opens it.
    source = dir.path() / "项目库";
    fs::copy(data("database/mining-export"), source);
    hole = "DH01";
  } else {
    std::ofstream(source) << "工作簿";
  }
  CountingReaders count;
  HoleCache holes(count.readers());
  const auto first = holes.hole(source, hole);
  EXPECT_EQ(holes.hole(source, hole), first) << "the same hole twice is read once";
  // Up to here one read has served two requests, so the total below is 1 if the change goes
  // unnoticed and 2 if it is seen.
  c.change(source);
  const auto after = holes.hole(source, hole);
  EXPECT_EQ(count.workbooks + count.databases, c.read_again ? 2 : 1);
  EXPECT_EQ(after == first, !c.read_again);
}

// Size and time are varied one at a time. For a database it is the tables inside that count: a new
// time on the folder alone causes no read, while a table that was added or rewritten does.
INSTANTIATE_TEST_SUITE_P(
    Changes, HoleCacheChange,
    ::testing::Values(
        SourceChange{"Nothing", false, [](const fs::path&) {}, false},
        SourceChange{"WorkbookSaved", false, [](const fs::path& p) { later_by(p, 2s); }, true},
        SourceChange{"WorkbookOfAnotherSizeWithItsTimeKept", false,
                     [](const fs::path& p) {
                       // The time is put back after appending, which leaves the size as the only
                       // sign of the change.
                       const auto time = fs::last_write_time(p);
                       std::ofstream(p, std::ios::app) << "，又改了";
                       fs::last_write_time(p, time);
                     },
                     true},
        SourceChange{"DatabaseFoldersTimeOnly", true, [](const fs::path& p) { later_by(p, 2s); }, false},
        SourceChange{"ATableWrittenAgainInPlaceWithTheFoldersTimeKept", true,
                     [](const fs::path& p) {
                       // Restoring the folder's time leaves only the table's own size and time to
                       // give the change away, so a cache that looked at the folder alone would
                       // miss it.
                       const auto folder_time = fs::last_write_time(p);
                       std::ofstream(p / "runs.csv", std::ios::app) << "DH02,0,40,38\n";
                       fs::last_write_time(p, folder_time);
                     },
                     true},
        SourceChange{"ATableAdded", true, [](const fs::path& p) { fs::copy_file(p / "survey.csv", p / "测斜表.csv"); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HoleCache, AnotherHoleOfTheSameDatabaseIsNotReadAgainAndAFailureIsKeptAsTheReadIs) {
  zelmar::testing::TempDir dir;
  const fs::path db = dir.path() / "项目库";
  fs::copy(data("database/mining-export"), db);
  CountingReaders count;
  HoleCache holes(count.readers());
  EXPECT_EQ(holes.hole(db, "DH01")->name(), holes.hole(db, "DH01")->name());
  EXPECT_NE(holes.hole(db, "DH02"), nullptr);
  EXPECT_EQ(holes.database(db), holes.database(db));
  // Two holes and the database itself, asked for several times, all come from one read.
  EXPECT_EQ(count.databases, 1);
  // A hole the database does not have ends in an Error, not in a null result.
  EXPECT_THROW(holes.hole(db, "DH99"), Error);

  // a workbook that cannot be read is not read again until it changes
  int failures = 0;
  // The number in the message tells which read failed: a second "无法读取 1" is the kept error, while
  // "无法读取 2" comes from a new attempt. No database is read from here on, hence the null reader.
  holes.set_readers({[&failures](const fs::path&) -> Workbook { throw Error("无法读取 " + std::to_string(++failures)); },
                     nullptr});
  const fs::path broken = dir.path() / "坏.xls";
  std::ofstream(broken) << "坏";
  const auto message = [&] {
    try {
      holes.hole(broken, std::nullopt);
    } catch (const Error& e) {
      return std::string(e.what());
    }
    // Reached only when no error was thrown; the text matches none of the expected messages.
    return std::string("读到了");
  };
  EXPECT_EQ(message(), "无法读取 1");
  EXPECT_EQ(message(), "无法读取 1");
  later_by(broken, 2s);
  EXPECT_EQ(message(), "无法读取 2");
}

/// Counts the events of one kind that reach an object.
class EventCount : public QObject {
 public:
  // Counts from construction on, so events delivered earlier are left out. Qt removes the filter
  // when this object is destroyed, so a counter on the stack may go before the window it watches.
  EventCount(QObject* watched, QEvent::Type type) : type_(type) { watched->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_) ++count;
    // false passes the event on; true would keep paints and resizes from the window being tested.
    return false;
  }

 private:
  QEvent::Type type_;
};

TEST_F(ShellTest, TheWindowAnswersWhileTheHoleIsReadAndShowsItOnceRead) {
  main().show();
  const fs::path workbook = folder("ZK7.xls");
  fs::copy_file(data_file("sample-hole.xls"), workbook);
  // a reader held until the test lets it go (or gives up, so that a stuck window fails)
  QSemaphore go;
  // Set on the reading side and looked at from the window's timer, hence atomic.
  std::atomic<bool> reading = false;
  main().holes().set_readers({[&](const fs::path& path) {
                                reading = true;
                                // If the read ran on the window's own thread, no timer could fire
                                // to release it; it would give up after 30 s and the checks below
                                // would fail instead of the test hanging.
                                if (!go.tryAcquire(1, 30000)) throw Error("读取一直没有放行");
                                return load_workbook(path);
                              },
                              nullptr});
  EventCount paints(&main(), QEvent::Paint), resizes(&main(), QEvent::Resize), posted(&main(), QEvent::User);
  QString summary_meanwhile, progress_text;
  bool read_outstanding = false, busy = false;
  int answered = 0;
  // Fires during the read and gives the window work: a resize, a repaint and an event of its own.
  // Both timers have to be set before open_workbook, which returns only once the read is over.
  QTimer::singleShot(50, &main(), [&] {
    busy = background_busy();
    summary_meanwhile = summary_of(main());
    main().resize(main().width() + 40, main().height() + 20);
    main().update();
    QCoreApplication::postEvent(&main(), new QEvent(QEvent::User));
  });
  // Waits past the delay of the progress dialog, so that it is on screen when its text is taken.
  // The counts are taken before the release, so they cover only the time the reader was held.
  QTimer::singleShot(kProgressDelayMs + 300, &main(), [&] {
    read_outstanding = reading;  // and held
    answered = paints.count + resizes.count + posted.count;
    EXPECT_GT(paints.count, 0);
    EXPECT_GT(resizes.count, 0);
    EXPECT_EQ(posted.count, 1);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) progress_text = p->labelText();
    // Lets the reader finish, and with it the open_workbook call that this timer runs inside.
    go.release();
  });
  main().open_workbook(QString::fromStdString(path_utf8(workbook)));
  EXPECT_TRUE(read_outstanding);
  EXPECT_TRUE(busy);
  EXPECT_EQ(summary_meanwhile, "正在读取钻孔工作簿……");
  // At least one paint, one resize and the one posted event.
  EXPECT_GE(answered, 3);
  EXPECT_EQ(progress_text, "正在读取钻孔工作簿……");
  // the read arrives afterwards, and the progress is gone
  EXPECT_FALSE(background_busy());
  EXPECT_EQ(main().workbook_read(), MainWindow::WorkbookRead::Read);
  EXPECT_TRUE(summary_of(main()).contains("回次")) << summary_of(main()).toStdString();
  // A progress dialog may still exist, but none may be visible.
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<QProgressDialog*>(w) && w->isVisible());
}

TEST_F(ShellTest, TwoActionsReadTheHoleOnceAndASavedWorkbookIsReadAgain) {
  services().marker = folder("没有/excel.bz");
  const fs::path workbook = folder("ZK8.xls");
  fs::copy_file(data_file("sample-hole.xls"), workbook);
  std::atomic<int> reads = 0;
  main().holes().set_readers({[&](const fs::path& path) {
                                ++reads;
                                return load_workbook(path);
                              },
                              nullptr});
  main().open_workbook(QString::fromStdString(path_utf8(workbook)));
  // Opening the workbook is the first read; the command and the dialog that follow have to make do
  // with it.
  ASSERT_EQ(reads, 1);
  action("huicidianwenjian")->trigger();
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_STREQ(kind_name(sink.messages[0].kind), "completion") << sink.messages[0].text.toStdString();
  EXPECT_NE(open("shengchengtukuang", "Form3"), nullptr);
  EXPECT_EQ(reads, 1) << "a command and a dialog read the hole read as it opened";
  // saved in the spreadsheet program meanwhile: the next action reads it again, once
  later_by(workbook, 2s);
  // The newer time makes this action read again, the second read; the one after it finds the file
  // unchanged and reads nothing.
  action("fenchengdianwenjian")->trigger();
  EXPECT_EQ(reads, 2);
  action("yangpindianwenjian")->trigger();
  EXPECT_EQ(reads, 2);
}

TEST_F(ShellTest, NoSecondRunStartsWhileOneIsInProgress) {
  services().marker = folder("没有/excel.bz");
  main();
  QSemaphore go;
  main().holes().set_readers({[&](const fs::path& path) {
                                // Holds the first run at its read, so that the second action falls
                                // inside it.
                                if (!go.tryAcquire(1, 30000)) throw Error("读取一直没有放行");
                                return load_workbook(path);
                              },
                              nullptr});
  QString status_meanwhile;
  // Runs while the first trigger() below is still waiting for its hole. The second action has to
  // return at once with a status message, for the reader is released only after it.
  QTimer::singleShot(50, &main(), [&] {
    action("fenchengdianwenjian")->trigger();  // 分层点文件, while 回次点文件 waits for its hole
    status_meanwhile = main().statusBar()->currentMessage();
    go.release();
  });
  action("huicidianwenjian")->trigger();
  EXPECT_EQ(status_meanwhile, "正在生成上一次的文件，请等它完成后再试");
  // One message and one file: the second action was turned away, not queued to run after the
  // first.
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_STREQ(kind_name(sink.messages[0].kind), "completion") << sink.messages[0].text.toStdString();
  EXPECT_TRUE(folder_files().count("回次点.wat"));
  EXPECT_FALSE(folder_files().count("分层点.wat"));
}

}  // namespace
}  // namespace zelmar::gui::testing
