#pragma once
// What the control adapter keeps for each control it skins: a windowed
// control's skin data and window wrapper, a speed button's skin data and
// button handler.

#include "skin/forms/adapter/AdapterMakers.h"

#include <memory>
#include <string>

class TControl;
class TSkCommonData;
class TWinControl;
class TxCtrlAdapter;

// The control kind of the skin data the adapter makes.
constexpr int kAdapterControlKind = 230;

class TxAdapterItem {
public:
    TxAdapterItem(TxCtrlAdapter& adapter, TWinControl* control);
    // The wrapper goes first: it restores the window while the skin data lives.
    virtual ~TxAdapterItem();
    TxAdapterItem(const TxAdapterItem&) = delete;
    TxAdapterItem& operator=(const TxAdapterItem&) = delete;

    // The kind's wrapper on the control's window, when the control's class
    // is in a class list of the manager and the kind has a maker.
    virtual void AdaptControl(TWinControl* control);
    bool WrapperAlive() const { return Wrapper && !Wrapper->Destroyed(); }

    TWinControl* Control = nullptr;
    std::unique_ptr<TSkCommonData> SkinData;
    int Index = -1;
    TxCtrlAdapter& Adapter;
    std::string Section;
    std::unique_ptr<TSkAdapterWrapper> Wrapper;
};

class TxGraphItem {
public:
    TxGraphItem(TxCtrlAdapter& adapter, TControl* control);
    ~TxGraphItem();
    TxGraphItem(const TxGraphItem&) = delete;
    TxGraphItem& operator=(const TxGraphItem&) = delete;

    // Takes the button and makes its handler (none without a maker).
    void SetControl(TControl* control);
    bool HandlerAlive() const { return ButtonHandler && !ButtonHandler->Disconnected(); }

    TControl* Control = nullptr;
    std::unique_ptr<TSkCommonData> SkinData;
    std::unique_ptr<TSkGraphHandler> ButtonHandler;
    TxCtrlAdapter& Adapter;
};
