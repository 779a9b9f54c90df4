#pragma once
// The gallery's two forms: fields and buttons on one, lists, indicators and
// containers on the other. Each control is owned by its form.

class TForm;
class TImageList;

// Edits, memo, labels, check boxes, radio buttons, buttons, spin edits,
// the mask and currency edits, up-downs.
void FillFieldsPage(TForm& form);
// The skinned list view in every view style, progress bars, gauges, group
// boxes, panels, the colour grid, a drag bar and a scroll box; `images`
// gives the lists their pictures.
void FillListsPage(TForm& form, TImageList& images);

// Places a new control of type T on `parent`, owned by `form`.
template <class T, class Parent>
T* Place(TForm& form, Parent& parent, int left, int top, int width, int height) {
    auto* control = new T(&form);
    control->SetParent(&parent);
    control->SetBounds(left, top, width, height);
    return control;
}
