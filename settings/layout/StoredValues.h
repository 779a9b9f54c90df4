#pragma once
// A settings block as the controller holds it after a write, next to the
// block that was sent: the values it holds otherwise, each named for the
// log. A controller may round or adjust a value it stores; the write stands.

#include <string>
#include <vector>

struct TStoredDifference {
    std::string Caption;  // what the user reads beside the value
    std::string Held;     // as the controller holds it
    std::string Sent;     // as it was written
};

// "Внимание: контроллер хранит «Ускорение» = 2,01 (записано 2)".
std::string StoredDifferenceLine(const TStoredDifference& difference);

// A value the controller holds beyond its edit's limits, which the edit
// shows at the nearer one.
struct TStoredBeyondLimits {
    std::string Control;  // the edit
    std::string Caption;
    std::string Held;  // as the controller holds it
    std::string MinText;
    std::string MaxText;
    std::string Shown;  // as the edit shows it
};

// "Внимание: контроллер хранит «Ускорение» = 12,5 (вне допустимого диапазона
// от 0,01 до 9,99, в окне 9,99)".
std::string StoredBeyondLimitsLine(const TStoredBeyondLimits& value);
// Bytes that differ while every value reads the same (a flag byte other than
// 0 or 1 reads off, as 0 does).
std::string StoredBytesDifferLine(int block);

// How a switch's value reads in these lines.
std::string SwitchText(double value);
