#pragma once

#include <filesystem>
#include <string>

#include "core/batch/batch_run.h"

namespace zelmar {

/// The name of the summary file in the batch's output folder.
inline constexpr std::string_view kSummaryFile = "汇总.csv";

/// The summary as a table in aligned columns (钻孔, 终孔孔深, 回次, 分层, 样品, 检查, 状态, 说明),
/// one line a hole, then the line of totals. Each line ends in "\n".
std::string summary_table(const BatchReport& report);

/// The same rows as CSV: UTF-8 with a byte-order mark (so that Excel and WPS read it as UTF-8),
/// lines ended by CR LF, fields quoted where they hold a comma, a quote or a line break.
std::string summary_csv(const BatchReport& report);

/// "40 个钻孔：39 个已生成，1 个失败".
std::string summary_totals(const BatchReport& report);

/// Writes summary_csv to DIR/汇总.csv, whole or not at all; throws Error.
void write_summary(const BatchReport& report, const std::filesystem::path& out);

}  // namespace zelmar
