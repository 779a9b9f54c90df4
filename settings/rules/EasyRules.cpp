/*
 * Works out which single-stage timers and delays break the limits they set each other, and answers
 * as a raised value, a held step, a minimum in text, a colour mark or a line of the full check.
 * The rule functions read a TEasyRuleState and keep nothing between calls, so the caller fills in
 * current values first. Colour marks and full check share the small predicates below and so agree
 * on what is broken; the typed and hover minima build their own sums from the same constants.
 */
#include "settings/rules/EasyRules.h"

#include "common/TextFormatting.h"
#include "ui/core/Rounding.h"

#include <algorithm>
#include <cmath>

namespace {

using E = TEasyRuleEdit;

// Half of kTenthStep, so a real tenth still rounds up while binary noise does not: 6.1 becomes 7,
// but 6.0000001 stays 6.
constexpr double kCeilFraction = 0.05;
// The apogee timer runs out more than this after the burnout timer.
constexpr double kEasyApogeeAfterBurnout = 3;
// The end-of-descent timer runs out more than this after the earlier timer.
constexpr double kEasyDescentAfterTimer = 10;
// Raised and typed minima step one past the gap.
constexpr double kWholeStep = 1;
constexpr double kTenthStep = 0.1;

const char* const kDashes = "-------------------";

struct TCheckedParameter {
    int Edit;
    const char* Name;
    const char* Group;
};

// The row order is the order in which FullCheckLines tests and reports. Names repeat ("Время
// фиксации" stands for both edit 10 and edit 3), so the group is what tells two messages apart.
const TCheckedParameter kCheckedParameters[] = {
    {12, "Ускорение", "Определение старта по ускорению"},
    {13, "Время ускорения", "Определение старта по ускорению"},
    {5, "Таймер имитации оконч. работы двигателя", "Определение старта по ускорению"},
    {14, "Таймер имитации апогея", "Определение старта по ускорению"},
    {22, "Таймер имитации конца спуска ракеты", "Определение старта по ускорению"},
    {1, "Перепад высоты", "Определение старта по барометру"},
    {2, "Постоянная времени фильтра", "Определение старта по барометру"},
    {4, "Таймер имитации окончания работы двигателя", "Определение старта по барометру"},
    {6, "Допустимый угол отклонения", "Определение внештатного старта"},
    {10, "Время фиксации", "Определение внештатного старта"},
    {16, "Задержка выброса тормозного парашюта", "Определение внештатного старта"},
    {17, "Задержка выброса основного парашюта", "Определение внештатного старта"},
    {11, "Ускорение торможения", "Определение окончания работы двигателя"},
    {3, "Время фиксации", "Определение окончания работы двигателя"},
    {9, "Время блокировки барометра", "Определение окончания работы двигателя"},
    {8, "Уменьшение высоты от максимальной", "Определение апогея по барометру"},
    {7, "Постоянная времени фильтра", "Определение апогея по барометру"},
    {15, "Время работы воспламенителей", "Выброс парашютов"},
    {18, "Задержка выброса тормозного парашюта", "Выброс тормозного парашюта"},
    {19, "Таймаут блокировки барометра", "Выброс основного парашюта"},
    {31, "Постоянная времени фильтра барометра", "Выброс основного парашюта"},
    {21, "Высота выброса основного парашюта", "Выброс основного парашюта"},
    {20, "Выброс основного парашюта по времени", "Выброс основного парашюта"},
    {27, "Допустимый разброс по высоте", "Определение приземления по барометру"},
    {33, "Постоянная времени фильтра", "Определение приземления по барометру"},
    {26, "Время определения приземления", "Определение приземления по барометру"},
};

// An edit without a row gives an empty string. Edits 14, 17, 19 and 22 must therefore keep their
// rows, since the dependency rules report through them as well as the range check.
std::string ParameterMessage(int edit) {
    for (const TCheckedParameter& p : kCheckedParameters)
        if (p.Edit == edit) return std::string("Недопустимое значение параметра \"") + p.Name + "\" (" + p.Group + ")";
    return {};
}

// Equality counts as "at most", also when the two sums differ only within the tolerance, so a gap
// that is exactly met is still too small.
bool AtMost(double a, double b) { return !TolerantGreater(a, b); }

// The timer the end-of-descent timer follows: the apogee timer when it is on, else the burnout timer.
double DescentBase(const TEasyRuleState& s) { return s.ApogeeTimer ? s.T14 : s.T5; }

std::string WholeText(double x) { return std::to_string(Round(x)); }

// With T5 = 3 the limit is 6: T14 = 6 is too early, 7 is not.
bool ApogeeTooEarly(const TEasyRuleState& s) { return AtMost(s.T14, s.T5 + kEasyApogeeAfterBurnout); }
bool DescentTooEarly(const TEasyRuleState& s, double base) { return AtMost(s.T22, base + kEasyDescentAfterTimer); }
// With E16 = 0.2 and E15 = 1.5 the least delay is 1.8, so E17 = 1.7 is too early. The tolerant
// comparison keeps 1.8 itself allowed although the sum of tenths is not exact.
bool MainAbnormalTooEarly(const TEasyRuleState& s) { return TolerantGreater(s.E16 + s.E15 + kTenthStep, s.E17); }
bool MainLockOutTooShort(const TEasyRuleState& s) { return AtMost(s.E19, s.E15 + s.E18); }

TEasyMark ConflictOrClear(bool conflict) { return conflict ? TEasyMark::Conflict : TEasyMark::ClearConflict; }

}  // namespace

// A sum that falls just short of a whole number also comes out right: 5.9999 has the fraction
// 0.9999 and gives 6. For a negative x the fraction is not positive, so nothing is added.
double RuleCeil(double x) {
    const double whole = std::trunc(x);
    return x - whole > kCeilFraction ? whole + 1 : whole;
}

// Only a value that breaks its limit is replaced. With T5 = 3.2, T14 = 5 becomes RuleCeil(6.2) =
// 7; with T14 = 12, T22 = 20 becomes 12 + 10 + 1 = 23.
std::optional<double> RaisedAfterUp(TEasyRuleEdit edit, const TEasyRuleState& s) {
    if (edit == E::T14 && s.BothTimers() && ApogeeTooEarly(s)) return RuleCeil(s.T5 + kEasyApogeeAfterBurnout);
    if (edit == E::T22 && s.ApogeeTimer && DescentTooEarly(s, s.T14)) return s.T14 + kEasyDescentAfterTimer + kWholeStep;
    return std::nullopt;
}

bool HoldsDownStep(TEasyRuleEdit edit, const TEasyRuleState& s) {
    switch (edit) {
        case E::T14: return s.EngineTimer && ApogeeTooEarly(s);
        case E::T22: return DescentTooEarly(s, DescentBase(s));
        case E::E17: return s.BothParachutes() && AtMost(s.E17, s.E16 + s.E15);
        case E::E19: return s.BothParachutes() && MainLockOutTooShort(s);
        // Lowering T5, E15, E16 or E18 only loosens the limits built on them, so those steps are
        // never held.
        default: return false;
    }
}

std::optional<std::string> BrokenTypedMinimum(TEasyRuleEdit edit, const TEasyRuleState& s) {
    // With both timers off there is no earlier timer to follow, so any typed value passes.
    if (edit == E::T22 && (s.EngineTimer || s.ApogeeTimer)) {
        const double q = DescentBase(s) + kEasyDescentAfterTimer + kWholeStep;
        if (TolerantLess(s.T22, q)) return WholeText(q);
    }
    if (edit == E::T14 && s.BothTimers()) {
        // With T5 = 3 the minimum is 6.1: a typed 6 is refused with the text "7", while 6.5
        // passes, because only the text is rounded up.
        const double q = s.T5 + kEasyApogeeAfterBurnout + kTenthStep;
        if (TolerantLess(s.T14, q)) return WholeText(RuleCeil(q));
    }
    return std::nullopt;
}

std::optional<std::string> HoverMinimumText(TEasyRuleEdit edit, const TEasyRuleState& s, const TMinMax& hint) {
    switch (edit) {
        case E::E17:
            // Igniter burn 1.5 and brake delay 0.2 give "1,8", one tenth past the sum.
            if (s.BothParachutes()) return FloatToCommaText(1, s.E15 + s.E16 + kTenthStep);
            break;
        case E::E19:
            if (s.BothParachutes()) return FloatToCommaText(1, s.E15 + s.E18 + kTenthStep);
            break;
        case E::T14:
            // The larger of the two minima wins: with T5 = 3 a hint minimum of 1 gives 7, a hint
            // minimum of 10 gives 10.
            if (s.EngineTimer) return WholeText(RuleCeil(std::max(s.T5 + kEasyApogeeAfterBurnout + kTenthStep, hint.Min)));
            break;
        case E::T22:
            if (s.EngineTimer || s.ApogeeTimer)
                return WholeText(std::max(DescentBase(s) + kEasyDescentAfterTimer + kWholeStep, hint.Min));
            break;
        default: break;
    }
    return std::nullopt;
}

// The delays get Range or stay at Leave, so a corrected delay keeps its colour as far as this
// check goes. The timers get Conflict or ClearConflict, so a corrected timer loses its mark on the
// next call. With both timers off neither timer is touched.
TEasyMarks DependencyMarks(const TEasyRuleState& s) {
    TEasyMarks marks;
    if (s.BothParachutes()) {
        if (MainAbnormalTooEarly(s)) marks.E17 = TEasyMark::Range;
        if (MainLockOutTooShort(s)) marks.E19 = TEasyMark::Range;
    }
    if (s.BothTimers()) {
        marks.T14 = ConflictOrClear(ApogeeTooEarly(s));
        marks.T22 = ConflictOrClear(DescentTooEarly(s, s.T14));
    } else if (s.EngineTimer) {
        marks.T22 = ConflictOrClear(DescentTooEarly(s, s.T5));
    } else if (s.ApogeeTimer) {
        // Nothing limits the apogee timer while the burnout timer is off, so a conflict colour
        // left from before is taken off.
        marks.T14 = TEasyMark::ClearConflict;
        marks.T22 = ConflictOrClear(DescentTooEarly(s, s.T14));
    }
    return marks;
}

std::vector<int> FullCheckEdits() {
    std::vector<int> edits;
    for (const TCheckedParameter& p : kCheckedParameters) edits.push_back(p.Edit);
    return edits;
}

// An edit that is out of range and also breaks a rule is reported twice, once in each part, which
// makes four lines. The branches on the timers mirror DependencyMarks; change both together. An
// empty inRange would throw when called.
std::vector<std::string> FullCheckLines(const std::function<bool(int)>& inRange, const TEasyRuleState& s) {
    std::vector<std::string> lines;
    const auto fail = [&lines](int edit) {
        lines.push_back(kDashes);
        lines.push_back(ParameterMessage(edit));
    };
    for (const TCheckedParameter& p : kCheckedParameters)
        if (!inRange(p.Edit)) fail(p.Edit);
    if (s.BothParachutes()) {
        if (MainAbnormalTooEarly(s)) fail(17);
        if (MainLockOutTooShort(s)) fail(19);
    }
    if (s.BothTimers()) {
        if (ApogeeTooEarly(s)) fail(14);
        if (DescentTooEarly(s, s.T14)) fail(22);
    } else if (s.EngineTimer) {
        if (DescentTooEarly(s, s.T5)) fail(22);
    } else if (s.ApogeeTimer) {
        if (DescentTooEarly(s, s.T14)) fail(22);
    }
    if (lines.empty()) {
        lines.push_back(kDashes);
        lines.push_back("Ошибок нет!!!");
    }
    return lines;
}
