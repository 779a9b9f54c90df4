#pragma once
// The gallery's forms: fields and buttons on one, lists, indicators and
// containers on another, and the plain controls the skin's wrappers take
// over on the third. Each control is owned by its form.

#include "ui/controls/ListView.h"

class TForm;
class TImageList;
class TSkinManager;

// Edits, memo, labels, check boxes, radio buttons, buttons, spin edits,
// the mask and currency edits, up-downs, and a button opening the folder chooser.
void FillFieldsPage(TForm& form);
// Check boxes with glyph strips of their own and with glyphs from `images`,
// checked and not, in a row below the buttons.
void FillGlyphSwitches(TForm& form, TImageList& images);
// A drop-down list, an extended combo box with a chain of pictured and
// indented items from `images`, and a simple combo box with its list shown,
// beside the fields.
void FillCombos(TForm& form, TImageList& images);
// The skinned list view in every view style, progress bars, gauges, group
// boxes, panels, the colour grid, a drag bar and a scroll box; `images`
// gives the lists their pictures.
void FillListsPage(TForm& form, TImageList& images);
// Names the plain list view, tab control and page control in the manager's
// lists of foreign controls, so that a form's skin wraps them (before the
// manager is loaded).
void NameWrappedClasses(TSkinManager& manager);
// A plain list view, tab controls with their tabs on each side, one whose
// row scrolls, and a page control.
void FillWrappedPage(TForm& form, TImageList& images);
// A tool bar (plain, check, drop-down and disabled buttons) and a track bar
// whose wrapper the gallery makes itself, in a row from `top`.
void FillBarsPart(TForm& form, TImageList& images, TSkinManager& manager, int top);
// The gallery's columns and files, one picture each, in `view`.
void FillGalleryList(TCustomListView& list, TViewStyle view, TImageList& images);

// Places a new control of type T on `parent`, owned by `form`.
template <class T, class Parent>
T* Place(TForm& form, Parent& parent, int left, int top, int width, int height) {
    auto* control = new T(&form);
    control->SetParent(&parent);
    control->SetBounds(left, top, width, height);
    return control;
}
