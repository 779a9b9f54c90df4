/*
 * Builds the fixed-size about box, a version label and one button, whose click ends in Close.
 */
#include "viewer/forms/AboutForm.h"

#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/labels/SkLabel.h"
#include "ui/core/PublishedProperties.h"
#include "ui/dialogs/PlaceControl.h"

TForm13* Form13 = nullptr;

// The class info is built on the first call and reused by later ones.
const TClassInfo& TForm13::StaticClass() {
    static const TClassInfo info = TPublished<TForm13>("TForm13", TForm::StaticClass()).Build();
    return info;
}

TForm13::TForm13(TComponent* owner) : TViewerDialog(owner) {
    SetName("Form13");
    SetCaption("О программе");
    SetClientSize(260, 110);
    Label1 = PlaceControl<TSkLabel>(this, "Label1", 20, 24, 220, 20);
    Label1->SetCaption("Версия: 1.1");
    Button1 = PlaceControl<TSkButton>(this, "Button1", 85, 70, 90, 26);
    Button1->SetCaption("OK");
    Button1->SetDefault(true);
    Button1->Cancel = true;
    // The lambda holds a plain pointer to the form, so it must not run after the form is gone.
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
}

void TForm13::Button1Click(TObject*) { Close(); }
