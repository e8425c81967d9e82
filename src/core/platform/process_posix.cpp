#ifndef _WIN32

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#ifndef MAP_POPULATE
#define MAP_POPULATE 0
#endif
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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
  ::sigaction(SIGXFSZ, &default_action, nullptr);  // too much output ends the child by this signal
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);
  const auto seconds = static_cast<rlim_t>((limits.cpu_time.count() + 999) / 1000);
  const rlimit cpu{seconds, seconds + 1};  // SIGXCPU at the soft limit, SIGKILL a second later
  ::setrlimit(RLIMIT_CPU, &cpu);
  const rlimit output{static_cast<rlim_t>(limits.output_limit), static_cast<rlim_t>(limits.output_limit)};
  ::setrlimit(RLIMIT_FSIZE, &output);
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

/// A file in memory for the child's output, removed when closed.
int output_file() {
#ifdef __linux__
  if (const int memory = ::memfd_create("zelmar-reader-output", MFD_CLOEXEC); memory >= 0 || errno != ENOSYS)
    return memory;
#endif
  const char* tmp = std::getenv("TMPDIR");
  std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/zelmar-output-XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) ::unlink(name.c_str());
  return fd;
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

/// Waits for the child to exit until the deadline; false when it has not.
bool wait_until(pid_t pid, Clock::time_point deadline, int& status) {
#ifdef SYS_pidfd_open
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (pidfd >= 0) {
    for (;;) {
      pollfd p{pidfd, POLLIN, 0};
      const int ready = ::poll(&p, 1, milliseconds_left(deadline));
      if (ready < 0 && errno == EINTR) continue;
      ::close(pidfd);
      if (ready == 0) return false;
      break;
    }
  }
#endif
  auto pause = std::chrono::microseconds(50);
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

/// The child's output, mapped; empty memory for an empty output.
bool map_output(int fd, std::size_t size, ProcessResult& result) {
  if (size == 0) return true;
  void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  if (at == MAP_FAILED) return false;
  result.output_memory = std::shared_ptr<const void>(at, [size](const void* p) { ::munmap(const_cast<void*>(p), size); });
  result.output = std::string_view(static_cast<const char*>(at), size);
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
  const int out_fd = output_file();
  if (out_fd < 0) {
    ::close(null_fd);
    return not_started("无法建立存放输出的文件");
  }

  const Clock::time_point deadline = Clock::now() + limits.wall_time;
  sigset_t all, before;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &before);
  const pid_t pid = start_child(program_path.c_str(), argv.data(), null_fd, out_fd, limits);
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  ::close(null_fd);
  if (pid < 0) {
    ::close(out_fd);
    return not_started("无法启动进程");
  }

  ProcessResult result;
  int status = 0;
  if (!wait_until(pid, deadline, status)) {
    kill_and_reap(pid);
    ::close(out_fd);
    result.end = ProcessEnd::WallTime;
    return result;
  }
  struct stat st {};
  const bool measured = ::fstat(out_fd, &st) == 0;
  const auto size = static_cast<std::uint64_t>(measured ? st.st_size : 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) {
    result.end = ProcessEnd::OutputLimit;
  } else if (size > limits.output_limit) {
    result.end = ProcessEnd::OutputLimit;
  } else if (WIFEXITED(status)) {
    result.end = ProcessEnd::Exited;
    result.code = WEXITSTATUS(status);
    if (!measured || !map_output(out_fd, static_cast<std::size_t>(size), result)) {
      result.end = ProcessEnd::NotStarted;
      result.failure = std::string("无法读取进程的输出：") + std::strerror(errno);
    }
  } else {
    result.code = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.end = result.code == SIGXCPU ? ProcessEnd::CpuTime : ProcessEnd::Signalled;
  }
  ::close(out_fd);
  return result;
}

std::filesystem::path current_executable() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
}

bool write_standard_output(std::size_t size, const std::function<void(char*)>& fill) {
  struct stat st {};
  if (::fstat(STDOUT_FILENO, &st) == 0 && S_ISREG(st.st_mode) && size > 0) {
    if (::ftruncate(STDOUT_FILENO, static_cast<off_t>(size)) != 0) return false;
    void* at = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, STDOUT_FILENO, 0);
    if (at == MAP_FAILED) return false;
    fill(static_cast<char*>(at));
    return ::munmap(at, size) == 0;
  }
  std::string buffer(size, '\0');
  fill(buffer.data());
  for (std::string_view rest = buffer; !rest.empty();) {
    const ssize_t done = ::write(STDOUT_FILENO, rest.data(), rest.size());
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    rest.remove_prefix(static_cast<std::size_t>(done));
  }
  return true;
}

}  // namespace zelmar::platform

#endif
