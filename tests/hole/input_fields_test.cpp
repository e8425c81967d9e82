#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/commands.h"
#include "core/input_fields.h"

namespace zelmar::testing {
namespace {

// The keys the desktop has stored its values under and errors name fields by: they outlive a
// program's version, so a key changes only with a reader of the old one.
TEST(FieldTable, EachKeyKeepsItsOptionSettingBoxAndTitle) {
  struct Case {
    FieldKey key;
    std::string_view option, setting;
    int box;
    std::string title;
  };
  const Case cases[] = {
      {FieldKey::Title, "--title", "title", 1, "图框：柱状图标题"},
      {FieldKey::Dip, "--dip", "dip", 21, "图框：钻孔倾角"},
      {FieldKey::Company, "--company", "company", 1, "责任表：公司名称（Text1）"},
      {FieldKey::SignOffTitle, "--title", "title", 2, "责任表：柱状图标题（Text2）"},
      {FieldKey::Cell21, "", "cell21", 21, "责任表：标签（Text21）"},
      {FieldKey::ChiefEngineer, "--chief-engineer", "chief-engineer", 16, "责任表：总工程师（Text16）"},
      {FieldKey::FrameDepth, "--depth", "depth", 3, "图框：终孔孔深（米）"},
      {FieldKey::SignOffDepth, "--depth", "depth", 23, "责任表：终孔孔深（米）"},
      {FieldKey::TablesDepth, "--depth", "depth", 93, "孔深及弯曲度表：终孔孔深（米）"},
      {FieldKey::Analysis2, "", "analysis2", 24, "图框：分析项目2（Text2）"},
  };
  for (const Case& c : cases) {
    const InputField& f = input_field(c.key);
    SCOPED_TRACE(c.setting);
    EXPECT_EQ(f.key, c.key);
    EXPECT_EQ(f.option, c.option);
    EXPECT_EQ(field_key(f), c.setting);
    EXPECT_EQ(f.box, c.box);
    EXPECT_EQ(field_title(f), c.title);
  }
}

// The command line gives one option per setting, the desktop one box per field of a dialog and
// shares a value between the dialogs only for a setting several of them hold.
TEST(FieldTable, AnOptionSetsOneSettingAndEveryDialogsBoxIsItsOwn) {
  std::set<std::string> shared;
  std::set<std::pair<unsigned, int>> boxes;
  for (const InputField& f : input_fields()) {
    SCOPED_TRACE(field_key(f));
    for (const InputField& g : input_fields())
      if (!f.option.empty() && f.option == g.option) EXPECT_EQ(f.setting, g.setting);
    EXPECT_TRUE(boxes.insert({f.needs, f.box}).second) << "two fields in one box";
    EXPECT_EQ(f.depth(), f.takes(kDepthLabel));
    if (shared_field(f)) shared.insert(field_key(f));
  }
  EXPECT_EQ(shared, (std::set<std::string>{"depth", "title"}));
}

}  // namespace
}  // namespace zelmar::testing
