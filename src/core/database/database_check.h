#pragma once

#include <string>
#include <vector>

namespace zelmar {

class DrillholeDatabase;

/// Something only a database can get wrong, at its place: the table's file or sheet and its
/// line or row ("PATH/回次表.csv，第12行").
struct DatabaseFault {
  std::string place;
  std::string message;

  bool operator==(const DatabaseFault&) const = default;
};

/// The faults of the tables themselves, table by table in the order read, row by row: a table
/// of a kind read twice, a table without its 工程号 column or one of its required columns, a row
/// without a hole id, a row of a hole the collar table lacks, a hole id twice in the collar
/// table, a hole with no run, layer or sample rows, an interval whose 至 lies past its hole's
/// 终孔孔深, a collar or survey value the survey rules refuse (DrillholeDatabase::value_faults).
/// Each is an error: what the tables mean is in doubt.
std::vector<DatabaseFault> database_faults(const DrillholeDatabase& database);

/// The faults as lines "错误  PLACE：MESSAGE", or "数据库各表未发现问题" when there are none.
std::string format_database_faults(const std::vector<DatabaseFault>& faults);

/// The check of a database as one JSON object: "holes", each hole's findings as
/// format_findings_json gives them, and "faults", each with its "place" and "message".
std::string format_database_json(const std::vector<std::string>& hole_findings_json,
                                 const std::vector<DatabaseFault>& faults);

}  // namespace zelmar
