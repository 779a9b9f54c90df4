#pragma once
// The control adapter of a skinned form: finds the plain controls among the
// form's components and controls and skins those whose class the skin
// manager's class lists name, giving each windowed one skin data and the
// window wrapper of its kind, each speed button a handler, a frame its frame
// adapter and an embedded form a skin provider of its own. Labels become
// see-through in the skin's font colour.

#include "skin/forms/adapter/AdapterItems.h"
#include "skin/forms/services/ControlAdapter.h"

#include "ui/core/Events.h"
#include "ui/forms/Messages.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TComponent;
class TControl;
class TSkinManager;
class TWinControl;

class TxCtrlAdapter : public TSkControlAdapter {
public:
    explicit TxCtrlAdapter(TSkinProvider& provider);
    ~TxCtrlAdapter() override;
    TxCtrlAdapter(const TxCtrlAdapter&) = delete;
    TxCtrlAdapter& operator=(const TxCtrlAdapter&) = delete;

    // The control is one the adapter would skin (see the class lists and
    // the provider's OnSkinItem).
    bool CanAdd(TControl* control) override;
    // Null outside 0..Count() - 1.
    virtual TxAdapterItem* GetItem(int index) const;
    // A slot a kind of adapter may answer for itself; this one answers 0.
    virtual int Hook() { return 0; }
    virtual void AddGraphItem(TControl* control);
    void AddNewItem(TWinControl* control) override { AddItem(control, DefaultSection); }
    virtual void AddItem(TWinControl* control, const std::string& section);
    // The last item takes the freed one's place.
    virtual void RemoveItem(int index);
    // To the window of every item whose wrapper lives and whose control has a parent.
    void WndProc(TMessage& message) override;

    // Every control owned by or lying on `root` (null: the form), and theirs.
    void AddAllItems(TWinControl* root = nullptr) override;
    // Items whose wrapper or handler has gone are dropped, in order.
    void CleanItems();
    void RemoveAllItems();
    int Count() const { return static_cast<int>(items_.size()); }
    int GraphicCount() const { return static_cast<int>(graphItems_.size()); }
    TxGraphItem* GetGraphItem(int index) const;

    void ParentUpdated(const TRect& clientRect) override;

    TSkinManager* Manager() const;
    TSkinProvider& Provider() const { return provider_; }
    std::string DefaultSection;

    // A window the adapter may wrap: tagged to be skinned, made, on a
    // parent and not skinned already.
    static bool MayTakeWindow(TWinControl* control);
    // The control answers skin command 7: it is skinned already.
    static bool AnswersSkinned(TControl* control);

private:
    // OnSkinItem's answer; true without a handler.
    bool AskSkinItem(TComponent* item, std::string& section) const;
    bool InClassLists(const std::string& className) const;
    void WalkComponents(TWinControl* root);
    void WalkControls(TWinControl* root);
    void EmbedForm(TWinControl* form, const std::string& section);

    TSkinProvider& provider_;
    std::vector<std::unique_ptr<TxAdapterItem>> items_;
    std::vector<std::unique_ptr<TxGraphItem>> graphItems_;
};

// The adapter every skinned form's provider makes (the program's start
// registers it with the form skinning).
void RegisterControlAdapter();
