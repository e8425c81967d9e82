#pragma once

#include <string>
#include <vector>

#include "core/database/drillhole_database.h"

namespace zelmar {

/// The faults of the tables themselves, each at its table's file (or sheet) and line: a table of
/// a kind read twice, a hole id twice in the collar table; then table by table in the order read,
/// row by row, a table without its 工程号 column or one of its required columns, a heading that
/// stands twice, a row without a hole id, an interval whose 至 lies past its hole's 终孔孔深; then
/// each hole the collar table lacks, once with the tables that use it, and each hole with no run,
/// layer or sample rows; and each collar or survey value the survey rules refuse
/// (DrillholeDatabase::value_faults). Each is an error: what the tables mean is in doubt.
std::vector<DatabaseFault> database_faults(const DrillholeDatabase& database);

/// The faults as lines "错误  PLACE：MESSAGE", or "数据库各表未发现问题" when there are none.
std::string format_database_faults(const std::vector<DatabaseFault>& faults);

/// The check of a database as one JSON object: "holes", each hole's findings as
/// format_findings_json gives them, and "faults", each with its "place" and "message".
std::string format_database_json(const std::vector<std::string>& hole_findings_json,
                                 const std::vector<DatabaseFault>& faults);

}  // namespace zelmar
