#pragma once

#include <string>
#include <vector>

namespace zelmar {

class Workbook;

/// What a drilling workbook holds, as the desktop shows it once the workbook is read: the
/// chart's title and final depth as the workbook gives them, the data rows of its three sheets,
/// and which of the columns and sheets that some files need it has.
struct WorkbookSummary {
  std::string title;  // the hole sheet's title; empty when it gives none
  std::string depth;  // the final hole depth (workbook_depth); empty when none is given
  int runs = -1, layers = -1, samples = -1;  // -1 for a sheet the workbook lacks
  std::vector<std::string> grades;           // the grade columns drawn: "Mo", "WO3"
  std::vector<std::string> present, absent;  // "岩性列", "钻孔信息工作表", …
};

/// The data rows of sheet 1, 2 or 3 (below its heading row); -1 when the workbook lacks it.
int data_rows(const Workbook& workbook, int sheet);

/// Reads the summary off a workbook read already. A hole sheet or survey sheet that the
/// commands would refuse throws their Error.
WorkbookSummary summarize_workbook(const Workbook& workbook);

/// The summary in lines for the user:
///   钻孔：青石岭矿区东矿段ZK1201钻孔综合柱状图
///   终孔孔深：352.6 m
///   回次 42，分层 18，样品 31
///   有：岩性列、岩矿芯描述列、分析结果列（Mo、WO3）
///   无：钻孔信息工作表、孔深检查工作表、测斜工作表
std::string summary_text(const WorkbookSummary& summary);

}  // namespace zelmar
