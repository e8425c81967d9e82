#include "core/base/worker_threads.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace zelmar {
namespace {

std::atomic<std::size_t> started{0};

}  // namespace

std::size_t thread_count(std::size_t tasks, std::size_t asked) {
  static const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::max<std::size_t>(1, std::min(tasks, asked > 0 ? asked : cores));
}

void run_tasks(std::size_t tasks, std::size_t threads, const std::function<void(std::size_t)>& task) {
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next++) < tasks;) task(i);
  };
  std::vector<std::jthread> helpers;
  try {
    for (std::size_t t = 1; t < std::min(threads, tasks); ++t) {
      helpers.emplace_back(work);
      ++started;
    }
  } catch (const std::system_error&) {
    // no more threads to be had: those there are do the work
  }
  work();
}

std::size_t threads_started() { return started.load(); }

}  // namespace zelmar
