// The help commands: the readme beside the program and the About box's web page.
#include <QPushButton>
#include <QSettings>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "gui/shell/help_paths.h"
#include "gui/shell/system_desktop.h"
#include "shell_fixture.h"

namespace zelmar::gui::testing {
namespace {

// The readme that lies beside the program names the version the program is: the one of the
// build, which the About box shows too.
TEST(Readme, NamesTheVersionOfTheBuild) {
  std::ifstream in(std::filesystem::path(ZELMAR_TEST_DATA) / ".." / ".." / "docs" / "readme.txt");
  std::string first;
  ASSERT_TRUE(std::getline(in, first));
  EXPECT_EQ(first, "Zelmar 钻孔柱状图 " ZELMAR_VERSION);
}

// The separator is a parameter, so Windows and Unix paths are both tested whatever system runs the
// test.
struct ReadmeCase {
  const char* folder;
  char separator;
  const char* path;
};

class ReadmePath : public ::testing::TestWithParam<ReadmeCase> {};

TEST_P(ReadmePath, AddsOneSeparatorUnlessTheFolderEndsWithOne) {
  const ReadmeCase& c = GetParam();
  EXPECT_EQ(readme_path(QString::fromUtf8(c.folder), QChar(c.separator)), QString::fromUtf8(c.path));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ReadmePath,
    ::testing::Values(ReadmeCase{"C:\\Tools", '\\', "C:\\Tools\\readme.txt"},
                      ReadmeCase{"D:\\", '\\', "D:\\readme.txt"},  // a drive root keeps its one backslash
                      ReadmeCase{"C:\\Program Files\\Chart Tool", '\\', "C:\\Program Files\\Chart Tool\\readme.txt"},
                      ReadmeCase{"D:/", '/', "D:/readme.txt"},  // Qt's own form of a drive root
                      ReadmeCase{"/usr/lib/zelmar", '/', "/usr/lib/zelmar/readme.txt"},
                      ReadmeCase{"/", '/', "/readme.txt"},
                      ReadmeCase{"/home/张工/钻孔 工具", '/', "/home/张工/钻孔 工具/readme.txt"}));

TEST(DefaultWebPage, IsTheGuideBesideTheProgramWithOneSeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"/opt/Chart Tool", "/opt/Chart Tool/guide.html"},
      {"/", "/guide.html"},  // not file://guide.html, a host of that name
      {"D:/", "D:/guide.html"},
  };
  // The expected value is built with fromLocalFile(), so blanks and drive letters are encoded the
  // same way on both sides.
  for (const auto& [folder, path] : cases)
    EXPECT_EQ(default_web_page(QString::fromUtf8(folder)), QUrl::fromLocalFile(QString::fromUtf8(path))) << folder;
}

TEST_F(ShellTest, MoreInfoOpensTheReadmeBesideTheProgramEveryTime) {
  // Triggered twice to show that the command has no once-only state; the recording desktop just
  // notes the addresses and opens nothing.
  action("lejiegengduo")->trigger();
  action("lejiegengduo")->trigger();
  ASSERT_EQ(desktop.urls.size(), 2u);
  for (const QUrl& url : desktop.urls) {
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_EQ(url.toLocalFile(), "/opt/Chart Tool/readme.txt");  // blanks and all, no quotes
  }
  EXPECT_TRUE(sink.messages.empty());  // whether the file exists is not the tool's question
}

// One value of the web page setting and its outcome. A case without an opened address must have a
// setting, because the test looks for that text in the warning.
struct WebPageCase {
  const char* name;
  std::optional<QString> setting;  // the value of about/webPage; none: unset
  std::optional<QUrl> opened;      // none: a warning instead
};

void PrintTo(const WebPageCase& c, std::ostream* os) { *os << c.name; }

class WebPage : public ShellTest, public ::testing::WithParamInterface<WebPageCase> {
 protected:
  // Runs after the fixture's constructor has cleared all settings, so the value stored here
  // survives until the About box uses it. An unset case leaves the key absent, which differs from
  // storing an empty text.
  void SetUp() override {
    QSettings settings;
    settings.remove(kWebPageKey);
    if (GetParam().setting) settings.setValue(kWebPageKey, *GetParam().setting);
  }
  // gtest runs this even when the body stopped at a failed ASSERT, so the key does not leak into a
  // later test.
  void TearDown() override { QSettings().remove(kWebPageKey); }
};

TEST_P(WebPage, ButtonOpensOnlyWebAndFileAddressesAndTheBoxStaysOpen) {
  const WebPageCase& c = GetParam();
  QWidget* about = open("guanyuruanjian", "Form5");
  ASSERT_NE(about, nullptr);
  auto* button = about->findChild<QPushButton*>("Command1");
  // Two clicks must give two openings or two warnings, so a button that works once or a box that
  // closes itself is noticed.
  button->click();
  button->click();
  if (c.opened) {
    ASSERT_EQ(desktop.urls.size(), 2u);
    EXPECT_EQ(desktop.urls[0], *c.opened);
    EXPECT_EQ(desktop.urls[1], *c.opened);
    EXPECT_TRUE(sink.messages.empty());
  } else {
    EXPECT_TRUE(desktop.urls.empty());
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[0].kind, MessageSink::Kind::Failure);
    // The warning has to quote the refused setting, so the user can see what to correct.
    EXPECT_TRUE(sink.messages[0].text.contains(*c.setting));
  }
  // A box that had closed itself would be deleted in this turn, so finding the same window
  // afterwards shows that it stayed open.
  flush_deletes();
  EXPECT_EQ(top_level("Form5"), about);
}

// The refused cases fail for different reasons: ftp and javascript are other schemes, the program
// path has a drive letter where a scheme would be, and http:guide.html has the right scheme but
// names no host.
INSTANTIATE_TEST_SUITE_P(
    Settings, WebPage,
    ::testing::Values(
        WebPageCase{"Unset", std::nullopt, QUrl::fromLocalFile("/opt/Chart Tool/guide.html")},
        WebPageCase{"Https", "https://zelmar.example/guide/", QUrl("https://zelmar.example/guide/")},
        WebPageCase{"Http", "http://intranet/zelmar", QUrl("http://intranet/zelmar")},
        WebPageCase{"File", "file:///usr/share/doc/zelmar/guide.html", QUrl::fromLocalFile("/usr/share/doc/zelmar/guide.html")},
        WebPageCase{"Ftp", "ftp://zelmar.example/guide", std::nullopt},
        WebPageCase{"Script", "javascript:alert(1)", std::nullopt},
        WebPageCase{"Program", "C:\\Windows\\notepad.exe", std::nullopt},
        WebPageCase{"HostlessHttp", "http:guide.html", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, TheSystemsDesktopIsNotHandedAFileThatDoesNotExist) {
  // so that the user hears of a guide or folder that is not there instead of nothing at all
  SystemDesktop system;
  EXPECT_FALSE(system.open(QUrl::fromLocalFile(QString::fromStdString(path_utf8(folder("没有的手册.html"))))));
}

}  // namespace
}  // namespace zelmar::gui::testing
