#pragma once
// The system menu of a skinned form: a popup menu the skinned menus draw,
// with the standard items (captions from the window's own system menu),
// the window's own extra items, and on request the skin-selection submenu.
// Its answers also decide which title buttons the form shows and which work.

#include "skin/forms/menus/SysSubMenu.h"
#include "skin/forms/services/SkCustomSysMenu.h"

#include "ui/forms/Form.h"

class TSkinProvider;

class TSkSystemMenu : public TSkCustomSysMenu {
    DECLARE_CLASS_INFO
public:
    explicit TSkSystemMenu(TSkinProvider& provider);

    bool VisibleClose() const override;
    bool VisibleMax() const override;
    bool VisibleMin() const override;
    bool EnabledMax() const override;
    bool EnabledMin() const override;
    bool EnabledRestore() const override;
    bool VisibleRestore() const;
    bool EnabledMove() const;
    bool VisibleSize() const;
    bool EnabledSize() const;
    void UpdateItems(bool rebuild);
    // Nothing to do after a skin change: the items are drawn by the skinned
    // menus with the skin of the moment.
    void Refresh() {}

    // The items built anew from the window's own system menu.
    void MakeItems();
    // "Доступные скины" at the top, one radio item per listed skin, 20 to a column.
    void AddSkinItems();
    void SkinItemClick(TObject* sender);

    TMenuItem* RestoreItem() const { return restore_; }
    TMenuItem* MoveItem() const { return move_; }
    TMenuItem* SizeItem() const { return size_; }
    TMenuItem* MinimizeItem() const { return minimize_; }
    TMenuItem* MaximizeItem() const { return maximize_; }
    TMenuItem* CloseItem() const { return close_; }
    // Items taken from the window's own menu beside the standard ones.
    int CustomItemCount() const { return customCount_; }
    // Those the window's own menu holds now.
    int OwnCustomItemCount() const;

private:
    bool Allowed() const;
    bool Iconic() const;
    TWindowState State() const;
    bool MdiChild() const;
    bool SingleOrSizeable() const;
    // The provider's extra submenu when it stands at `position`.
    void AddSubMenu(TxMenuItemPos position);
    TMenuItem* AddStandardItem(const char* name, unsigned command, int captionId, platform::HMENU own);
    void SendCommand(unsigned command, bool update);

    TSkinProvider& provider_;
    TMenuItem* restore_ = nullptr;
    TMenuItem* move_ = nullptr;
    TMenuItem* size_ = nullptr;
    TMenuItem* minimize_ = nullptr;
    TMenuItem* maximize_ = nullptr;
    TMenuItem* close_ = nullptr;
    int customCount_ = 0;
};
