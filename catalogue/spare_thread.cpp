#include "catalogue/spare_thread.h"

#include <pthread.h>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace catalogue {

struct SpareThread::State {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::exception_ptr thrown;
};

namespace {

struct Worker {
    std::mutex mutex;
    std::condition_variable given;
    std::function<void()> work;
    std::shared_ptr<SpareThread::State> job;  // set with `work`, empty while idle
};

// The idle threads. Never destroyed: they wait on it after main() returns.
struct Idle {
    std::mutex mutex;
    std::vector<Worker*> workers;
};

Idle& idle() {
    static Idle* const threads = [] {
        // A child of fork() has none of its parent's threads: what waited there is not there.
        // The list is held across the fork, so that the child's copy is whole.
        ::pthread_atfork([] { idle().mutex.lock(); }, [] { idle().mutex.unlock(); },
                         [] {
                             idle().workers.clear();
                             idle().mutex.unlock();
                         });
        return new Idle;
    }();
    return *threads;
}

[[noreturn]] void serve(Worker* worker) {
    for (;;) {
        std::function<void()> work;
        std::shared_ptr<SpareThread::State> job;
        {
            std::unique_lock lock(worker->mutex);
            worker->given.wait(lock, [&] { return worker->job != nullptr; });
            work = std::move(worker->work);
            job = std::move(worker->job);
            worker->job = nullptr;
        }
        std::exception_ptr thrown;
        try {
            work();
        } catch (...) {
            thrown = std::current_exception();
        }
        work = nullptr;
        // Idle again before the work is told done, so that work handed on right after it
        // finds this thread.
        {
            std::lock_guard lock(idle().mutex);
            idle().workers.push_back(worker);
        }
        {
            std::lock_guard lock(job->mutex);
            job->thrown = thrown;
            job->finished = true;
        }
        job->done.notify_all();
    }
}

}  // namespace

SpareThread SpareThread::run(std::function<void()> work) {
    Worker* worker = nullptr;
    {
        std::lock_guard lock(idle().mutex);
        if (!idle().workers.empty()) {
            worker = idle().workers.back();
            idle().workers.pop_back();
        }
    }
    if (worker == nullptr) {
        auto fresh = std::make_unique<Worker>();
        try {
            std::thread(serve, fresh.get()).detach();
        } catch (const std::system_error&) {
            return {};
        }
        worker = fresh.release();  // kept by its thread for good
    }
    SpareThread handle;
    handle.state_ = std::make_shared<State>();
    {
        std::lock_guard lock(worker->mutex);
        worker->work = std::move(work);
        worker->job = handle.state_;
    }
    worker->given.notify_one();
    return handle;
}

void SpareThread::wait() {
    if (!state_) return;
    const std::shared_ptr<State> state = std::move(state_);
    std::unique_lock lock(state->mutex);
    state->done.wait(lock, [&] { return state->finished; });
    if (state->thrown) std::rethrow_exception(state->thrown);
}

SpareThread& SpareThread::operator=(SpareThread&& other) noexcept {
    if (this != &other) {
        try {
            wait();
        } catch (...) {
        }
        state_ = std::move(other.state_);
    }
    return *this;
}

SpareThread::~SpareThread() {
    try {
        wait();
    } catch (...) {
    }
}

}  // namespace catalogue
