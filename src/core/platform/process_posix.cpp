#ifndef _WIN32

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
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
[[noreturn]] void become_child(const char* program, char* const* argv, int null_fd, int out_fd, bool out_is_file,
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
  ::sigaction(SIGXFSZ, &default_action, nullptr);
  if (out_is_file) {  // its output is a file: no more than the limit can be written to it
    const rlimit size{static_cast<rlim_t>(limits.output_limit), static_cast<rlim_t>(limits.output_limit)};
    ::setrlimit(RLIMIT_FSIZE, &size);
  }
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
pid_t start_child(const char* program, char* const* argv, int null_fd, int out_fd, bool out_is_file,
                  const ProcessLimits& limits) {
#ifdef ZELMAR_ADDRESS_SANITIZER
  const pid_t pid = ::fork();
#else
  const pid_t pid = ::vfork();
#endif
  if (pid == 0) become_child(program, argv, null_fd, out_fd, out_is_file, limits);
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

/// How the child ended, from its wait status.
void set_end(ProcessResult& result, int status) {
  if (WIFEXITED(status)) {
    result.end = ProcessEnd::Exited;
    result.code = WEXITSTATUS(status);
  } else {
    result.code = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.end = result.code == SIGXCPU   ? ProcessEnd::CpuTime
                 : result.code == SIGXFSZ ? ProcessEnd::OutputLimit
                                          : ProcessEnd::Signalled;
  }
}

/// Waits for the child to exit until the deadline, woken by its exit where the system gives a
/// descriptor of the process; false when it has not exited by then.
bool wait_for_exit(pid_t pid, Clock::time_point deadline, int& status) {
  const int pid_fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (pid_fd >= 0) {
    for (;;) {
      pollfd p{pid_fd, POLLIN, 0};
      const int ready = ::poll(&p, 1, milliseconds_left(deadline));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) {
        ::close(pid_fd);
        return false;
      }
      break;
    }
    ::close(pid_fd);
  }
  return wait_until(pid, deadline, status);
}

/// The output the child left in its memory file, once it has exited: sealed against any
/// further change (a process it left behind could still write to it) and mapped.
void take_file_output(ProcessResult& result, int file_fd, std::size_t output_limit) {
  struct stat st {};
  if (::fstat(file_fd, &st) != 0) {
    result.end = ProcessEnd::NotStarted;
    result.failure = std::string("无法读取进程的输出：") + std::strerror(errno);
    return;
  }
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size > output_limit ||
      ::fcntl(file_fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
    result.end = ProcessEnd::OutputLimit;
    return;
  }
  if (size == 0) return;
  void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file_fd, 0);
  if (at == MAP_FAILED) {
    result.end = ProcessEnd::NotStarted;
    result.failure = std::string("无法读取进程的输出：") + std::strerror(errno);
    return;
  }
  result.output = std::string_view(static_cast<const char*>(at), size);
  result.output_memory = std::shared_ptr<const void>(at, [size](const void* p) { ::munmap(const_cast<void*>(p), size); });
}

/// The output read from the pipe until the child closes it; false with `result` saying how the
/// child was stopped when it ran out of time or wrote too much.
bool read_pipe_output(ProcessResult& result, int pipe_fd, pid_t pid, Clock::time_point deadline,
                      const ProcessLimits& limits) {
  // room for the whole limit and one byte more, to tell a child that wrote too much; less where
  // the address space is limited (then that is the limit)
  std::size_t room = limits.output_limit + 1;
  std::shared_ptr<char> buffer = reserve_memory(room);
  for (; !buffer && room > (64u << 20); buffer = reserve_memory(room)) room /= 2;
  const std::size_t output_limit = room - 1;
  if (!buffer) {
    kill_and_reap(pid);
    result = not_started("无法为进程的输出分配内存");
    return false;
  }
  std::size_t size = 0;
  for (;;) {
    pollfd p{pipe_fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, milliseconds_left(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      kill_and_reap(pid);
      result.end = ProcessEnd::WallTime;
      return false;
    }
    const ssize_t got = ::read(pipe_fd, buffer.get() + size, room - size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    size += static_cast<std::size_t>(got);
    if (size > output_limit) {
      kill_and_reap(pid);
      result.end = ProcessEnd::OutputLimit;
      return false;
    }
  }
  result.output = std::string_view(buffer.get(), size);
  result.output_memory = buffer;
  return true;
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
  // The child writes into a memory file that this process maps once it has exited: the output
  // is neither copied through a pipe nor into memory of this process. A pipe where the system
  // has no such files, or where the size limit on files this process was given leaves the child
  // less than its output limit.
  int out_fds[2] = {-1, -1};
  rlimit file_size{};
  const bool file_fits = ::getrlimit(RLIMIT_FSIZE, &file_size) == 0 &&
                         (file_size.rlim_cur == RLIM_INFINITY || file_size.rlim_cur >= limits.output_limit);
  const int file_fd = file_fits ? ::memfd_create("zelmar-output", MFD_CLOEXEC | MFD_ALLOW_SEALING) : -1;
  const bool to_file = file_fd >= 0;
  if (to_file) {
    out_fds[0] = out_fds[1] = file_fd;
  } else if (::pipe2(out_fds, O_CLOEXEC) != 0) {
    ::close(null_fd);
    return not_started("无法建立管道");
  } else {
    ::fcntl(out_fds[0], F_SETPIPE_SZ, 1 << 20);  // fewer wake-ups for a large store; best effort
  }

  const Clock::time_point deadline = Clock::now() + limits.wall_time;
  sigset_t all, before;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &before);
  const pid_t pid = start_child(program_path.c_str(), argv.data(), null_fd, out_fds[1], to_file, limits);
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  ::close(null_fd);
  if (!to_file) ::close(out_fds[1]);
  if (pid < 0) {
    ::close(out_fds[0]);
    return not_started("无法启动进程");
  }

  ProcessResult result;
  if (!to_file) {
    const bool read = read_pipe_output(result, out_fds[0], pid, deadline, limits);
    ::close(out_fds[0]);
    if (!read) return result;
  }
  int status = 0;
  if (!wait_for_exit(pid, deadline, status)) {
    if (to_file) ::close(file_fd);
    kill_and_reap(pid);
    result.end = ProcessEnd::WallTime;
    return result;
  }
  set_end(result, status);
  if (to_file) {
    if (result.end == ProcessEnd::Exited) take_file_output(result, file_fd, limits.output_limit);
    ::close(file_fd);
  }
  if (result.end != ProcessEnd::Exited) {
    result.output = {};
    result.output_memory.reset();
  }
  return result;
}

std::filesystem::path current_executable() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
}

bool write_standard_output(std::span<const std::string_view> pieces) {
  std::vector<iovec> left;
  for (const std::string_view piece : pieces)
    if (!piece.empty()) left.push_back({const_cast<char*>(piece.data()), piece.size()});
  for (std::size_t first = 0; first < left.size();) {
    const int count = static_cast<int>(std::min<std::size_t>(left.size() - first, IOV_MAX));
    const ssize_t done = ::writev(STDOUT_FILENO, left.data() + first, count);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    for (auto n = static_cast<std::size_t>(done); n > 0;) {
      iovec& v = left[first];
      const std::size_t taken = std::min(n, v.iov_len);
      v.iov_base = static_cast<char*>(v.iov_base) + taken;
      v.iov_len -= taken;
      n -= taken;
      if (v.iov_len == 0) ++first;
    }
  }
  return true;
}

}  // namespace zelmar::platform

#endif
