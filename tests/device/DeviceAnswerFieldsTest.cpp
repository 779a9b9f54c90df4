// Which answer bytes make a feature read a new answer: a settings block only
// over the bytes its device kind's layout names, log info without its
// device byte, block 9 over none. A read that differs only elsewhere is the
// same answer again.

#include "device/link/DeviceProtocol.h"

#include <gtest/gtest.h>

namespace {

struct ChangedAnswerByte {
    const char* what;
    std::int32_t mode;
    std::uint8_t command;
    std::uint8_t sub;
    std::size_t place;  // the data byte that differs between two reads
    bool named;
};

const ChangedAnswerByte kChangedAnswerBytes[] = {
    {"flight controller block 1, last byte", tmFlightController, cmdReadSettings, 1, 38, true},
    {"flight controller block 1, past it", tmFlightController, cmdReadSettings, 1, 39, false},
    {"flight controller block 2, last byte", tmFlightController, cmdReadSettings, 2, 19, true},
    {"flight controller block 2, past it", tmFlightController, cmdReadSettings, 2, 20, false},
    {"flight controller block 2, where the DIP block ends", tmFlightController, cmdReadSettings, 2, 34, false},
    {"DIP block 1, last byte", tmDip, cmdReadSettings, 1, 29, true},
    {"DIP block 1, past it", tmDip, cmdReadSettings, 1, 30, false},
    {"DIP block 2, last byte", tmDip, cmdReadSettings, 2, 34, true},
    {"DIP block 2, past it", tmDip, cmdReadSettings, 2, 35, false},
    {"block 9", tmFlightController, cmdReadSettings, 9, 0, false},
    {"log info, the device's byte", tmFlightController, cmdLog, logInfo, 4, false},
    {"log info, memory size", tmFlightController, cmdLog, logInfo, 8, true},
    {"file info, number", tmFlightController, cmdLog, logFileInfo, 2, true},
    {"file info, before the number", tmFlightController, cmdLog, logFileInfo, 1, false},
};

}  // namespace

TEST(DeviceAnswerFields, AReadIsNewOnlyWhereItsKindNamesTheByte) {
    for (const ChangedAnswerByte& c : kChangedAnswerBytes) {
        SCOPED_TRACE(c.what);
        std::array<std::uint8_t, kReceiveBufferSize> before{}, after{};
        const std::size_t data = c.mode == tmDip ? 4 : 5;
        for (auto* report : {&before, &after}) {
            (*report)[data - 2] = c.command;
            (*report)[data - 1] = c.sub;
        }
        after[data + c.place] = 0x5A;
        EXPECT_EQ(AnswerDataNamed(c.mode, c.command, c.sub, c.place), c.named);
        EXPECT_EQ(DeviceAnswer(after, c.mode).SameNamedFields(DeviceAnswer(before, c.mode)), !c.named);
    }
}
