#pragma once
// The font dialog as our own modal form: the installed families
// (Screen.Fonts), the four styles, a size typed or picked, and with
// fdEffects underline and strike-out, over a sample of the choice. Font
// changes only on OK; a size that is not a whole number of points from 1 to
// 1638 is refused with a message and the dialog stays open. Of the options,
// fdEffects and fdShowHelp change the form; the others are kept for the caller.

#include "ui/core/Set.h"
#include "ui/dialogs/CommonDialog.h"
#include "ui/graphics/GraphicsObjects.h"

enum class TFontDialogOption {
    fdAnsiOnly, fdTrueTypeOnly, fdEffects, fdFixedPitchOnly, fdForceFontExist, fdNoFaceSel, fdNoOEMFonts,
    fdNoSimulations, fdNoSizeSel, fdNoStyleSel, fdNoVectorFonts, fdShowHelp, fdWysiwyg, fdLimitSize,
    fdScalableOnly, fdApplyButton
};
using TFontDialogOptions = TSet<TFontDialogOption>;
// Every family is a screen and a printer family here: the three list the same.
enum class TFontDialogDevice { fdScreen, fdPrinter, fdBoth };

class TFontDialog : public TCommonDialog {
    DECLARE_CLASS_INFO
public:
    explicit TFontDialog(TComponent* owner);

    TFont* Font() { return &font_; }
    void SetFont(const TFont* font) { font_.Assign(font); }
    TFontDialogOptions Options{TFontDialogOption::fdEffects};
    TFontDialogDevice Device = TFontDialogDevice::fdScreen;

    bool Execute() override;

private:
    TFont font_;
};
