#pragma once
// A script's run-line handler. The process counts the handlers set, so
// that while none is, a statement asks no script up its parent chain.

#include <atomic>
#include <functional>
#include <string>
#include <utility>

class TscScript;

class TscRunLineEvent {
public:
    using Handler = std::function<void(TscScript& sender, const std::string& unitName, const std::string& position)>;

    TscRunLineEvent() = default;
    ~TscRunLineEvent() { Set(nullptr); }
    TscRunLineEvent(const TscRunLineEvent&) = delete;
    TscRunLineEvent& operator=(const TscRunLineEvent&) = delete;

    // Sets or, with nullptr, clears the handler.
    TscRunLineEvent& operator=(Handler handler) {
        Set(std::move(handler));
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(handler_); }
    void operator()(TscScript& sender, const std::string& unitName, const std::string& position) const {
        handler_(sender, unitName, position);
    }

    // Whether any script of the process has a handler.
    static bool AnySet() { return setCount_.load(std::memory_order_relaxed) > 0; }

private:
    void Set(Handler handler) {
        const bool had = static_cast<bool>(handler_);
        handler_ = std::move(handler);
        if (static_cast<bool>(handler_) != had) setCount_.fetch_add(had ? -1 : 1, std::memory_order_relaxed);
    }

    Handler handler_;
    static inline std::atomic<int> setCount_{0};
};
