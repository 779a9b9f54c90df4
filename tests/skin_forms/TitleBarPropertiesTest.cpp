// What form data can carry of a title bar, its items and their fonts, and of
// a user title button: each property found by its name with its kind, and a
// bar written to a stream and read into another form's bar comes back the
// same.

#include "FormSkinFixture.h"

#include "skin/forms/provider/TitleButtons.h"
#include "skin/forms/titlebar/TitleBar.h"

#include "ui/core/MemoryStream.h"
#include "ui/core/TypeInfo.h"
#include "ui/graphics/ImageList.h"
#include "ui/menus/PopupMenu.h"

namespace {

// One expected property: the class that publishes it, the name it is looked up by and the kind its
// type information must report.
struct TitlePropertyCase {
    // A pointer to the class's StaticClass function rather than its result, so the table holds
    // only addresses and the class information is first asked for inside the test.
    const TClassInfo& (*type)();
    const char* name;
    TTypeKind kind;
};

// A row pins a name and a kind together. The UseSys flags are expected as tkEnumeration although
// their accessors are tested as plain true or false, and GlowColor as tkInteger. Renaming a
// property or changing its type breaks its row here.
const TitlePropertyCase kTitleProperties[] = {
    {&TSkTitleBar::StaticClass, "Images", TTypeKind::tkClass},
    {&TSkTitleBar::StaticClass, "Items", TTypeKind::tkClass},
    {&TxTitleBarItem::StaticClass, "Glyph", TTypeKind::tkClass},
    {&TxTitleBarItem::StaticClass, "Style", TTypeKind::tkEnumeration},
    {&TxTitleBarItem::StaticClass, "Align", TTypeKind::tkEnumeration},
    {&TxTitleBarItem::StaticClass, "DropdownMenu", TTypeKind::tkClass},
    {&TxTitleBarItem::StaticClass, "FontData", TTypeKind::tkClass},
    {&TxTitleBarItem::StaticClass, "OnClick", TTypeKind::tkMethod},
    {&TxTitleBarItem::StaticClass, "OnMouseDown", TTypeKind::tkMethod},
    {&TxTitleBarItem::StaticClass, "OnMouseUp", TTypeKind::tkMethod},
    {&TxTitleBarItem::StaticClass, "OnMouseEnter", TTypeKind::tkMethod},
    {&TxTitleBarItem::StaticClass, "OnMouseLeave", TTypeKind::tkMethod},
    {&TxTitleBarItem::StaticClass, "Index", TTypeKind::tkInteger},
    {&TxFontData::StaticClass, "Font", TTypeKind::tkClass},
    {&TxFontData::StaticClass, "UseSysColor", TTypeKind::tkEnumeration},
    {&TxFontData::StaticClass, "UseSysFontName", TTypeKind::tkEnumeration},
    {&TxFontData::StaticClass, "UseSysGlowing", TTypeKind::tkEnumeration},
    {&TxFontData::StaticClass, "UseSysSize", TTypeKind::tkEnumeration},
    {&TxFontData::StaticClass, "UseSysStyle", TTypeKind::tkEnumeration},
    {&TxFontData::StaticClass, "GlowSize", TTypeKind::tkInteger},
    {&TxFontData::StaticClass, "GlowColor", TTypeKind::tkInteger},
    {&TSkTitleButton::StaticClass, "OnMouseDown", TTypeKind::tkMethod},
    {&TSkTitleButton::StaticClass, "OnMouseUp", TTypeKind::tkMethod},
};

using TitleBarProperties = FormSkinTest;

TEST_F(TitleBarProperties, EachPropertyIsFoundByItsNameWithItsKind) {
    for (const TitlePropertyCase& c : kTitleProperties) {
        const TClassInfo& info = c.type();
        const TPropInfo* property = info.FindProperty(c.name);
        // A missing property ends the test, because the next line reads through the pointer. A
        // wrong kind is only recorded, so the loop goes on and one run can report several of them.
        ASSERT_NE(property, nullptr) << info.Name() << "." << c.name;
        EXPECT_EQ(property->Kind, c.kind) << info.Name() << "." << c.name;
    }
}

// The image list and the drop-down menu are references to components of the
// form, set and read through their names.
TEST_F(TitleBarProperties, TheImageListAndTheDropDownMenuAreSetByName) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 300, 200, "Ссылки");
    auto* bar = new TSkTitleBar(&form);
    auto* images = new TImageList(&form);
    auto* menu = new TPopupMenu(&form);
    TxTitleBarItem& item = bar->Items().Add();
    // Written by name and read back through the typed accessor, then the other way round below.
    // Checking both ways shows that the named property and the accessor reach the same reference.
    SetObjectProp(*bar, "Images", images);
    SetObjectProp(item, "DropdownMenu", menu);
    EXPECT_EQ(bar->Images(), images);
    EXPECT_EQ(item.DropdownMenu(), menu);
    EXPECT_EQ(GetObjectProp(*bar, "Images"), images);
    EXPECT_EQ(GetObjectProp(item, "DropdownMenu"), menu);
    // Items and FontData are compared by address: the named property has to hand out the very
    // object that the accessor returns, not a copy of it.
    EXPECT_EQ(GetObjectProp(*bar, "Items"), &bar->Items());
    EXPECT_EQ(GetObjectProp(item, "FontData"), &item.FontData());
    // An item's place in the bar, read and moved by name.
    TxTitleBarItem& second = bar->Items().Add();
    // Index counts from 0 in the order of adding, so the second item starts at 1. Moving it to 0
    // pushes the first item from 0 to 1, and both references still name their own items
    // afterwards.
    EXPECT_EQ(GetOrdProp(second, "Index"), 1);
    SetOrdProp(second, "Index", 0);
    EXPECT_EQ(GetOrdProp(second, "Index"), 0);
    EXPECT_EQ(GetOrdProp(item, "Index"), 1);
    // A freed image list leaves the bar without one.
    delete images;
    // The local pointer dangles after the delete, so the property is compared with null and not
    // with the old address.
    EXPECT_EQ(GetObjectProp(*bar, "Images"), nullptr);
}

// Fills one bar with values, streams it, reads it into an empty bar on another form and compares
// the two items field by field. The second item differs from the first in style, alignment and
// font flags, so items that were swapped or merged would show.
TEST_F(TitleBarProperties, ABarReadFromItsStreamHasTheItemsAndFontsWritten) {
    TForm& first = NewForm(TFormBorderStyle::bsSizeable, 300, 200, "Первая");
    auto* written = new TSkTitleBar(&first);
    TxTitleBarItem& menuItem = written->Items().Add();
    menuItem.Name = "Файл";
    menuItem.SetStyle(TxBtnStyle::bsMenu);
    menuItem.SetAlign(TxItemAlign::tbaRight);
    menuItem.SetCaption("Файл");
    TBitmap glyph(4, 3, TPixelFormat::pf32bit);
    // Marks a single pixel, column 2 of row 1 in a 4 by 3 picture. The cast to 32-bit values
    // relies on the pf32bit format chosen above. Finding the same value at the same place later
    // shows that the pixels travelled, not just the size.
    static_cast<std::uint32_t*>(glyph.ScanLine(1))[2] = 0xFF123456u;
    menuItem.SetGlyph(&glyph);
    TxFontData& font = menuItem.FontData();
    // Only two of the five flags are cleared. The other three are left alone and must read back as
    // true, which catches a reader that clears too much as well as one that loses a change.
    font.SetFlag(TxFontData::UseSysColorFlag, false);
    font.SetFlag(TxFontData::UseSysStyleFlag, false);
    font.SetGlowSize(3);
    font.SetGlowColor(static_cast<TColor>(0x204060));
    font.Font()->SetName("Liberation Serif");
    font.Font()->SetSize(13);
    TxTitleBarItem& tab = written->Items().Add();
    tab.SetStyle(TxBtnStyle::bsTab);
    tab.SetAlign(TxItemAlign::tbaCenterInSpace);
    // Clears a different flag from those of the first item, so font data shared between items
    // would be noticed.
    tab.FontData().SetFlag(TxFontData::UseSysGlowingFlag, false);

    TMemoryStream stream;
    stream.WriteComponent(written);
    // Writing leaves the position behind the last byte, so without going back to 0 the read would
    // start at the end of the data.
    stream.SetPosition(0);
    TForm& second = NewForm(TFormBorderStyle::bsSizeable, 300, 200, "Вторая");
    auto* read = new TSkTitleBar(&second);
    stream.ReadComponent(read);

    // Stops here on a wrong count, since items 0 and 1 are fetched by index below.
    ASSERT_EQ(read->Items().Count(), 2);
    const TxTitleBarItem& back = read->Items().Items(0);
    EXPECT_EQ(back.Name, "Файл");
    EXPECT_EQ(back.Style(), TxBtnStyle::bsMenu);
    EXPECT_EQ(back.Align(), TxItemAlign::tbaRight);
    EXPECT_EQ(back.Caption(), "Файл");
    // The size is asserted before the pixel is read: in a smaller picture, row 1 or column 2 might
    // not exist.
    ASSERT_EQ(back.Glyph()->Width(), 4);
    ASSERT_EQ(back.Glyph()->Height(), 3);
    EXPECT_EQ(static_cast<const std::uint32_t*>(back.Glyph()->ScanLine(1))[2], 0xFF123456u);
    const TxFontData& backFont = back.FontData();
    EXPECT_FALSE(backFont.UseSysColor());
    EXPECT_FALSE(backFont.UseSysStyle());
    EXPECT_TRUE(backFont.UseSysFontName());
    EXPECT_TRUE(backFont.UseSysGlowing());
    EXPECT_TRUE(backFont.UseSysSize());
    EXPECT_EQ(backFont.GlowSize(), 3);
    EXPECT_EQ(backFont.GlowColor(), static_cast<TColor>(0x204060));
    EXPECT_EQ(backFont.Font()->Name(), "Liberation Serif");
    EXPECT_EQ(backFont.Font()->Size(), 13);
    const TxTitleBarItem& backTab = read->Items().Items(1);
    EXPECT_EQ(backTab.Style(), TxBtnStyle::bsTab);
    EXPECT_EQ(backTab.Align(), TxItemAlign::tbaCenterInSpace);
    EXPECT_FALSE(backTab.FontData().UseSysGlowing());
    EXPECT_TRUE(backTab.FontData().UseSysColor());
}

}  // namespace
