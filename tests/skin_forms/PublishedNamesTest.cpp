// Every published name of form skinning's classes, looked up by name as
// form data and scripts find it: of its kind, with the value a new
// instance holds where the class gives a default, events included, and the
// names inside published parts (the provider's `SkinData.…`,
// `AddedTitle.…`, `SysSubMenu.…`, `TitleIcon.…`; a title-bar item's
// `FontData.…` and its collection `Index`; a hint template's pictures).

#include "FormSkinFixture.h"

#include "skin/forms/adapter/FrameAdapter.h"
#include "skin/forms/hints/SkAlphaHints.h"
#include "skin/forms/menus/SkinableMenus.h"
#include "skin/forms/menus/SysSubMenu.h"
#include "skin/forms/provider/AddedTitle.h"
#include "skin/forms/provider/TitleButtons.h"
#include "skin/forms/provider/TitleIcon.h"
#include "skin/forms/titlebar/TitleBar.h"
#include "tests/support/PublishedRows.h"

#include "ui/controls/Frame.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace published_rows;

// The rows for a SkinData part and the names inside it. The section is a parameter because the
// default differs by owner: FORM for the provider, GROUPBOX for the frame adapter.
std::vector<Prop> CommonSkinDataRows(const std::string& section) {
    return Join({Part("SkinData")}, Within("SkinData", {Bool("CustomColor", false), Bool("CustomFont", false),
                                                        Part("SkinManager"), Text("SkinSection", section)}));
}

std::vector<Prop> ProviderRows() {
    // The provider's own names come first; the names inside its parts are joined on below.
    // Enumeration defaults are given as ordinals, so reordering an enumeration's values would
    // break these rows.
    std::vector<Prop> rows = {
        Part("AddedTitle"), Bool("AllowAnimation", true), Bool("AllowBlendOnMoving", true),
        Bool("AllowExtBorders", true), Ord("CaptionAlignment", TTK::tkEnumeration, 0),  // taLeftJustify
        Bool("DrawClientArea", true), Bool("DrawNonClientArea", true),
        Ord("GripMode", TTK::tkEnumeration, 0),  // gmNone
        Bool("MakeSkinMenu", false), Text("MenuLineSkin", ""),
        Ord("ResizeMode", TTK::tkEnumeration, 0),  // rmStandard
        Bool("ScreenSnap", false), Ord("SnapBuffer", TTK::tkInteger, 10), Bool("ShowAppIcon", true),
        Part("SysSubMenu"), NoObject("TitleBar"), EmptyPart("TitleButtons"), Part("TitleIcon"), Text("TitleSkin", ""),
        Bool("UseGlobalColor", true), Event<TxAfterAnimation>("OnAfterAnimation"),
        Event<TxNCHitTest>("OnExtHitTest"), Event<TAddItemEvent>("OnSkinItem")};
    rows = Join(rows, CommonSkinDataRows("FORM"));
    rows = Join(rows, Within("AddedTitle", {Part("Font"), Bool("ShowMainCaption", true), Text("Text", "")}));
    // Caption is given std::nullopt in place of a text, so the row states no default for it,
    // unlike the empty text expected of AddedTitle's Text.
    rows = Join(rows, Within("SysSubMenu", {Text("Caption", std::nullopt), NoObject("PopupMenu"),
                                            Ord("Position", TTK::tkEnumeration, 2)}));  // ipBeforeClose
    return Join(rows, Within("TitleIcon", {EmptyPart("Glyph"), Ord("Height", TTK::tkInteger, 0),
                                           Ord("Width", TTK::tkInteger, 0), Bool("Visible", true)}));
}

std::vector<Prop> TitleBarItemRows() {
    // These are the values of an item just added to a new title bar, which is why Index is 0. The
    // FontData names are written out with their dotted path here instead of going through Within.
    return {Text("Name", "TxTitleBarItem"), EmptyPart("Glyph"), Bool("Enabled", true), Text("Hint", ""),
            Bool("Visible", true), Text("Caption", ""), Ord("NumGlyphs", TTK::tkInteger, 1),
            Ord("ImageIndex", TTK::tkInteger, -1), Ord("Style", TTK::tkEnumeration, 0),  // bsButton
            Ord("Align", TTK::tkEnumeration, 0),                                          // tbaLeft
            Event<TMouseEvent>("OnMouseUp"), Event<TMouseEvent>("OnMouseDown"), Event("OnMouseLeave"),
            Event("OnMouseEnter"), Ord("Height", TTK::tkInteger, 18), Ord("Width", TTK::tkInteger, 22),
            Bool("AutoSize", true), NoObject("DropdownMenu"), Ord("Spacing", TTK::tkInteger, 4), Part("FontData"),
            Bool("ShowHint", false), Event("OnClick"), Text("SkinSection", ""),
            Ord("HotImageIndex", TTK::tkInteger, -1), Ord("DisabledImageIndex", TTK::tkInteger, -1),
            Ord("PressedImageIndex", TTK::tkInteger, -1), Bool("Down", false), Ord("Index", TTK::tkInteger, 0),
            Bool("FontData.UseSysColor", true), Bool("FontData.UseSysFontName", true),
            Bool("FontData.UseSysGlowing", true), Bool("FontData.UseSysSize", true),
            Bool("FontData.UseSysStyle", true)};
}

// A hint template's four pictures, each with its borders, margins and draw modes.
std::vector<Prop> HintTemplateRows() {
    std::vector<Prop> rows = {Part("Font"), Text("Name", std::nullopt)};
    for (const char* image : {"ImageDefault", "Img_LeftBottom", "Img_RightBottom", "Img_RightTop"}) {
        // Each picture has these 6 rows, 8 more for the sides of its two size parts and 5 for the
        // draw modes. With the row for the picture itself that makes 20, so the four pictures
        // bring 80, and Font and Name make 82.
        std::vector<Prop> own = {Part("Image"), Part("BordersWidths"), Part("ClientMargins"), Part("BorderDrawModes"),
                                 Ord("ImageWidth", TTK::tkInteger, 0), Ord("ImageHeight", TTK::tkInteger, 0)};
        // Borders and margins have the same four sides, all 0 in a new template.
        for (const char* sizes : {"BordersWidths", "ClientMargins"})
            own = Join(own, Within(sizes, {Ord("Top", TTK::tkInteger, 0), Ord("Left", TTK::tkInteger, 0),
                                           Ord("Bottom", TTK::tkInteger, 0), Ord("Right", TTK::tkInteger, 0)}));
        own = Join(own, Within("BorderDrawModes", {Ord("Top", TTK::tkEnumeration, 1),  // dmStretch
                                                   Ord("Left", TTK::tkEnumeration, 1), Ord("Bottom", TTK::tkEnumeration, 1),
                                                   Ord("Right", TTK::tkEnumeration, 1),
                                                   Ord("Center", TTK::tkEnumeration, 1)}));
        // The picture's rows are nested once more here, so a side ends up two levels deep, as in
        // ImageDefault, BordersWidths, Top.
        rows = Join(rows, Join({Part(image)}, Within(image, own)));
    }
    return rows;
}

// One class to check: the name its instance must report, how to get an instance, and the rows
// expected of it.
struct ClassList {
    const char* className;
    // Returns a pointer the caller must not delete. It is either the provider or manager passed
    // in, or an object that belongs to one of them or is made with the form as its owner.
    std::function<TPersistent*(TForm&, TSkinProvider&, TSkinManager&)> make;
    std::vector<Prop> props;
};

std::vector<ClassList> Lists() {
    return {
        {"TSkinProvider", [](TForm&, TSkinProvider& p, TSkinManager&) -> TPersistent* { return &p; },
         ProviderRows()},
        {"TSkTitleBar",
         [](TForm& form, TSkinProvider&, TSkinManager&) -> TPersistent* { return new TSkTitleBar(&form); },
         {NoObject("Images"), EmptyPart("Items"), Ord("ItemsMargin", TTK::tkInteger, 3),
          Ord("ItemsSpacing", TTK::tkInteger, 0),
          Bool("ShowCaption", false)}},
        {"TxTitleBarItem",
         [](TForm& form, TSkinProvider&, TSkinManager&) -> TPersistent* {
             // The item lives in the collection of a title bar made just for it, so it is the
             // first one there.
             return &(new TSkTitleBar(&form))->Items().Add();
         },
         TitleBarItemRows()},
        {"TSkFrameAdapter",
         [](TForm& form, TSkinProvider&, TSkinManager&) -> TPersistent* {
             // The adapter is made for a frame and not for the form, so a frame is first placed on
             // the form.
             auto* frame = new TFrame(&form);
             frame->SetParent(&form);
             return new TSkFrameAdapter(frame);
         },
         CommonSkinDataRows("GROUPBOX")},
        {"TSkTitleButton",
         [](TForm&, TSkinProvider& p, TSkinManager&) -> TPersistent* { return &p.TitleButtons().Add(); },
         {Bool("Enabled", true), EmptyPart("Glyph"), Text("Hint", ""), Text("Name", "TSkTitleButton"),
          Bool("UseSkinData", true), Bool("Visible", true), Event<TMouseEvent>("OnMouseDown"),
          Event<TMouseEvent>("OnMouseUp")}},
        {"TSkinManager", [](TForm&, TSkinProvider&, TSkinManager& m) -> TPersistent* { return &m; },
         Join({Part("MenuSupport")},
              Within("MenuSupport", {Text("IcoLineSkin", ""), Bool("UseExtraLine", false),
                                     Ord("ExtraLineWidth", TTK::tkInteger, 32), Part("ExtraLineFont"),
                                     Ord("AlphaBlend", TTK::tkInteger, 255)}))},
        {"TSkAlphaHints",
         [](TForm& form, TSkinProvider&, TSkinManager&) -> TPersistent* { return new TSkAlphaHints(&form); },
         {Bool("Active", true), Bool("Animated", true), Ord("MaxWidth", TTK::tkInteger, 120), Part("Templates"),
          Text("TemplateName", ""), Bool("HTMLMode", false), Ord("PauseHide", TTK::tkInteger, 5000),
          Text("SkinSection", "HINT"), Bool("UseSkinData", false), Event<TxShowHintEvent>("OnShowHint")}},
        {"TxHintTemplate",
         [](TForm& form, TSkinProvider&, TSkinManager&) -> TPersistent* {
             // The template comes from a new hints component, so no other template has been added
             // to it by the test.
             return &(new TSkAlphaHints(&form))->Templates.Add();
         },
         HintTemplateRows()},
    };
}

using FormsPublishedNames = FormSkinTest;

TEST_F(FormsPublishedNames, EveryNameOfFormSkinningIsFoundByNameWithItsKindAndDefault) {
    int missing = 0, total = 0;
    for (const ClassList& list : Lists()) {
        // A new form, and with it a new provider, for each class keeps what one factory adds, such
        // as a title button, from changing the defaults seen by another.
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 300, 200, "Имена");
        TPersistent* instance = list.make(form, *lastProvider, manager);
        // Makes sure the factory delivered the class the rows were written for before they are
        // compared.
        ASSERT_EQ(instance->ClassName(), list.className);
        // The misses are summed instead of ending the loop, so one run covers all the classes.
        missing += ExpectRowsPublished(*instance, list.className, list.props);
        total += static_cast<int>(list.props.size());
    }
    // The skinnable menus belong to the manager, which keeps them out of its published list.
    TSkinableMenus menus(&manager);
    // These menus are a local object made from the manager and so stand outside Lists, but their
    // rows go into the same two totals.
    const std::vector<Prop> menuRows = {
        Ord("Margin", TTK::tkInteger, 2), Ord("Alignment", TTK::tkEnumeration, 0), Ord("BevelWidth", TTK::tkInteger, 0),
        Ord("BorderWidth", TTK::tkInteger, 3), Part("CaptionFont"), Ord("SkinBorderWidth", TTK::tkInteger, 0),
        Ord("Spacing", TTK::tkInteger, 8), Event<TSkMenuManagerDrawItemEvent>("OnDrawItem")};
    missing += ExpectRowsPublished(menus, "TSkinableMenus", menuRows);
    total += static_cast<int>(menuRows.size());
    EXPECT_EQ(missing, 0) << "of " << total;
}

// Set by name, as form data or a script sets it, the provider's title
// buttons take a copy of the given ones and stay the provider's own.
TEST_F(FormsPublishedNames, TitleButtonsSetByNameTakeACopyOfTheGivenOnes) {
    NewForm(TFormBorderStyle::bsSizeable, 300, 200, "Кнопки");
    // A local collection that is gone when the test ends, so the provider must not keep a pointer
    // to it.
    TSkTitleButtons given;
    given.Add().Hint = "Справка";
    SetObjectProp(*lastProvider, "TitleButtons", &given);
    // Has to hold before Items(0) is read; the new provider started with no buttons, so the one
    // found came from the given collection.
    ASSERT_EQ(lastProvider->TitleButtons().Count(), 1);
    EXPECT_EQ(lastProvider->TitleButtons().Items(0).Hint, "Справка");
    // Reading the property back gives the provider's own collection, not the address of given: the
    // assignment copied the contents and left the object in place.
    EXPECT_EQ(GetObjectProp(*lastProvider, "TitleButtons"), &lastProvider->TitleButtons());
}

// Set by name, a title bar's items take a copy of the given ones.
TEST_F(FormsPublishedNames, TitleBarItemsSetByNameTakeACopyOfTheGivenOnes) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 300, 200, "Пункты");
    // Two bars on the same form, so the copied item can be told from its source by the collection
    // it belongs to.
    auto* bar = new TSkTitleBar(&form);
    auto* other = new TSkTitleBar(&form);
    other->Items().Add().SetCaption("Файл");
    SetObjectProp(*bar, "Items", &other->Items());
    ASSERT_EQ(bar->Items().Count(), 1);
    EXPECT_EQ(bar->Items().Items(0).Caption(), "Файл");
    // The item must name the receiving bar's collection as its owner; a shared or moved item would
    // still point to the other bar's.
    EXPECT_EQ(bar->Items().Items(0).Collection(), &bar->Items());
}

}  // namespace
