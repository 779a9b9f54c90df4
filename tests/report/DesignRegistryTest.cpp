/*
 * Checks the registries of report object classes and property editors, and the editors themselves.
 * EditedObject publishes an integer, a string and a float; EditorFor binds an editor to one of
 * these by name, after which text goes in through ApplyText, lands in the object's field and comes
 * back through ValueText. The object registry is tried on a local collection, while the library's
 * standard entries are read from the shared registries after rpStartReportLibrary. Other tests
 * cover failing input, stepping through choices with Edit, and the choice lists that FillChoices
 * fills.
 */
#include "report/data/UserDataSet.h"
#include "report/design/ObjectRegistry.h"
#include "report/design/PropertyEditor.h"
#include "report/design/PropertyEditorRegistry.h"
#include "report/library/ReportLibrary.h"
#include "report/objects/DotMatrix.h"
#include "report/objects/MemoView.h"
#include "ui/core/CalendarDates.h"
#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/TypeInfo.h"
#include "ui/forms/Screen.h"
#include "ui/graphics/Bitmap.h"
#include "ui/menus/ShortCuts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace {

// An object with one property of each kind the editors handle.
class EditedObject : public TPersistent {
    DECLARE_CLASS_INFO
public:
    int Number = 0;
    std::string Title;
    double When = 0;
};

const TClassInfo& EditedObject::StaticClass() {
    // Built on the first call and kept for the whole run, so the property pointers handed to
    // editors stay valid. The quoted names are what EditorFor looks up; a renamed field needs its
    // string here and in the tests changed too.
    static const TClassInfo info = TPublished<EditedObject>("TEditedObject", TPersistent::StaticClass())
                                       .Integer("Number", &EditedObject::Number, &EditedObject::Number)
                                       .String("Title", &EditedObject::Title, &EditedObject::Title)
                                       .Float("When", &EditedObject::When, &EditedObject::When)
                                       .Build();
    return info;
}

// An editor of the given kind over `objects`' property.
template <class DesignRegistryEditor>
std::unique_ptr<DesignRegistryEditor> EditorFor(const char* property, std::initializer_list<EditedObject*> objects) {
    auto editor = std::make_unique<DesignRegistryEditor>(nullptr);
    // All targets get the same property, looked up by its published name. The objects stay the
    // caller's and must still be alive when the editor reads or writes them; the list itself is
    // needed only during this call.
    for (EditedObject* object : objects) editor->AddTarget(object, EditedObject::StaticClass().FindProperty(property));
    return editor;
}

}  // namespace

// Six registrations leave five entries, because a repeat of the same class with the same flags
// adds nothing and does not replace the first image index: entry 0 keeps 4, not 9. Passing 0 as
// the category lets the registry choose by class, here 2 for the memo and 1 for the data set,
// while 8 and 16 are kept as given.
TEST(DesignRegistryTest, ObjectClassesAreFiledOnceWithTheirCategory) {
    TrpObjectCollection registry;
    TBitmap picture;
    picture.SetSize(16, 16);
    registry.RegisterObject(&TrpMemoView::StaticClass(), &picture, 0, 4);
    registry.RegisterObject(&TrpMemoView::StaticClass(), nullptr, 0, 9);     // same class and flags: ignored
    registry.RegisterObject(&TrpMemoView::StaticClass(), nullptr, 0, 7, 1);  // other flags: a second entry
    registry.RegisterObject(&TrpUserDataSet::StaticClass(), nullptr, 0, 11);
    registry.RegisterObject(&TrpDMPCommand::StaticClass(), nullptr, 8, 21);
    registry.RegisterObject(nullptr, nullptr, 16, 30);  // a tool button of its own
    ASSERT_EQ(registry.Count(), 5);
    const struct {
        int index;
        int image;
        std::uint8_t category;
    } expected[] = {{0, 4, 2}, {1, 7, 2}, {2, 11, 1}, {3, 21, 8}, {4, 30, 16}};
    for (const auto& e : expected) {
        EXPECT_EQ(registry.Items(e.index)->ToolImageIndex, e.image) << e.index;
        EXPECT_EQ(registry.Items(e.index)->Category, e.category) << e.index;
    }
    ASSERT_TRUE(registry.Items(0)->ToolBitmap);
    EXPECT_EQ(registry.Items(0)->ToolBitmap->Width(), 16);
    // Once registered, the class can also be found by its name.
    EXPECT_EQ(GetClass("TrpUserDataSet"), &TrpUserDataSet::StaticClass());
    // The memo has two entries, with images 4 and 7; the lookup answers with the earlier one.
    EXPECT_EQ(registry.ImageIndexOf(TrpMemoView::StaticClass()), 4);

    // Removal goes by class and ignores the flags, so both memo entries go and 5 becomes 3. A
    // class with no entry then gives -1 as its image index.
    registry.Unregister(TrpMemoView::StaticClass());
    EXPECT_EQ(registry.Count(), 3);
    EXPECT_EQ(registry.ImageIndexOf(TrpMemoView::StaticClass()), -1);
}

TEST(DesignRegistryTest, TheLibraryFilesTheDotMatrixObjectsAndTheStandardEditors) {
    rpStartReportLibrary();
    TrpObjectCollection& objects = rpObjectRegistry();
    EXPECT_EQ(objects.ImageIndexOf(TrpDMPMemoView::StaticClass()), 2);
    EXPECT_EQ(objects.ImageIndexOf(TrpDMPLineView::StaticClass()), 5);
    EXPECT_EQ(objects.ImageIndexOf(TrpDMPCommand::StaticClass()), 21);
    EXPECT_EQ(rpFilterRegistry().Count(), 0);

    TrpPropertyEditorCollection& editors = rpEditorRegistry();
    // The position of each editor is part of what is checked, so an editor added to or moved
    // within the standard set needs this list, the count of 11 and the index 3 used below changed
    // together.
    const char* order[] = {"TrpNameProperty",        "TrpColorProperty",      "TrpFontProperty",
                           "TrpFontNameProperty",    "TrpFontCharsetProperty", "TrpModalResultProperty",
                           "TrpShortCutProperty",    "TrpCursorProperty",     "TrpDateTimeProperty",
                           "TrpDateProperty",        "TrpTimeProperty"};
    ASSERT_EQ(editors.Count(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(editors.Items(i)->EditorType.Name, order[i]);
        EXPECT_TRUE(editors.Items(i)->EditorType.Create(nullptr)) << order[i];
    }
    // Entry 3 is bound to one property of one class: it serves the Name of a TFont, not just any
    // string property.
    EXPECT_EQ(editors.Items(3)->TargetClass, &TFont::StaticClass());
    EXPECT_EQ(editors.Items(3)->PropertyName, "Name");
    EXPECT_EQ(editors.EventEditorSlot, -1);
}

TEST(DesignRegistryTest, EditorsTurnTextsIntoValuesAndBack) {
    using Make = std::function<std::unique_ptr<TrpPropertyEditor>(const char*, EditedObject&)>;
    // A template argument cannot be stored in the table, so the editor type travels as an empty
    // type_identity tag and the returned lambda remembers it. Each row can then hold a different
    // editor type behind the same Make signature.
    auto make = [](auto tag) -> Make {
        using DesignRegistryEditor = typename decltype(tag)::type;
        return [](const char* property, EditedObject& o) -> std::unique_ptr<TrpPropertyEditor> {
            return EditorFor<DesignRegistryEditor>(property, {&o});
        };
    };
    const struct {
        const char* name;
        Make editor;
        const char* property;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"modal result by name, any case", make(std::type_identity<TrpModalResultProperty>{}), "Number", "mrcancel", "mrCancel"},
        {"modal result by number", make(std::type_identity<TrpModalResultProperty>{}), "Number", "12", "12"},
        {"modal result empty", make(std::type_identity<TrpModalResultProperty>{}), "Number", "", "mrNone"},
        {"colour by name", make(std::type_identity<TrpColorProperty>{}), "Number", "clred", "clRed"},
        {"colour by number", make(std::type_identity<TrpColorProperty>{}), "Number", "$00123456", "$00123456"},
        {"charset by name", make(std::type_identity<TrpFontCharsetProperty>{}), "Number", "RUSSIAN_CHARSET", "RUSSIAN_CHARSET"},
        {"charset by number", make(std::type_identity<TrpFontCharsetProperty>{}), "Number", "99", "99"},
        {"cursor", make(std::type_identity<TrpCursorProperty>{}), "Number", "crHandPoint", "crHandPoint"},
        {"short-cut", make(std::type_identity<TrpShortCutProperty>{}), "Number", "Ctrl+F2", "Ctrl+F2"},
        {"no short-cut", make(std::type_identity<TrpShortCutProperty>{}), "Number", "(none)", "(None)"},
        {"date", make(std::type_identity<TrpDateProperty>{}), "When", "11.12.2026", "11.12.2026"},
        {"time", make(std::type_identity<TrpTimeProperty>{}), "When", "07:05:09", "07:05:09"},
        {"date and time", make(std::type_identity<TrpDateTimeProperty>{}), "When", "01.02.2027 23:59:00", "01.02.2027 23:59:00"},
        {"empty date", make(std::type_identity<TrpDateTimeProperty>{}), "When", "", ""},
        {"name", make(std::type_identity<TrpNameProperty>{}), "Title", "Memo7", "Memo7"},
        {"integer", make(std::type_identity<TrpIntegerProperty>{}), "Number", " -42 ", "-42"},
    };
    // The shown text can differ from the typed one, since it is made afresh from the stored value:
    // "mrcancel" is stored as 2 and shown as "mrCancel", and " -42 " loses its blanks. The new
    // object for each row keeps one case from helping the next.
    for (const auto& c : cases) {
        EditedObject object;
        object.Number = 3;  // neither the answer nor 0
        object.When = 1;
        auto editor = c.editor(c.property, object);
        editor->ApplyText(c.typed);
        EXPECT_EQ(editor->ValueText(), c.shown) << c.name;
    }
    EditedObject object;
    EXPECT_EQ(EditorFor<TrpModalResultProperty>("Number", {&object})->DisplayName(), "Number");
    auto modal = EditorFor<TrpModalResultProperty>("Number", {&object});
    modal->ApplyText("MRCANCEL");
    // The round trip above compares only texts; this looks at the stored number itself.
    EXPECT_EQ(object.Number, 2);
}

// A text must be understood in full before anything is written. The rows use an unknown name, a
// day February does not have, an hour past 23 and an unknown key; after each exception the fields
// must still hold 5 and 7, which differ from their defaults of 0.
TEST(DesignRegistryTest, BadTextsAreConversionErrorsAndChangeNothing) {
    const struct {
        const char* name;
        std::function<void(EditedObject&)> apply;
    } cases[] = {
        {"modal result", [](EditedObject& o) { EditorFor<TrpModalResultProperty>("Number", {&o})->ApplyText("mrMaybe"); }},
        {"colour", [](EditedObject& o) { EditorFor<TrpColorProperty>("Number", {&o})->ApplyText("clNoSuch"); }},
        {"date", [](EditedObject& o) { EditorFor<TrpDateProperty>("When", {&o})->ApplyText("31.02.2026"); }},
        {"time", [](EditedObject& o) { EditorFor<TrpTimeProperty>("When", {&o})->ApplyText("25:00"); }},
        {"short-cut", [](EditedObject& o) { EditorFor<TrpShortCutProperty>("Number", {&o})->ApplyText("Ctrl+Nothing"); }},
    };
    for (const auto& c : cases) {
        EditedObject object;
        object.Number = 5;
        object.When = 7;
        EXPECT_THROW(c.apply(object), EConvertError) << c.name;
        EXPECT_EQ(object.Number, 5) << c.name;
        EXPECT_EQ(object.When, 7) << c.name;
    }
}

TEST(DesignRegistryTest, EditStepsToTheNextChoiceAndWrapsAround) {
    EditedObject a, b;
    auto colour = EditorFor<TrpColorProperty>("Number", {&a, &b});
    colour->FillChoices();
    // Both ends of the list are copied, so they stay usable whatever Edit does to Choices. Taking
    // them from the list also keeps the test free of the colours' actual order.
    const std::string last = colour->Choices.Strings(colour->Choices.Count() - 1);
    const std::string first = colour->Choices.Strings(0);
    colour->ApplyText(last);
    ASSERT_TRUE(colour->TrpPropertyEditor::Edit());  // the colour's own Edit opens a dialog
    EXPECT_EQ(colour->ValueText(), first);
    EXPECT_EQ(a.Number, b.Number);  // every edited object gets the value

    auto modal = EditorFor<TrpModalResultProperty>("Number", {&a});
    modal->ApplyText("mrOk");
    ASSERT_TRUE(modal->Edit());
    EXPECT_EQ(modal->ValueText(), "mrCancel");
    // 77 is the number of no named result, so there is no position to step on from and Edit starts
    // at the head of the list.
    a.Number = 77;  // no choice of its own: the first
    ASSERT_TRUE(modal->Edit());
    EXPECT_EQ(modal->ValueText(), "mrNone");

    auto text = EditorFor<TrpStringProperty>("Title", {&a});
    // A plain string has no choices to step through, and Edit reports that by returning false.
    EXPECT_FALSE(text->Edit());
}

TEST(DesignRegistryTest, ChoiceListsHoldTheirValues) {
    EditedObject object;
    auto shortCuts = EditorFor<TrpShortCutProperty>("Number", {&object});
    shortCuts->FillChoices();
    // One entry for no short-cut and 108 real ones. The loop below starts at 1 to pass over
    // "(None)", since it expects a nonzero code from each text.
    ASSERT_EQ(shortCuts->Choices.Count(), 109);
    EXPECT_EQ(shortCuts->Choices.Strings(0), "(None)");
    // Every offered short-cut is one the text form reads back.
    for (int i = 1; i < shortCuts->Choices.Count(); ++i)
        EXPECT_NE(TextToShortCut(shortCuts->Choices.Strings(i)), 0) << shortCuts->Choices.Strings(i);

    auto cursors = EditorFor<TrpCursorProperty>("Number", {&object});
    cursors->FillChoices();
    EXPECT_TRUE(cursors->Choices.Sorted());
    EXPECT_GE(cursors->Choices.IndexOf("crHourGlass"), 0);
    // The whole flag set is compared, so an extra flag fails the test as surely as a missing one.
    EXPECT_EQ(EditorFor<TrpModalResultProperty>("Number", {&object})->EditorFlags(),
              kEditorValueList | kEditorMultiSelect);
    EXPECT_EQ(EditorFor<TrpClassProperty>("Number", {&object})->ValueText(), "()");

    auto families = EditorFor<TrpFontNameProperty>("Title", {&object});
    families->FillChoices();
    TStrings& screenFamilies = *Screen->Fonts();
    // Without at least one family the loop below would check nothing and still pass. The equal
    // counts rule out extra names, and the loop rules out lost ones; order is left out because the
    // editor sorts its list.
    ASSERT_GT(screenFamilies.Count(), 0);
    EXPECT_EQ(families->Choices.Count(), screenFamilies.Count());
    EXPECT_TRUE(families->Choices.Sorted());
    for (int i = 0; i < screenFamilies.Count(); ++i)
        EXPECT_GE(families->Choices.IndexOf(screenFamilies.Strings(i)), 0) << screenFamilies.Strings(i);
}
