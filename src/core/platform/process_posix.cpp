#ifndef _WIN32

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "core/platform/process.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELMAR_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZELMAR_ADDRESS_SANITIZER 1
#endif

namespace zelmar::platform {
namespace {

using Clock = std::chrono::steady_clock;

/// Only async-signal-safe calls between fork and exec: the child of a threaded program (the
/// desktop application) may not allocate or take a lock there.
[[noreturn]] void become_child(const char* program, char* const* argv, int null_fd, int out_fd,
                               const ProcessLimits& limits) {
  ::dup2(null_fd, STDIN_FILENO);
  ::dup2(out_fd, STDOUT_FILENO);
  ::close_range(3, ~0u, 0);  // the output folder's lock and files stay the parent's
  sigset_t all;
  sigemptyset(&all);
  ::sigprocmask(SIG_SETMASK, &all, nullptr);
  ::signal(SIGPIPE, SIG_DFL);
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);
  const auto seconds = static_cast<rlim_t>((limits.cpu_time.count() + 999) / 1000);
  const rlimit cpu{seconds, seconds + 1};  // SIGXCPU at the soft limit, SIGKILL a second later
  ::setrlimit(RLIMIT_CPU, &cpu);
#ifndef ZELMAR_ADDRESS_SANITIZER
  if (limits.address_space != 0) {
    const rlimit as{static_cast<rlim_t>(limits.address_space), static_cast<rlim_t>(limits.address_space)};
    ::setrlimit(RLIMIT_AS, &as);
  }
#endif
  ::execv(program, argv);
  ::_exit(127);
}

/// Kills the child and reaps it.
void kill_and_reap(pid_t pid) {
  ::kill(pid, SIGKILL);
  while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

int milliseconds_left(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
}

ProcessResult not_started(const char* what) {
  ProcessResult r;
  r.end = ProcessEnd::NotStarted;
  r.failure = std::string(what) + "：" + std::strerror(errno);
  return r;
}

}  // namespace

ProcessResult run_limited(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                          const ProcessLimits& limits) {
  const std::string program_path = program.string();
  std::vector<std::string> args;
  args.push_back(program_path);
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const int null_fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (null_fd < 0) return not_started("无法打开 /dev/null");
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    ::close(null_fd);
    return not_started("无法建立管道");
  }
  ::fcntl(pipe_fds[0], F_SETPIPE_SZ, 1 << 20);  // fewer wake-ups for a large store; best effort

  const Clock::time_point deadline = Clock::now() + limits.wall_time;
  const pid_t pid = ::fork();
  if (pid == 0) become_child(program_path.c_str(), argv.data(), null_fd, pipe_fds[1], limits);
  ::close(null_fd);
  ::close(pipe_fds[1]);
  if (pid < 0) {
    ::close(pipe_fds[0]);
    return not_started("无法启动进程");
  }

  ProcessResult result;
  std::string chunk(1 << 20, '\0');
  bool open = true;
  while (open) {
    pollfd p{pipe_fds[0], POLLIN, 0};
    const int ready = ::poll(&p, 1, milliseconds_left(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      ::close(pipe_fds[0]);
      kill_and_reap(pid);
      result.end = ProcessEnd::WallTime;
      return result;
    }
    const ssize_t got = ::read(pipe_fds[0], chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      open = false;
      break;
    }
    if (result.output.size() + static_cast<std::size_t>(got) > limits.output_limit) {
      ::close(pipe_fds[0]);
      kill_and_reap(pid);
      result.output.clear();
      result.end = ProcessEnd::OutputLimit;
      return result;
    }
    result.output.append(chunk.data(), static_cast<std::size_t>(got));
  }
  ::close(pipe_fds[0]);

  // The output has ended; the child exits at once unless it closed its output and carried on.
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      result.end = ProcessEnd::Signalled;
      result.code = 0;
      return result;
    }
    if (milliseconds_left(deadline) == 0) {
      kill_and_reap(pid);
      result.end = ProcessEnd::WallTime;
      return result;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (WIFEXITED(status)) {
    result.end = ProcessEnd::Exited;
    result.code = WEXITSTATUS(status);
  } else {
    result.code = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.end = result.code == SIGXCPU ? ProcessEnd::CpuTime : ProcessEnd::Signalled;
  }
  return result;
}

std::filesystem::path current_executable() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
}

bool write_standard_output(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t done = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  return true;
}

}  // namespace zelmar::platform

#endif
