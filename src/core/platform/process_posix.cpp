#ifndef _WIN32

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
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

// A child that writes its output with write_standard_output may, instead of sending it through
// the pipe, offer it to be copied out of its memory (process_vm_readv): it sends the offer, the
// pieces' addresses and lengths, and waits for the answer on descriptor kAnswerFd, a socket the
// parent holds the other end of. 'c': copied, the output is complete; anything else, or the
// socket closed: send it through the pipe after all. A copy saves passing many MB through the
// pipe's pages; what the child offers is only ever read from its own memory, up to the limit.
constexpr int kAnswerFd = 3;
constexpr std::uint64_t kOfferMagic = 0x5245464f534c5a00;  // "\0ZLSOFER" in memory
constexpr std::size_t kMostOfferedPieces = 1024;
constexpr char kCopied = 'c', kSendIt = 's';

/// The child between vfork and exec: it runs on the parent's memory while the parent waits, so
/// it only makes system calls, allocating and locking nothing. Signals are blocked on entry.
[[noreturn]] void become_child(const char* program, char* const* argv, int null_fd, int out_fd, int answer_fd,
                               const ProcessLimits& limits) {
  ::dup2(null_fd, STDIN_FILENO);
  ::dup2(out_fd, STDOUT_FILENO);
  if (answer_fd == kAnswerFd)
    ::fcntl(kAnswerFd, F_SETFD, 0);
  else
    ::dup2(answer_fd, kAnswerFd);
  ::close_range(kAnswerFd + 1, ~0u, 0);  // the output folder's lock and files stay the parent's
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
pid_t start_child(const char* program, char* const* argv, int null_fd, int out_fd, int answer_fd,
                  const ProcessLimits& limits) {
#ifdef ZELMAR_ADDRESS_SANITIZER
  const pid_t pid = ::fork();
#else
  const pid_t pid = ::vfork();
#endif
  if (pid == 0) become_child(program, argv, null_fd, out_fd, answer_fd, limits);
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
/// exiting or has closed it and carried on); false when it has not. Woken by the exit itself
/// where the system gives a descriptor of the process.
bool wait_until(pid_t pid, Clock::time_point deadline, int& status) {
  if (const int pid_fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); pid_fd >= 0) {
    pollfd p{pid_fd, POLLIN, 0};
    while (::poll(&p, 1, milliseconds_left(deadline)) < 0 && errno == EINTR) {
    }
    ::close(pid_fd);
  }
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

/// Takes up an offer (see kAnswerFd) that is all of the `size` bytes read so far: copies the
/// pieces into `buffer` and answers. The new size of the output; `size` unchanged when what was
/// read is no offer (or not yet all of one, or a malformed one, which stays the output); 0 when
/// the child is to send its output through the pipe after all.
std::size_t take_offer(pid_t pid, int& answer_fd, char* buffer, std::size_t size, std::size_t output_limit) {
  std::uint64_t head[2];
  if (answer_fd < 0 || size < sizeof head) return size;
  std::memcpy(head, buffer, sizeof head);
  if (head[0] != kOfferMagic) return size;
  if (head[1] <= kMostOfferedPieces && size < sizeof head + head[1] * 16) return size;  // more to come
  const bool offer = head[1] <= kMostOfferedPieces && size == sizeof head + head[1] * 16;
  std::vector<iovec> remote(offer ? static_cast<std::size_t>(head[1]) : 0);
  std::uint64_t total = 0;
  bool fits = true;
  for (std::size_t i = 0; i < remote.size(); ++i) {
    std::uint64_t piece[2];
    std::memcpy(piece, buffer + sizeof head + 16 * i, sizeof piece);
    remote[i] = {reinterpret_cast<void*>(static_cast<std::uintptr_t>(piece[0])), static_cast<std::size_t>(piece[1])};
    fits = fits && piece[1] <= output_limit - total;
    if (fits) total += piece[1];
  }
  // a child that offers more than it may send has written too much: it is sent the pipe, where
  // the limit stops it
  const iovec local{buffer, static_cast<std::size_t>(total)};
  const bool copied = offer && fits &&
                      (total == 0 || ::process_vm_readv(pid, &local, 1, remote.data(), remote.size(), 0) ==
                                         static_cast<ssize_t>(total));
  const char answer = copied ? kCopied : kSendIt;
  ::send(answer_fd, &answer, 1, MSG_NOSIGNAL);
  ::close(answer_fd);
  answer_fd = -1;
  return copied ? static_cast<std::size_t>(total) : offer ? 0 : size;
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
  int answer_fds[2] = {-1, -1};  // without them, the output comes through the pipe
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, answer_fds) != 0) answer_fds[0] = answer_fds[1] = -1;

  const Clock::time_point deadline = Clock::now() + limits.wall_time;
  sigset_t all, before;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &before);
  const pid_t pid = start_child(program_path.c_str(), argv.data(), null_fd, pipe_fds[1], answer_fds[1], limits);
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  ::close(null_fd);
  ::close(pipe_fds[1]);
  if (answer_fds[1] >= 0) ::close(answer_fds[1]);
  int answer_fd = answer_fds[0];
  auto close_answer = [&] {
    if (answer_fd >= 0) ::close(answer_fd);
    answer_fd = -1;
  };
  if (pid < 0) {
    ::close(pipe_fds[0]);
    close_answer();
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
    close_answer();
    kill_and_reap(pid);
    return not_started("无法为进程的输出分配内存");
  }
  auto stop = [&](ProcessEnd end) {
    ::close(pipe_fds[0]);
    close_answer();
    kill_and_reap(pid);
    result.end = end;
    return result;
  };
  std::size_t size = 0;
  for (;;) {
    pollfd p{pipe_fds[0], POLLIN, 0};
    const int ready = ::poll(&p, 1, milliseconds_left(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return stop(ProcessEnd::WallTime);
    const ssize_t got = ::read(pipe_fds[0], buffer.get() + size, room - size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    size += static_cast<std::size_t>(got);
    if (size > output_limit) return stop(ProcessEnd::OutputLimit);
    size = take_offer(pid, answer_fd, buffer.get(), size, output_limit);
  }
  ::close(pipe_fds[0]);
  close_answer();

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

namespace {

bool write_all(int fd, std::vector<iovec> left) {
  for (std::size_t first = 0; first < left.size();) {
    const int count = static_cast<int>(std::min<std::size_t>(left.size() - first, IOV_MAX));
    const ssize_t done = ::writev(fd, left.data() + first, count);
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
    while (first < left.size() && left[first].iov_len == 0) ++first;
  }
  return true;
}

/// Offers the pieces to be copied (see kAnswerFd) when this process was started so; true when
/// the parent has copied them.
bool offer_for_copy(const std::vector<iovec>& pieces) {
  struct stat st {};
  if (pieces.size() > kMostOfferedPieces || ::fstat(kAnswerFd, &st) != 0 || !S_ISSOCK(st.st_mode)) return false;
  std::vector<std::uint64_t> offer{kOfferMagic, pieces.size()};
  for (const iovec& v : pieces) {
    offer.push_back(reinterpret_cast<std::uintptr_t>(v.iov_base));
    offer.push_back(v.iov_len);
  }
  if (!write_all(STDOUT_FILENO, {{offer.data(), offer.size() * sizeof offer[0]}})) return false;
  char answer = 0;
  ssize_t got;
  while ((got = ::recv(kAnswerFd, &answer, 1, 0)) < 0 && errno == EINTR) {
  }
  ::close(kAnswerFd);
  return got == 1 && answer == kCopied;
}

}  // namespace

bool write_standard_output(std::span<const std::string_view> pieces) {
  std::vector<iovec> left;
  for (const std::string_view piece : pieces)
    if (!piece.empty()) left.push_back({const_cast<char*>(piece.data()), piece.size()});
  return offer_for_copy(left) || write_all(STDOUT_FILENO, std::move(left));
}

}  // namespace zelmar::platform

#endif
