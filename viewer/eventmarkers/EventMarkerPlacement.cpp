#include "viewer/eventmarkers/EventMarkerPlacement.h"

#include "viewer/eventmarkers/MarkerKinds.h"

#include <array>

std::vector<EventMarkerPlace> ChooseEventMarkerTicks(std::span<const EventCode> tickEvents,
                                                     const std::function<bool(EventCode)>& kindChosen) {
    // Each kind is asked about once, where it first fires: a long log has an
    // event at nearly every tick, and mostly of kinds not chosen.
    enum class Answer : unsigned char { NotAsked, Chosen, NotChosen };
    std::array<Answer, kMarkerKindCount + 1> answers{};
    std::vector<EventMarkerPlace> places;
    for (std::size_t tick = 0; tick < tickEvents.size() && places.size() < kEventMarkerLimit; ++tick) {
        const EventCode code = tickEvents[tick];
        if (code < 1 || code > kMarkerKindCount) continue;
        Answer& answer = answers[static_cast<std::size_t>(code)];
        if (answer == Answer::NotAsked) answer = kindChosen(code) ? Answer::Chosen : Answer::NotChosen;
        if (answer == Answer::Chosen) places.push_back({static_cast<std::int32_t>(tick), code});
    }
    return places;
}
