/*
 * Translates between host event signatures and script values. Each GetMethod binds a routine that
 * packs its arguments into variants, Sender at index 0, and passes them to CallHandler. Where the
 * event has reference arguments, the routine then reads the parameters at the same indexes back
 * into the host's variables. A dropped call returns before that step, so stale parameter values
 * never reach the host.
 */
#include "script/events/EventAdapters.h"

#include "platform/text/Utf8Text.h"
#include "script/members/MethodHelper.h"
#include "ui/forms/Control.h"
#include "ui/forms/Form.h"

#include <cstdint>
#include <string>

namespace {

// The script sees the shift state as an integer bit mask.
Variant SetValue(TShiftState shift) { return Variant(static_cast<std::int32_t>(shift.Mask())); }

std::string CharacterText(char32_t key) {
    std::string text;
    platform::AppendUtf8(text, key);
    return text;
}

// Text longer than one character counts by its first alone: "ab" gives a. Empty text gives 0.
char32_t FirstCharacter(const std::string& text) {
    if (text.empty()) return 0;
    std::size_t at = 0;
    return platform::NextCodePoint(text, at);
}

}  // namespace

TMethod TscMouseEvent::GetMethod() {
    return TMouseEvent(Bind<TObject*, TMouseButton, TShiftState, int, int>(
        [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
            CallHandler({ObjectToVariant(sender), Variant(static_cast<int>(button)), SetValue(shift), Variant(x), Variant(y)});
        }));
}

TMethod TscMouseMoveEvent::GetMethod() {
    return TMouseMoveEvent(Bind<TObject*, TShiftState, int, int>([this](TObject* sender, TShiftState shift, int x, int y) {
        CallHandler({ObjectToVariant(sender), SetValue(shift), Variant(x), Variant(y)});
    }));
}

TMethod TscKeyEvent::GetMethod() {
    return TKeyEvent(Bind<TObject*, platform::WORD&, TShiftState>([this](TObject* sender, platform::WORD& key, TShiftState shift) {
        // Key is a reference to the host's own variable, carried through Bind, so assigning it
        // below is what hands the new key back.
        if (!CallHandler({ObjectToVariant(sender), Variant(static_cast<int>(key)), SetValue(shift)})) return;
        Variant value;
        if (ReadBack(1, value)) key = static_cast<platform::WORD>(value.AsInteger());
    }));
}

TMethod TscKeyPressEvent::GetMethod() {
    return TKeyPressEvent(Bind<TObject*, char32_t&>([this](TObject* sender, char32_t& key) {
        if (!CallHandler({ObjectToVariant(sender), Variant(CharacterText(key))})) return;
        Variant value;
        if (ReadBack(1, value)) key = FirstCharacter(value.AsString());
    }));
}

TMethod TscCloseEvent::GetMethod() {
    return TCloseEvent(Bind<TObject*, TCloseAction&>([this](TObject* sender, TCloseAction& action) {
        if (!CallHandler({ObjectToVariant(sender), Variant(static_cast<int>(action))})) return;
        Variant value;
        if (!ReadBack(1, value)) return;
        // An ordinal outside the enumeration is no action the form knows.
        const auto code = value.AsInteger();
        // The test relies on caNone being the lowest ordinal and caMinimize the highest; an action
        // added beyond them would be ignored until the bounds follow. A refused value leaves the
        // host's action as it was.
        if (code >= static_cast<int>(TCloseAction::caNone) && code <= static_cast<int>(TCloseAction::caMinimize))
            action = static_cast<TCloseAction>(code);
    }));
}

TMethod TscCloseQueryEvent::GetMethod() {
    return TCloseQueryEvent(Bind<TObject*, bool&>([this](TObject* sender, bool& canClose) {
        if (!CallHandler({ObjectToVariant(sender), Variant(canClose)})) return;
        Variant value;
        if (ReadBack(1, value)) canClose = value.AsBoolean();
    }));
}

TMethod TscCanResizeEvent::GetMethod() {
    return TCanResizeEvent(Bind<TObject*, int&, int&, bool&>([this](TObject* sender, int& width, int& height, bool& resize) {
        if (!CallHandler({ObjectToVariant(sender), Variant(width), Variant(height), Variant(resize)})) return;
        Variant value;
        // Each argument is fetched on its own: a procedure declaring only Sender and NewWidth
        // changes the width, while indexes 2 and 3 fail and leave height and resize alone.
        if (ReadBack(1, value)) width = static_cast<int>(value.AsInteger());
        if (ReadBack(2, value)) height = static_cast<int>(value.AsInteger());
        if (ReadBack(3, value)) resize = value.AsBoolean();
    }));
}
