#ifndef _WIN32

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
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

/// The child between vfork and exec: it runs on the parent's memory while the parent waits, so
/// it only makes system calls, allocating and locking nothing. Signals are blocked on entry.
[[noreturn]] void become_child(const char* program, char* const* argv, int null_fd, int out_fd,
                               const ProcessLimits& limits) {
  ::dup2(null_fd, STDIN_FILENO);
  ::dup2(out_fd, STDOUT_FILENO);
  ::close_range(3, ~0u, 0);  // the output folder's lock and files stay the parent's
  // the parent's handlers must not run in the child before exec, which resets them anyway
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  for (int sig = 1; sig < NSIG; ++sig) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler != SIG_IGN && old.sa_handler != SIG_DFL)
      ::sigaction(sig, &default_action, nullptr);
  }
  ::sigaction(SIGPIPE, &default_action, nullptr);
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
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::execv(program, argv);
  ::_exit(127);
}

/// vfork: a parent holding a large workbook or the desktop application's memory is not copied
/// for a child that only starts another program. The child never returns from here. The
/// sanitizers' own bookkeeping wants fork.
pid_t start_child(const char* program, char* const* argv, int null_fd, int out_fd, const ProcessLimits& limits) {
#ifdef ZELMAR_ADDRESS_SANITIZER
  const pid_t pid = ::fork();
#else
  const pid_t pid = ::vfork();
#endif
  if (pid == 0) become_child(program, argv, null_fd, out_fd, limits);
  return pid;
}

/// Memory for `size` bytes, in large pages where the system gives them (fewer faults for a
/// store of many MB); nothing is committed until it is written.
std::shared_ptr<char> reserve_memory(std::size_t size) {
  void* at = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (at == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
  ::madvise(at, size, MADV_HUGEPAGE);
#endif
  return std::shared_ptr<char>(static_cast<char*>(at), [size](char* p) { ::munmap(p, size); });
}

void kill_and_reap(pid_t pid) {
  ::kill(pid, SIGKILL);
  while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

int milliseconds_left(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
}

/// Waits for the child to exit until the deadline (it has closed its output, so it is
/// exiting or has closed it and carried on); false when it has not.
bool wait_until(pid_t pid, Clock::time_point deadline, int& status) {
  auto pause = std::chrono::microseconds(20);
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return true;
    if (done < 0 && errno != EINTR) {
      status = 0;
      return true;
    }
    if (milliseconds_left(deadline) == 0) return false;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::microseconds(5000));
  }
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
  sigset_t all, before;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &before);
  const pid_t pid = start_child(program_path.c_str(), argv.data(), null_fd, pipe_fds[1], limits);
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  ::close(null_fd);
  ::close(pipe_fds[1]);
  if (pid < 0) {
    ::close(pipe_fds[0]);
    return not_started("无法启动进程");
  }

  ProcessResult result;
  // room for the whole limit and one byte more, to tell a child that wrote too much; less where
  // the address space is limited (then that is the limit)
  std::size_t room = limits.output_limit + 1;
  std::shared_ptr<char> buffer = reserve_memory(room);
  for (; !buffer && room > (64u << 20); buffer = reserve_memory(room)) room /= 2;
  const std::size_t output_limit = room - 1;
  if (!buffer) {
    ::close(pipe_fds[0]);
    kill_and_reap(pid);
    return not_started("无法为进程的输出分配内存");
  }
  std::size_t size = 0;
  for (;;) {
    pollfd p{pipe_fds[0], POLLIN, 0};
    const int ready = ::poll(&p, 1, milliseconds_left(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      ::close(pipe_fds[0]);
      kill_and_reap(pid);
      result.end = ProcessEnd::WallTime;
      return result;
    }
    const ssize_t got = ::read(pipe_fds[0], buffer.get() + size, room - size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    size += static_cast<std::size_t>(got);
    if (size > output_limit) {
      ::close(pipe_fds[0]);
      kill_and_reap(pid);
      result.end = ProcessEnd::OutputLimit;
      return result;
    }
  }
  ::close(pipe_fds[0]);

  int status = 0;
  if (!wait_until(pid, deadline, status)) {
    kill_and_reap(pid);
    result.end = ProcessEnd::WallTime;
    return result;
  }
  if (WIFEXITED(status)) {
    result.end = ProcessEnd::Exited;
    result.code = WEXITSTATUS(status);
    result.output = std::string_view(buffer.get(), size);
    result.output_memory = buffer;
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

bool write_standard_output(std::size_t size, const std::function<void(char*)>& fill) {
  const std::shared_ptr<char> buffer = reserve_memory(size ? size : 1);
  if (!buffer) return false;
  fill(buffer.get());
  for (std::string_view rest(buffer.get(), size); !rest.empty();) {
    const ssize_t done = ::write(STDOUT_FILENO, rest.data(), rest.size());
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    rest.remove_prefix(static_cast<std::size_t>(done));
  }
  return true;
}

}  // namespace zelmar::platform

#endif
