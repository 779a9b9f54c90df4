// The rules of the measurement and event markers without a window: the
// grab tolerances, the time entry, and which ticks get event markers.

#include "tests/viewer/RecordLaneSets.h"
#include "viewer/eventmarkers/EventMarkerPlacement.h"
#include "viewer/markers/MarkerLines.h"
#include "viewer/markers/MarkerTimeEntry.h"
#include "viewer/markers/MarkerTolerances.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

TEST(MarkerTolerancesTest, AFractionOfEachAxisAndAFixedOneForAFlatAxis) {
    const struct {
        double bottomMin, bottomMax, leftMin, leftMax;
        double time, level;
    } cases[] = {
        {0, 3000, 0, 100, 10, 1},
        {-60, 3000, -50, 150, 10.2, 2},
        {500, 500, 0, 10, 0.002, 0.1},
        {0, 300, 7, 7, 1, 0.002},
    };
    for (const auto& c : cases) {
        const MarkerTolerances t = MarkerTolerancesOf(c.bottomMin, c.bottomMax, c.leftMin, c.leftMax);
        EXPECT_DOUBLE_EQ(t.Time, c.time) << c.bottomMin << ".." << c.bottomMax;
        EXPECT_DOUBLE_EQ(t.Level, c.level) << c.leftMin << ".." << c.leftMax;
    }
}

TEST(MarkerTolerancesTest, NearOnlyStrictlyWithinTheTolerance) {
    // A start marker at tick 500 on a time axis over [0, 3000]: tolerance 10.
    const double tolerance = MarkerTolerancesOf(0, 3000, 0, 1).Time;
    const struct {
        double cursor;
        bool near;
    } cases[] = {{490, false}, {491, true}, {500, true}, {509, true}, {510, false}, {-500, false}};
    for (const auto& c : cases) EXPECT_EQ(IsNearMarker(500, c.cursor, tolerance), c.near) << c.cursor;
}

// A tall line reaches past both ends of the vertical axis whatever its range:
// 1.5 times each end where the axis holds 0, half an end's size past it
// where a zoom left the axis wholly above or below 0.
TEST(MarkerLinesTest, ATallLineRunsPastBothEndsOfAnyVerticalRange) {
    const struct {
        double minimum, maximum;
        double bottom, top;
    } cases[] = {
        {-50, 200, -75, 300}, {0, 100, 0, 150}, {-80, 0, -120, 0},
        {60, 155, 30, 232.5}, {-200, -20, -300, -10}, {0.5, 0.75, 0.25, 1.125},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.minimum) + ".." + std::to_string(c.maximum));
        const TTallLineEnds ends = TallLineEnds(c.minimum, c.maximum);
        EXPECT_DOUBLE_EQ(ends.Bottom, c.bottom);
        EXPECT_DOUBLE_EQ(ends.Top, c.top);
        EXPECT_LE(ends.Bottom, c.minimum);
        EXPECT_GE(ends.Top, c.maximum);
    }
}

TEST(MarkerTimeEntryTest, SecondsTensAboveFiveBecomeFive) {
    const struct {
        int caret;
        char32_t typed, entered;
    } cases[] = {
        {3, U'9', U'5'}, {3, U'6', U'5'}, {3, U'5', U'5'}, {3, U'0', U'0'},
        {4, U'9', U'9'}, {0, U'9', U'9'}, {6, U'7', U'7'}, {3, U'\b', U'\b'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LimitSecondsTens(c.caret, c.typed), c.entered) << c.caret << " " << static_cast<int>(c.typed);
}

TEST(MarkerTimeEntryTest, TypedTimesAndHalfTypedOnes) {
    const struct {
        const char* text;
        std::optional<std::int32_t> ticks;
    } cases[] = {
        {"00:00,00", 0},
        {"01:02,03", 6203},
        {"99:59,99", 599999},
        {"00:30,5 ", std::nullopt},
        {"0 :00,00", std::nullopt},
        {"01:  ,03", std::nullopt},
        {"01:02,0", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TypedTimeTicks(c.text), c.ticks) << '"' << c.text << '"';
}

TEST(MarkerTimeEntryTest, TheLastTickIsTheAxisMaximumRoundedHalvesToEven) {
    EXPECT_EQ(LastMarkerTick(6000), 6000);
    EXPECT_EQ(LastMarkerTick(3059.5), 3060);
    EXPECT_EQ(LastMarkerTick(3060.5), 3060);
    EXPECT_EQ(LastMarkerTick(3061.49), 3061);
}

TEST(MarkerTimeEntryTest, TheRangeBalloonNamesTheAllowedRange) {
    EXPECT_EQ(TimeRangeBalloonText(6000),
              "Введено не допустимое значение времени\rдопутимое значение от 00:00,00 до 01:00,00");
}

TEST(EventMarkerPlacementTest, FirstTenChosenTicksInTickOrder) {
    const auto chosenOdd = [](EventCode code) { return code % 2 == 1; };
    const struct {
        const char* name;
        std::vector<EventCode> events;
        std::vector<std::int32_t> ticks;
    } cases[] = {
        {"nothing chosen happens", {0, 2, 4, 0}, {}},
        {"codes without a kind are skipped", {0, 23, -1, 25, 0, 5}, {5}},
        {"a kind marks every tick it fires at", {3, 0, 3, 3}, {0, 2, 3}},
        {"code 21 is a kind", {21, 22}, {0}},
        {"past the tenth no more", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        std::vector<std::int32_t> ticks;
        for (const EventMarkerPlace& place : ChooseEventMarkerTicks(c.events, chosenOdd)) {
            EXPECT_EQ(place.Code, c.events[static_cast<std::size_t>(place.Tick)]) << c.name;
            ticks.push_back(place.Tick);
        }
        EXPECT_EQ(ticks, c.ticks) << c.name;
    }
}

TEST(EventMarkerPlacementTest, OnlyKindCodesAreAskedAbout) {
    std::vector<EventCode> asked;
    const std::vector<EventCode> events = {0, 22, 255, -3, 1, 21};
    ChooseEventMarkerTicks(events, [&asked](EventCode code) {
        asked.push_back(code);
        return false;
    });
    EXPECT_EQ(asked, (std::vector<EventCode>{1, 21}));
}

// A kind's answer, asked where it first fires, holds at every tick it fires
// at later, chosen or not.
TEST(EventMarkerPlacementTest, EachKindIsAskedOnceAndItsAnswerHoldsAtEveryTick) {
    const struct {
        const char* name;
        std::vector<EventCode> events;
        std::vector<EventCode> asked;
        std::vector<std::int32_t> ticks;
    } cases[] = {
        {"a chosen kind between one not chosen", {3, 4, 3, 4, 0, 3}, {3, 4}, {0, 2, 5}},
        {"kinds not chosen first, then a chosen one", {4, 6, 4, 6, 7, 4, 7}, {4, 6, 7}, {4, 6}},
        {"no kind at all", {0, 22, 0}, {}, {}},
    };
    for (const auto& c : cases) {
        std::vector<EventCode> asked;
        std::vector<std::int32_t> ticks;
        const auto chosenOdd = [&asked](EventCode code) {
            asked.push_back(code);
            return code % 2 == 1;
        };
        for (const EventMarkerPlace& place : ChooseEventMarkerTicks(c.events, chosenOdd)) ticks.push_back(place.Tick);
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_EQ(ticks, c.ticks) << c.name;
    }
}

namespace {

std::vector<EventCode> Ticks(std::initializer_list<std::pair<EventCode, std::size_t>> runs) {
    std::vector<EventCode> events;
    for (const auto& [code, count] : runs) events.insert(events.end(), count, code);
    return events;
}

// What the lane sets of this processor place and ask about.
struct Placement {
    std::vector<EventCode> asked;
    std::vector<std::int32_t> ticks;
};
std::vector<std::pair<RecordLaneSet, Placement>> PlacementsOfEachLaneSet(const std::vector<EventCode>& events,
                                                                         const std::function<bool(EventCode)>& chosen) {
    std::vector<std::pair<RecordLaneSet, Placement>> placements;
    for (const RecordLaneSet lanes : RecordLaneSetsHere()) {
        Placement placement;
        const auto asking = [&](EventCode code) {
            placement.asked.push_back(code);
            return chosen(code);
        };
        for (const EventMarkerPlace& place : ChooseEventMarkerTicks(events, asking, lanes)) {
            EXPECT_EQ(place.Code, events[static_cast<std::size_t>(place.Tick)]);
            placement.ticks.push_back(place.Tick);
        }
        placements.emplace_back(lanes, placement);
    }
    return placements;
}

}  // namespace

// Long logs, where ticks go eight at a time with AVX2: a chosen kind after
// many ticks of no interest, at either end of a group of eight, codes that
// shift a lane's bit to the top or out of it, the tenth marker in the middle
// of a group (a kind first firing after it is not asked about), and every
// kind answered "not chosen" early.
TEST(EventMarkerPlacementTest, EveryLaneSetPlacesAndAsksAsTickByTick) {
    const auto chosenOdd = [](EventCode code) { return code % 2 == 1; };
    constexpr EventCode kLowest = std::numeric_limits<EventCode>::min();
    constexpr EventCode kHighest = std::numeric_limits<EventCode>::max();
    const struct {
        const char* name;
        std::vector<EventCode> events;
        std::vector<EventCode> asked;
        std::vector<std::int32_t> ticks;
    } cases[] = {
        {"a chosen kind at the last tick of a far group", Ticks({{2, 71}, {5, 1}, {0, 9}}), {2, 5}, {71}},
        {"a chosen kind at the first tick of a group", Ticks({{0, 64}, {7, 1}, {4, 20}}), {7, 4}, {64}},
        {"codes with no kind, the top bit and past it",
         Ticks({{31, 9}, {32, 9}, {-1, 9}, {kLowest, 9}, {kHighest, 9}, {22, 9}, {33, 8}, {3, 1}}),
         {3},
         {62}},
        {"the tenth marker mid-group",
         Ticks({{2, 13}, {1, 10}, {9, 1}, {4, 40}}),
         {2, 1},
         {13, 14, 15, 16, 17, 18, 19, 20, 21, 22}},
        {"every kind not chosen early, a chosen code never comes", Ticks({{2, 3}, {4, 3}, {6, 100}}), {2, 4, 6}, {}},
        {"a kind not chosen between chosen ones, over many groups",
         Ticks({{2, 30}, {3, 1}, {2, 30}, {3, 1}, {0, 30}, {21, 1}}),
         {2, 3, 21},
         {30, 61, 92}},
    };
    for (const auto& c : cases)
        for (const auto& [lanes, placement] : PlacementsOfEachLaneSet(c.events, chosenOdd)) {
            EXPECT_EQ(placement.asked, c.asked) << c.name << ", " << NameOf(lanes);
            EXPECT_EQ(placement.ticks, c.ticks) << c.name << ", " << NameOf(lanes);
        }
}

// Logs of every length up to a few groups of eight, of codes drawn from a
// few kinds and some without a kind: every lane set places and asks as the
// widest does.
TEST(EventMarkerPlacementTest, EveryLaneSetAgreesOnLogsOfEveryLength) {
    const EventCode pool[] = {0, 0, 0, 22, 40, -5, 2, 4, 6, 8, 3, 5, 11, 21};
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (std::size_t length = 0; length < 40; ++length)
        for (int draw = 0; draw < 20; ++draw) {
            std::vector<EventCode> events(length);
            for (EventCode& code : events) code = pool[next() % std::size(pool)];
            const EventCode chosenBelow = static_cast<EventCode>(next() % 12);
            const auto chosen = [chosenBelow](EventCode code) { return code < chosenBelow; };
            const auto placements = PlacementsOfEachLaneSet(events, chosen);
            for (const auto& [lanes, placement] : placements) {
                EXPECT_EQ(placement.asked, placements.back().second.asked) << length << ", " << NameOf(lanes);
                EXPECT_EQ(placement.ticks, placements.back().second.ticks) << length << ", " << NameOf(lanes);
            }
        }
}
