#pragma once
// The colour dialog the program's windows place on their forms: it shows
// the library's skinned colour window while a skin manager exists, or the
// platform's colour dialog when asked (StandardDlg) or when there is none.

#include "ui/core/StringList.h"
#include "ui/dialogs/ColorDialog.h"

#include <memory>

class TSkColorDialog : public TColorDialog {
    DECLARE_CLASS_INFO
public:
    explicit TSkColorDialog(TComponent* owner);
    ~TSkColorDialog() override;

    // When not empty, the main palette's colours, one RRGGBB a line.
    TStrings* MainColors() const { return mainColors_.get(); }
    void SetMainColors(const TStrings* value);
    bool StandardDlg = false;

    bool Execute() override;

    // The skinned window's width before it is shown: 235 while "Define
    // colors" may widen it, else 545.
    static constexpr int kNarrowWidth = 235, kFullWidth = 545;

private:
    std::unique_ptr<TStringList> mainColors_;
};
