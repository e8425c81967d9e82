#pragma once

#include <cstddef>
#include <functional>

namespace zelmar {

/// How many threads share `tasks` tasks: one a task, up to one a core of the machine, or up to
/// `asked` when a number was asked for; at least one.
std::size_t thread_count(std::size_t tasks, std::size_t asked = 0);

/// Calls `task(i)` once for every i below `tasks`, the indices taken in order as the threads come
/// free, on `threads` threads: the caller's and threads - 1 started for the call. Returns when
/// every call has returned. A thread the system cannot start leaves its share to the others.
/// `task` does not throw: it keeps its own failure.
void run_tasks(std::size_t tasks, std::size_t threads, const std::function<void(std::size_t)>& task);

/// How many threads run_tasks has started in this process so far (the tests see from it that
/// work went side by side).
std::size_t threads_started();

}  // namespace zelmar
