#pragma once
// A template's script may run for so long at one go (its main block, one
// event procedure or one expression) and no longer: an endless loop would
// otherwise hold the preparation, and the whole program with it, for ever.
// The cap watches the script through its run-line notices, which every
// statement and every pass of a loop sends, and stops it as a cancel would.

#include <cstdint>
#include <functional>
#include <string>

class TscScript;

inline constexpr std::uint64_t kScriptTimeCapMs = 10'000;

// What the report's errors say of a script stopped at the cap, at the
// statement of `position` ("line:column").
std::string ScriptTimeCapText(const std::string& position);

class TrpScriptTimeCap {
public:
    // Told once per run that went past the cap, with the statement's position.
    using CapReached = std::function<void(const std::string& position)>;

    // Watches `script` (and the scripts below it) from now on.
    TrpScriptTimeCap(TscScript& script, CapReached capReached);
    TrpScriptTimeCap(const TrpScriptTimeCap&) = delete;
    TrpScriptTimeCap& operator=(const TrpScriptTimeCap&) = delete;

    // One run of the script by its host; a run inside another one (an
    // expression a procedure calculates) counts in the outer one's time.
    class [[nodiscard]] Run {
    public:
        explicit Run(TrpScriptTimeCap& cap);
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        TrpScriptTimeCap& cap_;
    };

private:
    void Notice(TscScript& sender, const std::string& position);

    CapReached capReached_;
    int depth_ = 0;
    std::uint64_t start_ = 0;
    std::uint32_t noticesSinceClockRead_ = 0;
    bool reached_ = false;
};
