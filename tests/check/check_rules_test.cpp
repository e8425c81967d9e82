#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/check/workbook_check.h"
#include "core/exchange/output_interface.h"
#include "core/lithology/user_patterns.h"
#include "core/workbook/read_workbook.h"
#include "support/workbook_draft.h"
#include "support/expected_files.h"

namespace zelmar {

void PrintTo(const Finding& f, std::ostream* os) {
  *os << (f.severity == Severity::Error ? "error " : "warning ") << f.sheet << "/" << f.row << "/" << f.column << " "
      << f.content << " " << f.message;
}

namespace {

CellValue n(double v) { return CellValue::number(v); }
CellValue t(const char* s) { return CellValue::text(s); }
const CellValue kEmpty;

/// 130 characters: four lines of column 13.
const std::string& long_description() {
  static const std::string text = [] {
    std::string s;
    for (int i = 0; i < 130; ++i) s += "岩";
    return s;
  }();
  return text;
}

/// A hole the check passes: three runs to 8 m, three layers, two samples.
testing::WorkbookDraft good_hole() {
  testing::WorkbookDraft wb;
  wb.set_row(1, 1, {t("回次号"), t("自"), t("至"), t("进尺"), t("岩矿芯长"), t("采取率")});
  wb.set_row(1, 2, {n(1), n(0), n(2.5), n(2.5), n(2.3), n(92)});
  wb.set_row(1, 3, {n(2), n(2.5), n(5), n(2.5), n(2.5), n(100)});
  wb.set_row(1, 4, {n(3), n(5), n(8), n(3), n(2.7), n(90)});
  wb.set_row(2, 1, {t("地层层位及代号"), t("孔深"), t("层厚度"), t("岩矿芯长"), t("采取率")});
  wb.set_row(2, 2, {t("Q4"), n(3), n(3), n(2.8), n(93.33)});
  wb.set_row(2, 3, {t("K1"), n(6), n(3), n(2.9), n(96.67)});
  wb.set_row(2, 4, {t("J3"), n(8), n(2), n(1.8), n(90)});
  wb.set_row(3, 1, {t("序号"), t("样品编号"), t("自"), t("至"), t("样长"), t("岩心长"), t("采取率")});
  wb.set_row(3, 2, {n(1), t("H1"), n(3), n(4), n(1), n(0.9), n(90)});
  wb.set_row(3, 3, {n(2), t("H2"), n(4), n(5.5), n(1.5), n(1.5), n(100)});
  return wb;
}

Finding error(int sheet, int row, int column, std::string content, std::string message) {
  return {sheet, row, column, std::move(content), std::move(message), Severity::Error};
}
Finding warning(int sheet, int row, int column, std::string content, std::string message) {
  return {sheet, row, column, std::move(content), std::move(message), Severity::Warning};
}

struct Case {
  const char* name;
  std::function<void(testing::WorkbookDraft&)> plant;  // one defect; the cells that follow from it made to agree
  std::vector<Finding> expected;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"good hole", [](testing::WorkbookDraft&) {}, {}},

      // single cells, every sheet
      {"empty boundary depth of a run",
       [](testing::WorkbookDraft& wb) { wb.set(1, 3, 3, kEmpty); },
       {error(1, 3, 3, "（空）", "至为空：分界线会画在孔口（0 m）")}},
      {"empty layer depth",
       [](testing::WorkbookDraft& wb) { wb.set(2, 3, 2, kEmpty); },
       {error(2, 3, 2, "（空）", "孔深为空：分界线会画在孔口（0 m）")}},
      {"empty sample depth",
       [](testing::WorkbookDraft& wb) { wb.set(3, 3, 4, kEmpty); },
       {error(3, 3, 4, "（空）", "至为空：分界线会画在孔口（0 m）")}},
      {"empty run start in column B between filled rows",
       [](testing::WorkbookDraft& wb) { wb.set(1, 3, 2, kEmpty); },
       {error(1, 3, 2, "（空）", "自为空")}},
      {"empty sample start",
       [](testing::WorkbookDraft& wb) { wb.set(3, 2, 3, kEmpty); },
       {error(3, 2, 3, "（空）", "自为空")}},
      {"boundary depth that is no number",
       [](testing::WorkbookDraft& wb) { wb.set(1, 3, 3, t("5,0")); },
       {error(1, 3, 3, "\"5,0\"", "至不是数字：无法确定分界线的位置，生成图件时会在这一行出错")}},
      {"boundary depth of another kind of cell",
       [](testing::WorkbookDraft& wb) { wb.set(3, 2, 4, CellValue::date("1900-01-04")); },
       {error(3, 2, 4, "\"1900-01-04\"", "至不是数字：无法确定分界线的位置，生成图件时会在这一行出错")}},
      {"layer depth held as a text",
       [](testing::WorkbookDraft& wb) { wb.set(2, 3, 2, t("6")); },
       {warning(2, 3, 2, "\"6\"", "孔深是文本形式的数字，请改为数值")}},
      {"run start held as a text",
       [](testing::WorkbookDraft& wb) { wb.set(1, 3, 2, t(" 2.5")); },
       {warning(1, 3, 2, "\" 2.5\"", "自是文本形式的数字，请改为数值")}},
      {"figures held as texts pass",
       [](testing::WorkbookDraft& wb) {
         wb.set(1, 2, 4, t("2.5"));
         wb.set(2, 2, 5, t("93.33"));
         wb.set(3, 2, 7, t("90"));
       },
       {}},
      {"footage that is no number",
       [](testing::WorkbookDraft& wb) { wb.set(1, 2, 4, t("约2.5")); },
       {error(1, 2, 4, "\"约2.5\"", "进尺不是数字")}},
      {"thickness of another kind of cell",
       [](testing::WorkbookDraft& wb) { wb.set(2, 2, 3, CellValue::date("1900-01-03")); },
       {error(2, 2, 3, "\"1900-01-03\"", "层厚度不是数字")}},
      {"formula with an error result",
       [](testing::WorkbookDraft& wb) { wb.set(1, 2, 6, CellValue::error("#DIV/0!")); },
       {error(1, 2, 6, "\"#DIV/0!\"", "公式结果为错误值 #DIV/0!")}},
      {"formula saved without its result, in a depth",
       [](testing::WorkbookDraft& wb) { wb.set(2, 3, 2, CellValue::no_result()); },
       {error(2, 3, 2, "（公式，无计算结果）", "公式没有保存计算结果，请用 Excel、WPS 或 LibreOffice 打开并保存后再试")}},
      {"numbers that no figure can be written from",
       [](testing::WorkbookDraft& wb) {
         wb.set(1, 2, 6, n(std::nan("")));
         wb.set(2, 4, 2, n(1e39));
       },
       {error(1, 2, 6, "NaN", "数值 NaN 不是有限的数"), error(2, 4, 2, "1" + std::string(39, '0'), "孔深太大，图上无法画出")}},
      {"texts the file cannot hold as they are",
       [](testing::WorkbookDraft& wb) {
         wb.set(2, 2, 1, t("Q4\n残积层"));
         wb.set(3, 3, 2, t("H2\xF0\x9F\x98\x80"));
       },
       {warning(2, 2, 1, "\"Q4\n残积层\"", "地层层位及代号含有控制字符（如换行），写入时改为空格"),
        warning(3, 3, 2, "\"H2\xF0\x9F\x98\x80\"", "样品编号含有 GBK 无法表示的字符，写入时改为“?”")}},
      {"formula results in a column no command reads pass",
       [](testing::WorkbookDraft& wb) {
         wb.set(3, 2, 1, CellValue::error("#REF!"));
         wb.set(3, 3, 8, CellValue::no_result());
       },
       {}},
      {"empty recovery",
       [](testing::WorkbookDraft& wb) { wb.set(3, 3, 7, kEmpty); },
       {warning(3, 3, 7, "（空）", "采取率为空")}},
      {"empty stratum code",
       [](testing::WorkbookDraft& wb) { wb.set(2, 4, 1, kEmpty); },
       {warning(2, 4, 1, "（空）", "地层层位及代号为空")}},
      {"negative core length",
       [](testing::WorkbookDraft& wb) {
         wb.set(1, 2, 5, n(-2.3));
         wb.set(1, 2, 6, n(-92));
       },
       {error(1, 2, 5, "-2.3", "岩矿芯长为负数"), error(1, 2, 6, "-92", "采取率应在 0 到 100 之间")}},
      {"run number that is no whole number",
       [](testing::WorkbookDraft& wb) { wb.set(1, 4, 1, n(2.5)); },
       {warning(1, 4, 1, "2.5", "回次号不是整数：图上显示为 3"),
        warning(1, 4, 1, "2.5", "回次号不连续：上一回次（第3行）是 2")}},
      {"empty sample number",
       [](testing::WorkbookDraft& wb) { wb.set(3, 2, 2, kEmpty); },
       {error(3, 2, 2, "（空）", "样品编号为空")}},
      {"blank row between runs",
       [](testing::WorkbookDraft& wb) {
         wb.set_row(1, 5, {n(3), n(5), n(8), n(3), n(2.7), n(90)});
         wb.set_row(1, 4, {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty});
       },
       {error(1, 4, 2, "（空）", "整行为空，但下面还有数据：命令仍会处理这一行，把分界线画在孔口（0 m）")}},
      {"blank row between samples, its column A filled",
       [](testing::WorkbookDraft& wb) {
         wb.set_row(3, 4, {n(3), t("H3"), n(5.5), n(6), n(0.5), n(0.5), n(100)});
         wb.set_row(3, 3, {n(2), kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty});
       },
       {error(3, 3, 2, "（空）", "整行为空，但下面还有数据：命令仍会处理这一行，把分界线画在孔口（0 m）")}},
      {"cells below the last row of column B are never drawn",
       [](testing::WorkbookDraft& wb) {
         wb.set(3, 9, 4, t("21m"));
         wb.set(3, 12, 8, t("not a column the commands read"));
       },
       {warning(3, 9, 2, "（空）", "样品编号为空，但本行有数据：B列最后一个非空单元格在第3行，本行不会画出")}},

      // runs
      {"run that ends where it starts",
       [](testing::WorkbookDraft& wb) { wb.set_row(1, 4, {n(3), n(8), n(8), n(0), n(0), n(0)}); },
       {error(1, 4, 2, "8", "与上一回次（第3行，至 5）之间有 3 m 没有回次"), error(1, 4, 3, "8", "至应大于自（8）")}},
      {"gap between runs",
       [](testing::WorkbookDraft& wb) { wb.set_row(1, 4, {n(3), n(5.1), n(8), n(2.9), n(2.7), n(93.1)}); },
       {error(1, 4, 2, "5.1", "与上一回次（第3行，至 5）之间有 0.1 m 没有回次")}},
      {"overlapping runs",
       [](testing::WorkbookDraft& wb) { wb.set_row(1, 4, {n(3), n(4.9), n(8), n(3.1), n(2.7), n(87.1)}); },
       {error(1, 4, 2, "4.9", "与上一回次（第3行，至 5）重叠 0.1 m")}},
      {"runs 0.005 m apart still join",
       [](testing::WorkbookDraft& wb) { wb.set_row(1, 4, {n(3), n(5.005), n(8), n(2.995), n(2.7), n(90.15)}); },
       {}},
      {"runs 0.006 m apart do not",
       [](testing::WorkbookDraft& wb) { wb.set_row(1, 4, {n(3), n(5.006), n(8), n(2.994), n(2.7), n(90.18)}); },
       {error(1, 4, 2, "5.006", "与上一回次（第3行，至 5）之间有 0.006 m 没有回次")}},
      {"first run below the collar",
       [](testing::WorkbookDraft& wb) { wb.set_row(1, 2, {n(1), n(0.5), n(2.5), n(2), n(1.8), n(90)}); },
       {warning(1, 2, 2, "0.5", "第一个回次不是从孔口（0 m）开始")}},
      {"footage that does not match its depths",
       [](testing::WorkbookDraft& wb) {
         wb.set(1, 2, 4, n(2.52));
         wb.set(1, 2, 6, n(91.27));
       },
       {error(1, 2, 4, "2.52", "进尺应为 2.5（至 − 自）")}},
      {"footage 0.01 m off passes",
       [](testing::WorkbookDraft& wb) {
         wb.set(1, 2, 4, n(2.51));
         wb.set(1, 2, 6, n(91.63));
       },
       {}},
      {"run core longer than its footage, recovery 104",
       [](testing::WorkbookDraft& wb) {
         wb.set(1, 3, 5, n(2.6));
         wb.set(1, 3, 6, n(104));
       },
       {error(1, 3, 5, "2.6", "岩矿芯长大于进尺（2.5）"), error(1, 3, 6, "104", "采取率应在 0 到 100 之间")}},
      {"run recovery that does not match",
       [](testing::WorkbookDraft& wb) { wb.set(1, 2, 6, n(92.2)); },
       {error(1, 2, 6, "92.2", "采取率应为 92.00（岩矿芯长 ÷ 进尺 × 100）")}},
      {"run recovery 0.1 off passes", [](testing::WorkbookDraft& wb) { wb.set(1, 2, 6, n(92.1)); }, {}},
      {"run recovery against the depths when the footage is empty",
       [](testing::WorkbookDraft& wb) {
         wb.set(1, 2, 4, kEmpty);
         wb.set(1, 2, 6, n(95));
       },
       {warning(1, 2, 4, "（空）", "进尺为空"), error(1, 2, 6, "95", "采取率应为 92.00（岩矿芯长 ÷ 进尺 × 100）")}},
      {"run numbers that skip one",
       [](testing::WorkbookDraft& wb) { wb.set(1, 4, 1, n(4)); },
       {warning(1, 4, 1, "4", "回次号不连续：上一回次（第3行）是 2")}},

      // layers
      {"layer of no thickness",
       [](testing::WorkbookDraft& wb) {
         wb.set_row(2, 3, {t("K1"), n(3), n(0), n(0), n(0)});
         wb.set_row(2, 4, {t("J3"), n(8), n(5), n(4.5), n(90)});
       },
       {error(2, 3, 2, "3", "孔深应大于上一层（第2行）的孔深 3")}},
      {"layer thickness that does not match the depths",
       [](testing::WorkbookDraft& wb) {
         wb.set(2, 3, 3, n(3.5));
         wb.set(2, 3, 5, n(82.86));
       },
       {error(2, 3, 3, "3.5", "层厚度应为 3（孔深 − 上一层孔深）")}},
      {"first layer thickness counted from the collar",
       [](testing::WorkbookDraft& wb) { wb.set_row(2, 2, {t("Q4"), n(3), n(2.5), n(2.3), n(92)}); },
       {error(2, 2, 3, "2.5", "层厚度应为 3（孔深，第一层从孔口算起）")}},
      {"layer core longer than the layer",
       [](testing::WorkbookDraft& wb) {
         wb.set(2, 4, 4, n(2.2));
         wb.set(2, 4, 5, n(110));
       },
       {error(2, 4, 4, "2.2", "岩矿芯长大于层厚度（2）"), error(2, 4, 5, "110", "采取率应在 0 到 100 之间")}},
      {"layer recovery that does not match",
       [](testing::WorkbookDraft& wb) { wb.set(2, 2, 5, n(95)); },
       {error(2, 2, 5, "95", "采取率应为 93.33（岩矿芯长 ÷ 层厚度 × 100）")}},
      {"last layer ending below the last run",
       [](testing::WorkbookDraft& wb) { wb.set_row(2, 4, {t("J3"), n(8.5), n(2.5), n(2.25), n(90)}); },
       {error(2, 4, 2, "8.5", "最后一层的孔深应等于最后一个回次的至（第1个工作表第4行，8）")}},

      // samples
      {"sample that ends where it starts",
       [](testing::WorkbookDraft& wb) { wb.set(3, 2, 3, n(4)); },
       {error(3, 2, 4, "4", "至应大于自（4）")}},
      {"sample length that does not match",
       [](testing::WorkbookDraft& wb) {
         wb.set(3, 3, 5, n(1.6));
         wb.set(3, 3, 7, n(93.75));
       },
       {error(3, 3, 5, "1.6", "样长应为 1.5（至 − 自）")}},
      {"overlapping samples",
       [](testing::WorkbookDraft& wb) { wb.set_row(3, 3, {n(2), t("H2"), n(3.9), n(5.5), n(1.6), n(1.5), n(93.75)}); },
       {error(3, 3, 3, "3.9", "与第2行的样品（3–4）重叠")}},
      {"overlap found when the samples are out of order",
       [](testing::WorkbookDraft& wb) {
         wb.set_row(3, 2, {n(1), t("H1"), n(4), n(5.5), n(1.5), n(1.5), n(100)});
         wb.set_row(3, 3, {n(2), t("H2"), n(3), n(4.2), n(1.2), n(1.2), n(100)});
       },
       {error(3, 2, 3, "4", "与第3行的样品（3–4.2）重叠")}},
      {"samples with a gap between them pass",
       [](testing::WorkbookDraft& wb) { wb.set_row(3, 3, {n(2), t("H2"), n(6), n(7.5), n(1.5), n(1.5), n(100)}); },
       {}},
      {"sample below the last run",
       [](testing::WorkbookDraft& wb) { wb.set_row(3, 3, {n(2), t("H2"), n(4), n(8.5), n(4.5), n(4.5), n(100)}); },
       {error(3, 3, 4, "8.5", "至超出最后一个回次的至（第1个工作表第4行，8）：样品画到了孔底以下")}},
      {"sample core longer than the sample",
       [](testing::WorkbookDraft& wb) {
         wb.set(3, 2, 6, n(1.1));
         wb.set(3, 2, 7, n(110));
       },
       {error(3, 2, 6, "1.1", "岩心长大于样长（1）"), error(3, 2, 7, "110", "采取率应在 0 到 100 之间")}},
      {"sample recovery that does not match",
       [](testing::WorkbookDraft& wb) { wb.set(3, 2, 7, n(80)); },
       {error(3, 2, 7, "80", "采取率应为 90.00（岩心长 ÷ 样长 × 100）")}},
      {"sample number twice",
       [](testing::WorkbookDraft& wb) { wb.set(3, 3, 2, t("H1")); },
       {error(3, 3, 2, "\"H1\"", "样品编号与第2行重复")}},
      {"sample number as a number and as a text",
       [](testing::WorkbookDraft& wb) {
         wb.set(3, 2, 2, n(7));
         wb.set(3, 3, 2, t("7"));
       },
       {error(3, 3, 2, "\"7\"", "样品编号与第2行重复")}},

      // the columns found by their heading
      {"rock name without a pattern",
       [](testing::WorkbookDraft& wb) {
         wb.set(2, 1, 6, t("岩性"));
         wb.set(2, 2, 6, t("灰白色细粒砂岩"));
         wb.set(2, 3, 6, t("霞斜岩"));
       },
       {warning(2, 3, 6, "\"霞斜岩\"",
                "岩性没有对应的花纹：柱状图上这一层不画花纹。要为它画花纹，在 " + path_utf8(user_patterns_path()) +
                    " 中加一行：名称、花纹宽、花纹高、线段（制表符分隔）")}},
      {"misspelt rock name",
       [](testing::WorkbookDraft& wb) {
         wb.set(2, 1, 6, t("岩性"));
         wb.set(2, 2, 6, t("花刚岩"));
       },
       {warning(2, 2, 6, "\"花刚岩\"",
                "岩性没有对应的花纹：柱状图上这一层不画花纹。相近的有：花岗岩；要为它画花纹，在 " +
                    path_utf8(user_patterns_path()) + " 中加一行：名称、花纹宽、花纹高、线段（制表符分隔）")}},
      {"description longer than its layer",
       [](testing::WorkbookDraft& wb) {
         // layer 2 runs from 3 to 6 m (y -15 to -30 at 1:200): three lines fit, a fourth does not
         wb.set(2, 1, 7, t("岩矿芯描述"));
         wb.set(2, 2, 7, t("砂岩"));
         wb.set(2, 3, 7, t(long_description().c_str()));
       },
       {warning(2, 3, 7, "\"" + long_description() + "\"",
                "岩矿芯描述比本层长（1:200）：延伸到下一层，下面各层的描述随之下移")}},
      {"grade that is no number",
       [](testing::WorkbookDraft& wb) {
         wb.set(3, 1, 8, t("Mo(%)"));
         wb.set(3, 2, 8, t("<0.01"));
         wb.set(3, 3, 8, t("高"));
       },
       {error(3, 3, 8, "\"高\"", "Mo不是数字，也不是“<0.01”“—”“未检出”这样的常用记法：生成分析结果时会出错")}},
      {"sixth grade column",
       [](testing::WorkbookDraft& wb) {
         const char* grades[] = {"Mo", "WO3", "Cu", "Pb", "Zn", "Ag"};
         for (int i = 0; i < 6; ++i) wb.set(3, 1, 8 + i, t(grades[i]));
       },
       {warning(3, 1, 13, "\"Ag\"", "分析项目超过五个：柱状图只有五个分析结果栏（第23至27栏），这一列不画出")}},
      {"eleventh depth check",
       [](testing::WorkbookDraft& wb) {
         wb.name_sheet(4, "孔深检查");
         wb.set_row(4, 1, {t("次序"), t("记录孔深"), t("验证孔深")});
         for (int i = 1; i <= 11; ++i) wb.set_row(4, i + 1, {n(i), n(i * 0.5), n(i * 0.5)});
       },
       {warning(4, 12, 1, "11", "第11次孔深检查不画出：表格只有十栏")}},
  };
  return all;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CheckRules : public ::testing::TestWithParam<Case> {};

TEST_P(CheckRules, PlantedDefectGivesExactlyItsFindings) {
  testing::WorkbookDraft wb = good_hole();
  GetParam().plant(wb);
  EXPECT_EQ(check_workbook(wb), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckRules, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return testing::case_test_name(info.param.name); });

}  // namespace
}  // namespace zelmar
