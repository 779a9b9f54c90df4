#pragma once
// A job of bytes in the printer's own language, handed to its queue as they
// are, with no filter between: kept in a temporary file while it is written
// and sent whole when it ends.

#include <string>
#include <string_view>

namespace platform {

class RawPrintJob {
public:
    RawPrintJob() = default;
    // A job not finished is dropped: nothing of it reaches the queue.
    ~RawPrintJob();
    RawPrintJob(const RawPrintJob&) = delete;
    RawPrintJob& operator=(const RawPrintJob&) = delete;

    // False (the last error set) when the temporary file cannot be made.
    bool Start(const std::string& queue, const std::string& title);
    // False (the last error set) when the bytes could not be kept.
    bool Write(std::string_view bytes);
    // True when the queue took the job; otherwise false with `message`
    // saying why in Russian. The job is over either way.
    bool Finish(std::string& message);
    bool Started() const { return fd_ >= 0; }

private:
    void Discard();

    std::string queue_, title_, file_;
    int fd_ = -1;
};

}  // namespace platform
