#pragma once
// The layered window an extended-borders window shows its owner's image in:
// a borderless, never-activated tool window owned by the owner's window and
// kept out of the skinning, its messages going to the border window.

#include "skin/forms/services/BorderWindow.h"

#include "ui/forms/Messages.h"

#include <functional>
#include <memory>

class TForm;

class TxLayeredBorderWindow : public TxBorderForm {
public:
    TxLayeredBorderWindow();
    // Derived classes free the layered window in their own destructors, while
    // its messages can still reach them.
    ~TxLayeredBorderWindow() override;
    TxLayeredBorderWindow(const TxLayeredBorderWindow&) = delete;
    TxLayeredBorderWindow& operator=(const TxLayeredBorderWindow&) = delete;

    platform::HWND LayeredWindow() const override;
    void FreeLayeredWindow() override;
    // The layered form, made when missing; none while the owner has no window.
    TForm* LayeredForm();
    // The layered form given up, with its own procedure and no owner again
    // (a hide animation goes on showing it after the owner is gone).
    std::unique_ptr<TForm> ReleaseLayeredForm();
    TForm* WindowForm() const override { return layeredForm_.get(); }
    TForm* CoverForm() override;
    std::unique_ptr<TForm> ReleaseCover() override;

protected:
    // Makes the layered window once the owner has a window; nothing when it is made already.
    void CreateBorderWindow();
    virtual void BorderWndProc(TMessage& message) = 0;
    // The layered form's own procedure, for what the border window passes on.
    std::function<void(TMessage&)> savedWndProc_;

private:
    std::unique_ptr<TForm> layeredForm_;
};
