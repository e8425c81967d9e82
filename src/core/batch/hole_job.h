#pragma once

#include <filesystem>
#include <string>

#include "core/batch/batch_run.h"

namespace zelmar {

/// One hole of a batch (the job's hole `index`), from reading its workbook to committing its
/// folder, DIR/<name> as the batch checked it (named_folder()). Never throws: what went wrong is
/// in the result. A folder it created for a hole that failed is removed again.
HoleResult make_hole(const BatchJob& job, std::size_t index, const std::string& name,
                     const std::filesystem::path& folder);

}  // namespace zelmar
