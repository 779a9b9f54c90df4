#pragma once
// The line-width dialog "Настройка толщины линий графика": the pen width of
// the time markers, the event markers and the channel curves, 1 to 3. OK
// keeps them in settings.ini and draws the chart with them.

#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/spinedits/SkSpinEdit.h"
#include "viewer/forms/ViewerDialog.h"

class TForm9 : public TViewerDialog {
    DECLARE_CLASS_INFO
public:
    explicit TForm9(TComponent* owner);

    TSkSpinEdit* skSpinEdit1;  // "Маркеры времени"
    TSkSpinEdit* skSpinEdit2;  // "Маркеры событий"
    TSkSpinEdit* skSpinEdit3;  // "Графики"
    TSkButton* Button1;      // "ОК"

    // A width typed beyond 1..3 (or no width) is brought within them first.
    void Button1Click(TObject* Sender);
};

extern TForm9* Form9;
