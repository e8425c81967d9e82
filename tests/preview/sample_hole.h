#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/workbook/read_workbook.h"
#include "support/workbook_draft.h"
#include "core/commands.h"

namespace zelmar::testing {

/// The sample hole (tests/data/sample-hole.xls, final depth 352.6 m) with the inputs of every
/// command: the dialogs' defaults but for the depth, a marker file that is not there, and every
/// text at its depth, so that its charts are the twelve files of the golden folder.
struct SampleHole {
  const Workbook workbook = read_workbook(std::string(ZELMAR_TEST_DATA) + "/sample-hole.xls");
  CommandInputs inputs;

  SampleHole() {
    inputs.workbook = &workbook;
    inputs.marker = "/nonexistent-zelmar-folder/excel.bz";
    inputs.frame.depth = inputs.sign_off.depth = inputs.depth_tables.depth = "352.6";
    inputs.skip_missing_columns = true;  // as `all` does: the sample hole has no optional columns
    inputs.texts_at_depth = true;
  }
  SampleHole(const SampleHole&) = delete;
  SampleHole& operator=(const SampleHole&) = delete;

  /// Runs the commands named (all when none is) into the folder, as one run.
  void run(OutputFolder& folder, std::vector<std::string_view> ids = {}) const {
    std::vector<const Command*> list;
    for (const Command& c : commands())
      if (ids.empty() || std::find(ids.begin(), ids.end(), c.id) != ids.end()) list.push_back(&c);
    run_commands(list, inputs, folder);
  }
};

}  // namespace zelmar::testing
