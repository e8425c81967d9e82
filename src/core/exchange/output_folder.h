#pragma once

// The output folder: the interface the commands write through, the batch of one run, the
// folder on disk and the staging its commit is built on.
#include "core/exchange/disk_folder.h"
#include "core/exchange/output_batch.h"
#include "core/exchange/output_interface.h"
#include "core/exchange/staged_files.h"
