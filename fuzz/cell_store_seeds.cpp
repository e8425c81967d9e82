// Writes the cell store of each workbook given into FOLDER, as a reader process sends it: the
// seeds of the cell-store and check targets.  cell_store_seeds FOLDER WORKBOOK...
#include <filesystem>
#include <fstream>
#include <iostream>

#include "core/base/error.h"
#include "core/workbook/isolation/cell_store.h"
#include "core/workbook/read_workbook.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::filesystem::path folder = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path workbook = argv[i];
    std::string store;
    try {
      store = zelmar::encode_cell_store(zelmar::read_workbook(workbook));
    } catch (const zelmar::Error& e) {
      store = zelmar::encode_cell_store_failure(e.what());
    }
    std::ofstream(folder / (workbook.filename().string() + ".store"), std::ios::binary) << store;
  }
  return 0;
}
