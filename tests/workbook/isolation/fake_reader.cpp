// A stand-in for the reader mode that misbehaves as the workbook it is given says: its first
// word names what to do. The tests start it in place of the real reader.
#ifndef _WIN32
#include <sys/socket.h>
#endif
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/workbook/isolation/cell_store.h"
#include "support/workbook_draft.h"

namespace {

std::string from_hex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

void write_all(const std::string& bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const ssize_t n = ::write(1, bytes.data() + at, bytes.size() - at);
    if (n <= 0) std::_Exit(5);
    at += static_cast<std::size_t>(n);
  }
}

std::string one_cell_store() {
  zelmar::testing::WorkbookDraft draft;
  draft.set(1, 2, 2, zelmar::CellValue::number(12.5));
  return zelmar::encode_cell_store(draft.build());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::ifstream in(from_hex(argv[2]));
  std::string what;
  in >> what;
  if (what == "fault") {
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
  }
  if (what == "segfault") std::raise(SIGSEGV);
  if (what == "abort") std::abort();
  if (what == "spin") {
    volatile unsigned long turns = 0;
    for (;;) turns = turns + 1u;
  }
  if (what == "sleep") std::this_thread::sleep_for(std::chrono::hours(1));
  if (what == "allocate") {
    std::vector<std::vector<char>> hoard;
    try {
      for (;;) hoard.emplace_back(64 << 20, 'x');
    } catch (const std::bad_alloc&) {
      return 3;  // as the reader mode says it ran out of memory
    }
  }
  if (what == "garbage") write_all("ZLCS\x01\x00\x00\xff\xff\xff\xff garbage");
  if (what == "cut") write_all(one_cell_store().substr(0, 20));
  if (what == "longer") write_all(one_cell_store() + "x");
  if (what == "flood")
    for (const std::string mb(1 << 20, 'z');;) write_all(mb);
  if (what == "exit") return 9;
  if (what == "silent") return 0;
  if (what == "fine") write_all(one_cell_store());
#ifndef _WIN32
  if (what == "uncopyable") {  // offers a piece that cannot be copied, then sends what it is told to
    const std::uint64_t offer[] = {0x5245464f534c5a00, 1, 16, 64};
    write_all(std::string(reinterpret_cast<const char*>(offer), sizeof offer));
    char answer = 0;
    if (::recv(3, &answer, 1, 0) != 1 || answer != 's') return 7;
    write_all(one_cell_store());
  }
#endif
  if (what == "refuse") write_all(zelmar::encode_cell_store_failure("无法打开钻孔工作簿 X：读者自己的话"));
  return 0;
}
