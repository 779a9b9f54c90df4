#pragma once
// Holds a device worker before one of its transactions, so a test can change
// the bus (unplug, plug another controller) between two exchanges of a job.

#include "device/link/DeviceTransfer.h"
#include "ui/core/Thread.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// Holds the first worker that starts a transaction at its `at`-th one until
// Release (or the end of the test): the job it runs cannot end before the
// test lets it.
class WorkerHold {
public:
    explicit WorkerHold(int at) : state_(std::make_shared<State>(at)), gate_([state = state_] { state->Pass(); }) {}
    ~WorkerHold() { Release(); }
    WorkerHold(const WorkerHold&) = delete;
    WorkerHold& operator=(const WorkerHold&) = delete;

    bool Holding() {
        std::lock_guard guard(state_->lock);
        return state_->holding;
    }
    void Release() {
        std::lock_guard guard(state_->lock);
        state_->released = true;
        state_->opened.notify_all();
    }

private:
    struct State {
        explicit State(int at) : at(at) {}
        void Pass() {
            if (IsMainThread()) return;
            std::unique_lock guard(lock);
            if (!worker) worker = std::this_thread::get_id();
            if (*worker != std::this_thread::get_id() || ++passed < at) return;
            holding = true;
            opened.wait(guard, [this] { return released; });
            holding = false;
        }
        const int at;
        std::mutex lock;
        std::condition_variable opened;
        std::optional<std::thread::id> worker;
        int passed = 0;
        bool holding = false;
        bool released = false;
    };
    std::shared_ptr<State> state_;
    device_testing::TransactionGate gate_;
};

