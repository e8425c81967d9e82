#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelmar::platform {

/// What a limited child process may use.
struct ProcessLimits {
  /// Address space (virtual memory) of the child, in bytes; 0 for none. Not applied in an
  /// AddressSanitizer build, whose shadow memory alone reserves terabytes.
  std::uint64_t address_space = 0;
  /// Processor time of the child.
  std::chrono::milliseconds cpu_time{10'000};
  /// Time from the start until the child has exited; it is killed then.
  std::chrono::milliseconds wall_time{10'000};
  /// The most the child may write to its standard output; it is killed beyond that.
  std::size_t output_limit = 1u << 30;
};

/// How a limited child ended.
enum class ProcessEnd {
  Exited,        // by itself; `code` is its exit code
  Signalled,     // killed by a signal (or, on Windows, ended by an exception); `code` says which
  CpuTime,       // used up its processor time
  WallTime,      // did not finish in time and was killed
  OutputLimit,   // wrote more than it may and was killed
  NotStarted,    // could not be started; `failure` says why
};

struct ProcessResult {
  ProcessEnd end = ProcessEnd::NotStarted;
  int code = 0;
  /// What it wrote to its standard output, in `output_memory`, valid while a copy of the result
  /// holds that memory.
  std::string_view output;
  std::shared_ptr<const void> output_memory;
  std::string failure;  // why it could not be started, in words
};

/// Runs `program` with `arguments` (plain ASCII, passed unchanged on every platform) under
/// `limits`, its standard input empty, its standard output collected and its standard error
/// the caller's. POSIX: vfork, setrlimit and exec, a pipe read with a deadline (what a child
/// writes with write_standard_output is copied out of its memory instead, where the system
/// lets it), waitpid.
/// Windows: CreateProcessW in a job object with the memory and time limits, the pipe read on a
/// second thread. Never throws.
ProcessResult run_limited(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                          const ProcessLimits& limits);

/// The running program's own executable; empty when the system does not say.
std::filesystem::path current_executable();

/// Writes `pieces`, one after another, to the standard output, unchanged (binary on Windows).
/// In a child of run_limited on POSIX the parent copies them out of this process's memory
/// where it can, so they must stay as they are until this returns. False when they could not
/// be written.
bool write_standard_output(std::span<const std::string_view> pieces);

}  // namespace zelmar::platform
