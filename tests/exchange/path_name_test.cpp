/*
 * Checks which texts may serve as one file or folder name, how a refusal is worded, how long a
 * folder's path may grow and which names count as the same on a disk that ignores case. name_fault
 * returns the broken rule or nothing; path_component turns an accepted name into a path, or throws
 * an Error that puts the hole and the field before that rule. named_folder adds the check of the
 * path's length. Most messages are compared whole, so a change of wording fails here too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/base/path_name.h"
#include "core/base/path_text.h"
#include "core/base/error.h"
#include "core/platform/file_system.h"

namespace zelmar {
namespace {
namespace fs = std::filesystem;

using namespace std::string_literals;

// One table for every build: what Linux takes and Windows would not is refused on both.
TEST(PathName, ANameIsOnePlainComponentOnEveryPlatformOrRefusedWithItsRule) {
  // A std::string and the s suffix keep the NUL inside "ZK\0" "1", where a char pointer would end
  // the name at ZK. Length counts in UTF-8 bytes: 85 hanzi of three bytes make 255 and pass, one
  // 'a' more makes 256 and fails. A device name is looked for before the first dot with trailing
  // blanks dropped, so "NUL .tar.gz" is refused for NUL.
  const struct {
    std::string name;
    const char* fault;  // nullptr: accepted
  } cases[] = {
      {"ZK1", nullptr},
      {"青石岭ZK1201", nullptr},
      {"ZK-1_2 (新) #3", nullptr},
      {".zelmar-like", nullptr},  // a leading dot is a plain name
      {"ZK1.bak", nullptr},
      {"CON1", nullptr},  // a device name only when it stands alone before a dot
      {"COM10", nullptr},
      {"CONOUT", nullptr},
      {"XCON", nullptr},
      {"COM\u00B9x", nullptr},
      {std::string(255, 'a'), nullptr},
      {[] { std::string s; for (int i = 0; i < 85; ++i) s += "孔"; return s; }(), nullptr},  // 255 bytes
      {"", "名字是空的"},
      {".", "“.” 指文件夹本身"},
      {"..", "“..” 指上一级文件夹"},
      {"...", "“...” 以“.”结尾：Windows 会去掉名字结尾的点"},
      {"/etc", "含有“/”：Linux 和 Windows 都用它分隔文件夹"},
      {"../逃逸", "含有“/”：Linux 和 Windows 都用它分隔文件夹"},
      {"..\\逃逸", "含有“\\”：Windows 用它分隔文件夹"},
      {"C:ZK1", "含有“:”：Windows 用它标明盘符和文件的数据流"},
      {"ZK?1", "含有“?”：Windows 的文件名不能含有 < > : \" / \\ | ? *"},
      {"ZK|1", "含有“|”：Windows 的文件名不能含有 < > : \" / \\ | ? *"},
      {"ZK\0" "1"s, "含有空字符 U+0000"},
      {"ZK\t1", "含有控制字符 U+0009"},
      {"ZK1\n", "含有控制字符 U+000A"},
      {"ZK\x7F", "含有控制字符 U+007F"},
      {"ZK\u0085", "含有控制字符 U+0085"},
      {"ZK1.", "“ZK1.” 以“.”结尾：Windows 会去掉名字结尾的点"},
      {"ZK1 ", "“ZK1 ” 以空格结尾：Windows 会去掉名字结尾的空格"},
      {"CON", "“CON” 是 Windows 的设备名"},
      {"con", "“con” 是 Windows 的设备名"},
      {"Aux", "“Aux” 是 Windows 的设备名"},
      {"nul", "“nul” 是 Windows 的设备名"},
      {"PRN", "“PRN” 是 Windows 的设备名"},
      {"LPT9", "“LPT9” 是 Windows 的设备名"},
      {"com1", "“com1” 是 Windows 的设备名"},
      {"COM\u00B9", "“COM\u00B9” 是 Windows 的设备名"},
      {"lpt\u00B3", "“lpt\u00B3” 是 Windows 的设备名"},
      {"CONIN$", "“CONIN$” 是 Windows 的设备名"},
      {"con.txt", "“con.txt” 的“.”前是 Windows 的设备名 CON，带扩展名也指那个设备"},
      {"NUL .tar.gz", "“NUL .tar.gz” 的“.”前是 Windows 的设备名 NUL，带扩展名也指那个设备"},
      {"conout$.log", "“conout$.log” 的“.”前是 Windows 的设备名 CONOUT$，带扩展名也指那个设备"},
      {std::string(256, 'a'), "长 256 字节，超过文件名的上限 255 字节（UTF-8）"},
      {[] { std::string s = "a"; for (int i = 0; i < 85; ++i) s += "孔"; return s; }(),
       "长 256 字节，超过文件名的上限 255 字节（UTF-8）"},
      {"ZK\xFF", "含有不是 UTF-8 文字的字节 0xFF"},
      {"ZK\xED\xA0\x80", "含有不是 UTF-8 文字的字节 0xED"},  // a surrogate
  };
  for (const auto& c : cases) {
    const auto fault = name_fault(c.name);
    if (!c.fault) {
      EXPECT_FALSE(fault) << shown_name(c.name) << ": " << fault.value_or("");
      // An accepted name becomes a path unchanged; nothing is trimmed or replaced.
      EXPECT_EQ(path_component(c.name, {"ZK1", "工程号"}), utf8_path(c.name));
      continue;
    }
    // value_or puts a readable text in the failure when a name that should be refused was
    // accepted.
    EXPECT_EQ(fault.value_or("(accepted)"), c.fault) << shown_name(c.name);
    // what the user reads names the hole, the field and the rule
    try {
      // The bad name also stands in for the hole's, so the message has to pass it through
      // shown_name before printing it.
      path_component(c.name, {c.name, "工程号"});
      ADD_FAILURE() << shown_name(c.name) << " was taken";
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), "钻孔 " + shown_name(c.name) + " 的工程号不能用作文件夹名：" + c.fault);
    }
  }
}

TEST(PathName, TheRefusalSaysWhoseNameItIsAndWhatItNames) {
  try {
    path_component("CON", {"CON", "工程号"});
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "钻孔 CON 的工程号不能用作文件夹名：“CON” 是 Windows 的设备名");
  }
  try {
    // NameUse::File changes the message from 文件夹名 to 文件名; without it the name is taken as a
    // folder's.
    path_component("ZK\0" "1.png"s, {"ZK\0" "1"s, "图片文件名"}, NameUse::File);
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "钻孔 ZK<U+0000>1 的图片文件名不能用作文件名：含有空字符 U+0000");
  }
  // A control character is shown by its code point, a byte that is no UTF-8 by its value. The
  // literals are split because b and c are hex digits and would be read into the escapes.
  EXPECT_EQ(shown_name("a\x01" "b\xFE" "c"), "a<U+0001>b<0xFE>c");
}

TEST(PathName, AFolderIsRefusedWhenItsPathWithTheLongestNameInItPassesThePlatformsLimit) {
  const std::size_t limit = platform::name_limits().path;
  const fs::path base = fs::temp_directory_path();
  // grows the path by plain components until a name of 100 to 251 characters just fits in it
  fs::path folder = base;
  // Returns a fault, so a true result means there is no room and !room(f) means the path fits.
  const auto room = [](const fs::path& f) { return path_room_fault(f, kLongestScratchName); };
  // A step and its separator add 151 characters. The loop below stops when one more step would
  // leave no room for a name of 100, so last can then grow from 100 to the limit and still be a
  // legal name.
  const std::string step(150, 'd');
  while (!room(folder / step / std::string(100, 'e'))) folder /= step;
  std::string last(100, 'e');
  while (!room(folder / (last + "e"))) last += 'e';
  // Were last longer than 255 bytes, the name itself would be refused and the path's limit would
  // not be what is tested.
  ASSERT_LE(last.size(), 255u);
  EXPECT_FALSE(room(folder / last));
  EXPECT_NO_THROW(named_folder(folder, last, {"ZK1", "工程号"}));
  const auto fault = room(folder / (last + "e"));
  ASSERT_TRUE(fault);
  EXPECT_NE(fault->find("超过"), std::string::npos) << *fault;
  EXPECT_NE(fault->find(std::to_string(limit)), std::string::npos) << *fault;
  try {
    named_folder(folder, last + "e", {"ZK1", "工程号"});
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "钻孔 ZK1 的文件夹 " + path_utf8(folder / (last + "e")) + " 不能使用：" + *fault);
  }
  // the longest name the folder holds counts when it is longer than a commit's temporary ones
  EXPECT_TRUE(path_room_fault(folder / last, kLongestScratchName + 1));
}

TEST(PathName, NamesThatOneFolderWouldTakeOnACaseBlindDiskShareTheirKey) {
  const struct {
    const char* a;
    const char* b;
    bool twins;
    bool composed;  // the same but for the way the characters are composed
  } cases[] = {
      {"ZK1", "zk1", true, false},
      {"ZK1", "ZK1", true, true},
      {"Zk1", "zK1", true, false},
      {"\u00C9", "\u00E9", true, false},        // É é
      {"caf\u00E9", "cafe\u0301", true, true},  // NFC and NFD
      {"CAF\u00C9", "cafe\u0301", true, false},
      {"\u03A3", "\u03C3", true, false},  // Σ σ
      {"ZK1", "ZK2", false, false},
      {"ZK1", "ZK1 ", false, false},
      {"孔1", "孔2", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(folder_name_key(c.a) == folder_name_key(c.b), c.twins) << c.a << " " << c.b;
    EXPECT_EQ(same_composed(c.a, c.b), c.composed) << c.a << " " << c.b;
  }
}

}  // namespace
}  // namespace zelmar
