#ifdef _WIN32

#define NOMINMAX
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>

#include "core/platform/process.h"

namespace zelmar::platform {
namespace {

using Clock = std::chrono::steady_clock;

class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE h) : h_(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { reset(); }
  void reset(HANDLE h = nullptr) {
    if (h_ && h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
    h_ = h;
  }
  HANDLE get() const { return h_; }
  HANDLE* out() { return &h_; }

 private:
  HANDLE h_ = nullptr;
};

ProcessResult not_started(const char* what) {
  ProcessResult r;
  r.end = ProcessEnd::NotStarted;
  r.failure = std::string(what) + "（错误代码 " + std::to_string(::GetLastError()) + "）";
  return r;
}

std::wstring quoted(const std::wstring& arg) {
  std::wstring q = L"\"";
  for (const wchar_t c : arg) {
    if (c == L'"') q += L'\\';
    q += c;
  }
  return q + L"\"";
}

/// What the reading thread reads into.
struct Reading {
  HANDLE pipe;
  std::string* output;
  std::size_t limit;
  bool* too_much;
};

DWORD WINAPI read_all(LPVOID p) {
  auto* r = static_cast<Reading*>(p);
  std::string chunk(1 << 20, '\0');
  DWORD got = 0;
  while (::ReadFile(r->pipe, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr) && got > 0) {
    if (r->output->size() + got > r->limit) {
      *r->too_much = true;
      return 0;
    }
    r->output->append(chunk.data(), got);
  }
  return 0;
}

/// The exit code the C run-time gives a process that calls abort() or raises a signal it does
/// not handle (SIGSEGV, SIGABRT, …): the same as a child's own exit(3).
constexpr DWORD kRuntimeAbnormalEnd = 3;

struct Reached {
  bool cpu_time = false;  // the job ended the process for its processor time
  bool memory = false;    // an allocation of the process failed at the job's memory limit
};

/// What the job noted about its (one) process, read once the process has exited: every
/// notification is posted before the process's exit is.
Reached limits_reached(HANDLE job, HANDLE port, const JOBOBJECT_EXTENDED_LIMIT_INFORMATION& limits, DWORD code) {
  Reached reached;
  reached.cpu_time = code == ERROR_NOT_ENOUGH_QUOTA;  // what the job ends such a process with
  DWORD message = 0;
  ULONG_PTR key = 0;
  LPOVERLAPPED detail = nullptr;
  while (::GetQueuedCompletionStatus(port, &message, &key, &detail, 0)) {
    if (message == JOB_OBJECT_MSG_END_OF_PROCESS_TIME) reached.cpu_time = true;
    if (message == JOB_OBJECT_MSG_PROCESS_MEMORY_LIMIT) reached.memory = true;
  }
  JOBOBJECT_BASIC_ACCOUNTING_INFORMATION used{};
  if (::QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &used, sizeof used, nullptr) &&
      used.TotalUserTime.QuadPart >= limits.BasicLimitInformation.PerProcessUserTimeLimit.QuadPart)
    reached.cpu_time = true;
  return reached;
}

DWORD milliseconds_left(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<DWORD>(std::min<long long>(left, 1 << 30));
}

}  // namespace

ProcessResult run_limited(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                          const ProcessLimits& limits) {
  std::wstring command = quoted(program.wstring());
  for (const std::string& a : arguments) command += L" " + quoted(std::wstring(a.begin(), a.end()));

  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  Handle read_end, write_end;
  if (!::CreatePipe(read_end.out(), write_end.out(), &inherit, 1 << 20)) return not_started("无法建立管道");
  ::SetHandleInformation(read_end.get(), HANDLE_FLAG_INHERIT, 0);
  Handle null_in(::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                               0, nullptr));

  Handle job(::CreateJobObjectW(nullptr, nullptr));
  if (!job.get()) return not_started("无法建立作业对象");
  // The job tells through this port which of its limits a process reached.
  Handle port(::CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1));
  JOBOBJECT_ASSOCIATE_COMPLETION_PORT notify{job.get(), port.get()};
  if (!port.get() ||
      !::SetInformationJobObject(job.get(), JobObjectAssociateCompletionPortInformation, &notify, sizeof notify))
    return not_started("无法建立作业对象的通知");
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION info{};
  info.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_PROCESS_TIME |
                                          JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
  info.BasicLimitInformation.PerProcessUserTimeLimit.QuadPart = limits.cpu_time.count() * 10'000;  // 100 ns
  if (limits.address_space != 0) {
    info.BasicLimitInformation.LimitFlags |= JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    info.ProcessMemoryLimit = static_cast<SIZE_T>(limits.address_space);
  }
  if (!::SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &info, sizeof info))
    return not_started("无法设置作业对象的限制");

  // Only the two standard handles are inherited: the output folder's lock and files stay ours.
  HANDLE inherited[] = {null_in.get(), write_end.get()};
  SIZE_T size = 0;
  ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::string attributes(size, '\0');
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
  if (!::InitializeProcThreadAttributeList(list, 1, 0, &size) ||
      !::UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited, sizeof inherited, nullptr,
                                   nullptr))
    return not_started("无法准备进程的句柄");

  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = null_in.get();
  startup.StartupInfo.hStdOutput = write_end.get();
  startup.StartupInfo.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  startup.lpAttributeList = list;
  PROCESS_INFORMATION pi{};
  const Clock::time_point deadline = Clock::now() + limits.wall_time;
  const BOOL started = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE,
                                        CREATE_SUSPENDED | CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT, nullptr,
                                        nullptr, &startup.StartupInfo, &pi);
  ::DeleteProcThreadAttributeList(list);
  if (!started) return not_started("无法启动进程");
  Handle process(pi.hProcess), thread(pi.hThread);
  if (!::AssignProcessToJobObject(job.get(), process.get())) {
    ::TerminateProcess(process.get(), 1);
    return not_started("无法把进程放入作业对象");
  }
  ::ResumeThread(thread.get());
  write_end.reset();

  // ReadFile on an anonymous pipe blocks: a second thread reads while this one keeps the clock.
  ProcessResult result;
  auto collected = std::make_shared<std::string>();
  bool too_much = false;
  HANDLE reader = read_end.get();
  Reading reading{reader, collected.get(), limits.output_limit, &too_much};
  Handle read_thread(::CreateThread(nullptr, 0, read_all, &reading, 0, nullptr));
  if (!read_thread.get()) {
    ::TerminateJobObject(job.get(), 1);
    return not_started("无法建立读取线程");
  }
  HANDLE both[] = {read_thread.get(), process.get()};
  const DWORD waited = ::WaitForMultipleObjects(2, both, TRUE, milliseconds_left(deadline));
  if (waited == WAIT_TIMEOUT || too_much) {
    ::TerminateJobObject(job.get(), 1);
    ::WaitForSingleObject(read_thread.get(), INFINITE);
    result.end = too_much ? ProcessEnd::OutputLimit : ProcessEnd::WallTime;
    return result;
  }
  result.output = *collected;
  result.output_memory = collected;
  DWORD code = 0;
  ::GetExitCodeProcess(process.get(), &code);
  result.code = static_cast<int>(code);
  const Reached reached = limits_reached(job.get(), port.get(), info, code);
  if (reached.cpu_time)
    result.end = ProcessEnd::CpuTime;
  else if (code >= 0xC0000000u)  // an NTSTATUS: access violation, stack overflow, …
    result.end = ProcessEnd::Signalled;
  else if (code == kRuntimeAbnormalEnd && !reached.memory)
    result.end = ProcessEnd::Signalled;  // abort() or a raised signal, not a child giving up for want of memory
  else
    result.end = ProcessEnd::Exited;
  return result;
}

std::filesystem::path current_executable() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

bool write_standard_output(std::span<const std::string_view> pieces) {
  _setmode(_fileno(stdout), _O_BINARY);
  for (const std::string_view piece : pieces)
    if (std::fwrite(piece.data(), 1, piece.size(), stdout) != piece.size()) return false;
  return std::fflush(stdout) == 0;
}

}  // namespace zelmar::platform

#endif
