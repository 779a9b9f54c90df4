#pragma once
// A value a controller read brought that its edit cannot show, named for the
// log as the controller holds it.

#include <string>
#include <vector>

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
