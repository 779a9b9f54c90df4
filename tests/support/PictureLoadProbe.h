#pragma once
// Runs picture_load_probe on a file in a child process and gives what it
// reported: how the load ended, the child's peak resident size and the
// time the load took. A fresh process's peak is the load's own, whatever
// the test program held before.

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

struct PictureLoadCost {
    std::string Outcome;  // "loaded WxH" or "refused <message>"
    double PeakMiB = -1;
    long long Milliseconds = -1;
};

inline PictureLoadCost ProbePictureLoad(const std::string& file) {
    PictureLoadCost cost;
    const std::string command = std::string("'") + VELZAR_PICTURE_LOAD_PROBE + "' '" + file + "'";
    FILE* child = ::popen(command.c_str(), "r");
    if (!child) {
        ADD_FAILURE() << "cannot start " << command;
        return cost;
    }
    char line[4096];
    while (std::fgets(line, sizeof line, child)) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        if (text.rfind("outcome=", 0) == 0) cost.Outcome = text.substr(8);
        else if (text.rfind("peak_kib=", 0) == 0) cost.PeakMiB = std::stod(text.substr(9)) / 1024.0;
        else if (text.rfind("ms=", 0) == 0) cost.Milliseconds = std::stoll(text.substr(3));
    }
    const int status = ::pclose(child);
    EXPECT_EQ(status, 0) << command;
    EXPECT_GE(cost.PeakMiB, 0) << command << " reported no peak";
    return cost;
}

inline void PrintTo(const PictureLoadCost& cost, std::ostream* out) {
    *out << cost.Outcome << ", " << cost.PeakMiB << " MiB peak, " << cost.Milliseconds << " ms";
}
