#pragma once
// The text of the page being printed, kept as text for the PDF document:
// the printer DC's text sink while a page is open.

#include "platform/text/detail/TextSink.h"

#include <vector>

namespace platform {

class PageText : public TextSink {
public:
    void Add(SinkTextRun run) override { runs_.push_back(std::move(run)); }
    const std::vector<SinkTextRun>& Runs() const { return runs_; }
    void Clear() { runs_.clear(); }

private:
    std::vector<SinkTextRun> runs_;
};

}  // namespace platform
