#pragma once
// The dropped list of a skinned combo box: its window, once it asked the
// combo for its colours, and the wrapper that skins its frame and scroll bar.

#include "skin/core/controldata/SkCommonData.h"

#include "ui/forms/Messages.h"

#include "platform/window/WindowMessages.h"

#include <memory>

class TControl;
class TSkinManager;
class TxScrollWnd;

class TSkComboList {
public:
    TSkComboList();
    ~TSkComboList();
    TSkComboList(const TSkComboList&) = delete;
    TSkComboList& operator=(const TSkComboList&) = delete;

    platform::HWND Handle() const { return handle_; }
    TxScrollWnd* Wrapper() const { return wrapper_.get(); }

    // Wraps the list in the skin's list section; the list is painted again whole.
    void Attach(platform::HWND list, bool simple, TSkinManager* manager);
    // Takes the wrapper off; the list window stays the combo's.
    void Remove();
    // The combo's own manager changed the skin: a new skin reaches the
    // wrapper, a removed one gives `combo` its window colours back and drops
    // the wrapper. False for any other command.
    bool FollowSkinChange(TMessage& message, TControl& combo, const TSkCommonData& data);

private:
    std::unique_ptr<TxScrollWnd> wrapper_;
    platform::HWND handle_ = nullptr;
};
