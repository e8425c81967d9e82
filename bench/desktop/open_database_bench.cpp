// The desktop opening a drillhole database of HOLES holes (1,000) of 3 x ROWS rows (500) each,
// CSV tables made here as bench/database makes its own, as 文件 › 打开钻孔数据库… does: the database read, its
// holes listed, one chosen and read, its summary shown. Prints the longest stall of the UI
// thread meanwhile, the longest gap between two turns of a 1 ms timer (target at most 100 ms),
// against its floor: the stall of the same reads on the UI thread, as the desktop read before,
// side by side in the same rounds.
//
//   open_database_bench [HOLES] [ROWS] [--rounds N] [--screenshot FILE]
//
// With --screenshot (under an X server: xvfb-run) the read is made 2 s slower and the screen
// is saved to FILE while it goes on, with its progress showing.
#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/base/path_text.h"
#include "core/database/drillhole_database.h"
#include "core/run/workbook_summary.h"
#include "core/workbook/isolation/load_workbook.h"
#include "gui/shell/choosers.h"
#include "gui/shell/desktop.h"
#include "gui/shell/main_window.h"
#include "gui/shell/message_sink.h"

namespace {
namespace fs = std::filesystem;
using namespace zelmar;
using namespace zelmar::gui;
using Clock = std::chrono::steady_clock;

class Messages : public MessageSink {
 public:
  std::vector<QString> shown;
  void show(QWidget*, Kind, const QString& text) override { shown.push_back(text); }
  int ask(QWidget*, const Question&) override { return 0; }
};

class NoDesktop : public Desktop {
 public:
  bool open(const QUrl&) override { return true; }
};

/// Chooses the database given and its first hole.
class Answers : public Choosers {
 public:
  QString database_answer;
  QString workbook(QWidget*, const QString&) override { return {}; }
  QStringList workbooks(QWidget*, const QString&) override { return {}; }
  QString folder(QWidget*, const QString&, const QString&) override { return {}; }
  QString database(QWidget*, const QString&) override { return database_answer; }
  int hole(QWidget*, const QString&, const QStringList&) override { return 0; }
};

/// The tables of `holes` holes of `rows` runs, layers and samples of 1 m each.
void make_database(const fs::path& dir, int holes, int rows) {
  fs::create_directories(dir);
  std::ofstream collar(dir / "collar.csv"), runs(dir / "runs.csv"), geology(dir / "geology.csv"),
      assay(dir / "assay.csv");
  collar << "HOLE_ID,开孔坐标E,开孔坐标N,RL,MAX_DEPTH,AZI,DIP\n";
  runs << "HOLE_ID,FROM,TO,CORE\n";
  geology << "HOLE_ID,FROM,TO,STRAT,LITH,DESC\n";
  assay << "HOLE_ID,SAMPLE_ID,FROM,TO,Au (g/t),Cu (%)\n";
  for (int h = 1; h <= holes; ++h) {
    const std::string id = "ZK" + std::to_string(1000 + h);
    collar << id << ',' << 512000 + h << ',' << 3712000 + h << ",1250.5," << rows << ",135,-90\n";
    for (int r = 0; r < rows; ++r) {
      runs << id << ',' << r << ',' << r + 1 << ",0.9" << r % 10 << '\n';
      geology << id << ',' << r << ',' << r + 1 << ",J3x,花岗岩,灰白色中粒花岗岩，块状构造，第" << r + 1 << "层\n";
      assay << id << ",H" << r + 1 << ',' << r << ',' << r + 1 << ",0." << r % 10 << ",0.0" << r % 7 << '\n';
    }
  }
}

/// The longest gap between two turns of a 1 ms timer while `work` runs on the UI thread.
double longest_stall_ms(const std::function<void()>& work) {
  QTimer ticks;
  ticks.setTimerType(Qt::PreciseTimer);
  ticks.setInterval(1);
  Clock::time_point last = Clock::now();
  double longest = 0;
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    const auto now = Clock::now();
    longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  });
  ticks.start();
  bool done = false;
  // started from the event loop, as a menu item starts it; the gap up to the first turn counts
  QTimer::singleShot(5, [&] {
    last = Clock::now();
    work();
    done = true;
  });
  while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // the turn after the work ends the last gap
  const auto end = Clock::now();
  QCoreApplication::processEvents();
  longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - end).count());
  return std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - last).count());
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto code = workbook_reader_mode(argc, argv)) return *code;
  int holes = 1000, rows = 500, rounds = 3, given = 0;
  QString screenshot;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--rounds" && i + 1 < argc) rounds = std::atoi(argv[++i]);
    else if (a == "--screenshot" && i + 1 < argc) screenshot = QString::fromLocal8Bit(argv[++i]);
    else (given++ == 0 ? holes : rows) = std::atoi(argv[i]);
  }
  if (screenshot.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Zelmar"));
  QApplication::setApplicationName(QStringLiteral("zelmar-bench"));
  QTemporaryDir settings, work;
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  const fs::path database = utf8_path(work.path().toStdString()) / "项目库";
  make_database(database, holes, rows);

  Messages messages;
  NoDesktop desktop;
  Answers answers;
  answers.database_answer = QString::fromStdString(path_utf8(database / "collar.csv"));
  ShellServices services;
  services.messages = &messages;
  services.desktop = &desktop;
  services.choosers = &answers;
  services.workbook = database / "没有.xls";
  services.marker = database / "没有" / "excel.bz";

  if (!screenshot.isEmpty()) {
    MainWindow window(services);
    window.show();
    window.holes().set_readers({[](const fs::path& p) { return load_workbook(p); },
                                [](const fs::path& p) {
                                  std::this_thread::sleep_for(std::chrono::seconds(2));
                                  return DrillholeDatabase(p);
                                }});
    bool saved = false;
    QTimer::singleShot(1500, [&] { saved = window.screen()->grabWindow(0).save(screenshot); });
    QTimer::singleShot(100, [&] { window.open_database(answers.database_answer); });
    QTimer::singleShot(4000, &app, &QCoreApplication::quit);
    QApplication::exec();
    std::printf("%s %s\n", saved ? "saved" : "could not save", screenshot.toLocal8Bit().constData());
    return saved ? 0 : 1;
  }

  std::vector<double> background, floor, opened_seconds;
  for (int round = 0; round < rounds; ++round) {
    {
      QSettings().clear();  // a first start each round: the window opens with no hole to read
      MainWindow window(services);
      window.show();
      const auto start = Clock::now();
      background.push_back(longest_stall_ms([&] { window.open_database(answers.database_answer); }));
      opened_seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
      if (window.workspace().database_hole() != std::optional<std::string>("ZK1001") ||
          window.workbook_read() != MainWindow::WorkbookRead::Read) {
        std::fprintf(stderr, "the database did not open: %s\n",
                     messages.shown.empty() ? "" : messages.shown.back().toUtf8().constData());
        return 1;
      }
    }
    // the floor: the same reads on the UI thread, as the desktop made them before
    floor.push_back(longest_stall_ms([&] {
      const DrillholeDatabase read(database);
      const auto listed = hole_summaries(read);
      const Workbook hole = load_database_hole(database, listed.front().id);
      (void)summary_text(summarize_workbook(hole));
    }));
  }
  std::printf("opening a database of %d holes of 3 x %d rows, %d rounds: the longest stall of the UI thread\n", holes,
              rows, rounds);
  std::printf("%-34s %10s %10s\n", "", "median ms", "worst ms");
  std::printf("%-34s %10.1f %10.1f\n", "in the background (the desktop)", median(background),
              *std::max_element(background.begin(), background.end()));
  std::printf("%-34s %10.1f %10.1f\n", "on the UI thread (floor, before)", median(floor),
              *std::max_element(floor.begin(), floor.end()));
  std::printf("opened in %.2f s (median); longest stall %.1f ms (target at most 100 ms), %.3f x the floor's\n",
              median(opened_seconds),
              median(background), median(background) / median(floor));
  return 0;
}
