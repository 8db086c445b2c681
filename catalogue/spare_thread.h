#pragma once

#include <functional>
#include <memory>

namespace catalogue {

// Work run by a thread kept from earlier work. Starting a thread costs a long report about half
// a millisecond here (the system clears a fresh stack for it), as much as some of the work it is
// started for; so a thread whose work is done waits for the next instead of ending. Each piece
// of work has a thread to itself, an idle one or else a new one, so work may wait for other work.
class SpareThread {
  public:
    SpareThread() = default;  // runs nothing
    SpareThread(SpareThread&&) noexcept = default;
    SpareThread& operator=(SpareThread&& other) noexcept;
    ~SpareThread();  // waits for the work, letting go of what it threw

    // `work` started on a thread; a handle that runs nothing when no thread could be had.
    static SpareThread run(std::function<void()> work);

    // Whether work was started and not yet waited for.
    bool running() const { return state_ != nullptr; }
    // Waits until the work has run, then rethrows what it threw; the handle then runs nothing.
    void wait();

    struct State;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace catalogue
