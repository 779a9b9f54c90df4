#include "viewer/eventmarkers/EventMarkerPlacement.h"

#include "viewer/eventmarkers/MarkerKinds.h"

#include <array>
#include <immintrin.h>

namespace {

static_assert(kMarkerKindCount < 32, "a kind's code is a bit of one 32-bit lane");

// Ticks looked at one by one. Each kind is asked about once, where it first
// fires: a long log has an event at nearly every tick, and mostly of kinds
// not chosen.
class MarkerTicks {
public:
    explicit MarkerTicks(const std::function<bool(EventCode)>& kindChosen) : kindChosen_(kindChosen) {}

    // Ticks [from, to) of `tickEvents`; false once no more markers can be placed.
    bool Look(std::span<const EventCode> tickEvents, std::size_t from, std::size_t to) {
        for (std::size_t tick = from; tick < to; ++tick) {
            if (places_.size() == kEventMarkerLimit) return false;
            const EventCode code = tickEvents[tick];
            if (code < 1 || code > kMarkerKindCount) continue;
            Answer& answer = answers_[static_cast<std::size_t>(code)];
            if (answer == Answer::NotAsked) {
                answer = kindChosen_(code) ? Answer::Chosen : Answer::NotChosen;
                if (answer == Answer::NotChosen) wanted_ &= ~(1u << code);
                if (wanted_ == 0) return false;  // no kind left that could be placed
            }
            if (answer == Answer::Chosen) places_.push_back({static_cast<std::int32_t>(tick), code});
        }
        return places_.size() < kEventMarkerLimit;
    }
    // Bit n set while code n is a kind not asked about yet or chosen: a tick
    // of any other code needs no look.
    std::uint32_t Wanted() const { return wanted_; }
    std::vector<EventMarkerPlace> Places() && { return std::move(places_); }

private:
    enum class Answer : unsigned char { NotAsked, Chosen, NotChosen };
    const std::function<bool(EventCode)>& kindChosen_;
    std::array<Answer, kMarkerKindCount + 1> answers_{};
    std::uint32_t wanted_ = ((1u << kMarkerKindCount) - 1) << 1;
    std::vector<EventMarkerPlace> places_;
};

constexpr std::size_t kTicksPerLook = 8;

// Eight ticks at a time: each code shifts a 1 to its bit (a code past 31, or
// below 0, shifts it out), and eight ticks no bit of which is wanted are
// passed over whole.
[[gnu::target("avx2")]] void LookEightAtATime(std::span<const EventCode> tickEvents, MarkerTicks& ticks) {
    const __m256i one = _mm256_set1_epi32(1);
    __m256i wanted = _mm256_set1_epi32(static_cast<int>(ticks.Wanted()));
    std::size_t tick = 0;
    for (; tick + kTicksPerLook <= tickEvents.size(); tick += kTicksPerLook) {
        const __m256i codes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&tickEvents[tick]));
        if (_mm256_testz_si256(_mm256_sllv_epi32(one, codes), wanted)) continue;
        if (!ticks.Look(tickEvents, tick, tick + kTicksPerLook)) return;
        wanted = _mm256_set1_epi32(static_cast<int>(ticks.Wanted()));
    }
    ticks.Look(tickEvents, tick, tickEvents.size());
}

}  // namespace

std::vector<EventMarkerPlace> ChooseEventMarkerTicks(std::span<const EventCode> tickEvents,
                                                     const std::function<bool(EventCode)>& kindChosen,
                                                     RecordLaneSet lanes) {
    MarkerTicks ticks(kindChosen);
    if (lanes == RecordLaneSet::Avx2 && WidestRecordLaneSet() == RecordLaneSet::Avx2)
        LookEightAtATime(tickEvents, ticks);
    else
        ticks.Look(tickEvents, 0, tickEvents.size());
    return std::move(ticks).Places();
}
