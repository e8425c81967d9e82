// Committing the twelve exchange files of a big hole, 70 MB in all, four of them appended to
// files that are there already, against the floor of writing the same new bytes with plain
// write(2) into new files. Each side runs in a child process of its own, so that its peak
// memory (the child's maximum resident set) is its own; the best of three runs is shown.
//
//   commit_bench [FOLDER]      (default: a fresh folder under the system's temporary folder)
//
// "commit" hands the bytes to the batch in 64 KiB pieces, as the exchange writer does;
// "writer" renders annotation rows through the exchange writer itself.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/exchange/exchange_files.h"
#include "core/base/path_text.h"
#include "core/exchange/exchange_writer.h"
#include "core/exchange/output_folder.h"

namespace zelmar {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMB = 1000 * 1000;
constexpr std::size_t kPiece = 64 * 1024;

struct BenchFile {
  ExchangeFile file;
  std::size_t new_bytes;
  std::size_t old_bytes;  // content there before, for the four appended files
};

const std::vector<BenchFile> kFiles = {
    {files::kRunLines, 12 * kMB, 0},        {files::kLayerLines, 6 * kMB, 0},
    {files::kSampleLines, 6 * kMB, 0},      {files::kRunPoints, 16 * kMB, 2 * kMB},
    {files::kLayerPoints, 12 * kMB, 1 * kMB}, {files::kSamplePoints, 12 * kMB, 1 * kMB},
    {files::kFramePoints, 2 * kMB, 0},      {files::kFrameLines, 1 * kMB, 0},
    {files::kSignOffPoints, kMB / 2, kMB / 10}, {files::kSignOffLines, kMB / 2, 0},
    {files::kDepthTablePoints, kMB, 0},     {files::kDepthTableLines, kMB, 0},
};

/// One 64 KiB piece of rows, the same for every file and every side.
const std::string& piece() {
  static const std::string p = [] {
    std::string s;
    while (s.size() < kPiece) s += "15.38,-1234.5678,7,0,\"回次 12\",3,3,0,0,1,0,0,0,1,0,0\r\n";
    s.resize(kPiece);
    return s;
  }();
  return p;
}

template <typename Write>
void each_piece(std::size_t bytes, Write write) {
  for (std::size_t done = 0; done < bytes; done += kPiece)
    write(std::string_view(piece()).substr(0, std::min(kPiece, bytes - done)));
}

void seed(const fs::path& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& f : kFiles) {
    if (f.old_bytes == 0) continue;
    const int fd = ::open((dir / utf8_path(std::string(f.file.name))).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    each_piece(f.old_bytes, [&](std::string_view s) { (void)!::write(fd, s.data(), s.size()); });
    ::close(fd);
  }
}

void floor_write(const fs::path& dir, bool sync) {
  for (const auto& f : kFiles) {
    const int fd = ::open((dir / ("new-" + std::to_string(&f - kFiles.data()))).c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::exit(1);
    each_piece(f.new_bytes, [&](std::string_view s) {
      if (::write(fd, s.data(), s.size()) != static_cast<ssize_t>(s.size())) std::exit(1);
    });
    if (sync) ::fsync(fd);
    ::close(fd);
  }
}

void commit_pieces(const fs::path& dir) {
  DiskFolder folder(dir);
  OutputBatch batch(folder);
  for (const auto& f : kFiles) {
    const std::size_t file = batch.begin_file(std::string(f.file.name), f.file.mode == OpenMode::Append);
    each_piece(f.new_bytes, [&](std::string_view s) { batch.write(file, s); });
  }
  folder.commit(batch.files());
}

void commit_rendered(const fs::path& dir) {
  DiskFolder folder(dir);
  OutputBatch batch(folder);
  const AnnotationRecord record =
      annotation(ExchangeValue::real(15.38), ExchangeValue::real(-1234.5678), 7, ExchangeValue::text("回次 12"));
  for (const auto& f : kFiles) {
    ExchangeWriter writer(batch);
    ExchangeFile as_points = f.file;
    as_points.layout = Layout::Point;
    writer.open(as_points);
    for (std::size_t rows = f.new_bytes / 52; rows > 0; --rows) writer.write_annotation(record);
    writer.close();
  }
  folder.commit(batch.files());
}

struct Measure {
  double seconds;
  double peak_mb;
};

/// The best of three runs of `body` in a fresh child each, the folder seeded before each.
Measure measure(const fs::path& dir, const std::function<void(const fs::path&)>& body) {
  Measure best{1e9, 1e9};
  for (int round = 0; round < 3; ++round) {
    seed(dir);
    ::sync();
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      try {
        body(dir);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        _exit(1);
      }
      _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "a run failed\n");
      std::exit(1);
    }
    best.seconds = std::min(best.seconds, seconds);
    best.peak_mb = std::min(best.peak_mb, usage.ru_maxrss / 1024.0);
  }
  return best;
}

}  // namespace
}  // namespace zelmar

int main(int argc, char** argv) {
  using namespace zelmar;
  const fs::path dir = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "zelmar-commit-bench";
  std::size_t total = 0, old = 0;
  for (const auto& f : kFiles) {
    total += f.new_bytes;
    old += f.old_bytes;
  }
  std::printf("twelve files, %.1f MB new, four appended to %.1f MB there already, in %s\n\n", total / 1e6,
              old / 1e6, dir.c_str());

  const Measure floor = measure(dir, [](const fs::path& d) { floor_write(d, false); });
  const Measure floor_sync = measure(dir, [](const fs::path& d) { floor_write(d, true); });
  const Measure commit = measure(dir, commit_pieces);
  const Measure rendered = measure(dir, commit_rendered);

  std::printf("%-34s %9s %10s %11s %16s %11s\n", "", "time (s)", "peak (MB)", "time/floor",
              "time/fsync floor", "peak/floor");
  auto row = [&](const char* name, const Measure& m) {
    std::printf("%-34s %9.3f %10.1f %11.2f %16.2f %11.2f\n", name, m.seconds, m.peak_mb, m.seconds / floor.seconds,
                m.seconds / floor_sync.seconds, m.peak_mb / floor.peak_mb);
  };
  row("floor: write(2) into new files", floor);
  row("floor with fsync", floor_sync);
  row("commit: batch + disk folder", commit);
  row("writer: rendered rows + commit", rendered);
  fs::remove_all(dir);
  return 0;
}
