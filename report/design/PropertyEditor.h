#pragma once
// Property editors: what an object inspector would use to show a property
// of one or more objects as text, offer a list of values and take a typed
// text back. Each editor kind turns its own type's values into texts.

#include "ui/core/Object.h"
#include "ui/core/StringList.h"

#include <cstdint>
#include <string>
#include <vector>

class TCanvas;
class TCustomListBox;
class TPropInfo;
struct TRect;

// Attribute bits of an editor.
inline constexpr std::uint8_t kEditorValueList = 1;
inline constexpr std::uint8_t kEditorSortedList = 2;
inline constexpr std::uint8_t kEditorHasDialog = 4;
inline constexpr std::uint8_t kEditorMultiSelect = 8;
inline constexpr std::uint8_t kEditorSubProperties = 16;
inline constexpr std::uint8_t kEditorReadOnly = 32;
inline constexpr std::uint8_t kEditorOwnerDrawn = 64;

class TrpPropertyEditor : public TObject {
public:
    explicit TrpPropertyEditor(TObject* designer) : Designer(designer) {}

    // The next choice after the current value (the first after the last,
    // or when the value is none of them); false when there are no choices.
    virtual bool Edit();
    virtual std::uint8_t EditorFlags() const { return kEditorMultiSelect; }
    virtual std::string DisplayName() const;
    virtual int ChoiceHeight() const { return RowHeight + 2; }
    virtual std::string ValueText() { return "(Unknown)"; }
    // Emptied, and sorted when the attributes ask for a sorted list.
    virtual void FillChoices();
    // Raises EConvertError for a text that is no value of the editor's kind.
    virtual void ApplyText(const std::string&) {}
    // A row of a drop-down list: the rectangle filled with the canvas's
    // brush and the choice written after the row's picture space.
    virtual void DrawChoice(TCustomListBox& list, int index, const TRect& rect);
    // The value cell: the value's text after the picture space.
    virtual void DrawValue(TCanvas& canvas, const TRect& rect);

    // An object being edited, with the description of its property.
    void AddTarget(TObject* object, const TPropInfo* property);
    TObject* FirstTarget() const { return Targets.empty() ? nullptr : Targets.front(); }
    const TPropInfo* FirstProperty() const { return TargetProps.empty() ? nullptr : TargetProps.front(); }
    // The first object's value.
    double FloatValue() const;
    std::int64_t OrdinalValue() const;
    std::string StringValue() const;
    // Every object whose property can be written gets the value.
    void SetFloatValue(double value);
    void SetOrdinalValue(std::int64_t value);
    void SetStringValue(const std::string& value);
    void AddChoice(const std::string& text) { Choices.Add(text); }

    TObject* Designer;
    std::vector<TObject*> Targets;
    std::vector<const TPropInfo*> TargetProps;
    int RowHeight = 0;
    TStringList Choices;
};

class TrpIntegerProperty : public TrpPropertyEditor {
public:
    using TrpPropertyEditor::TrpPropertyEditor;
    std::string ValueText() override;
    void ApplyText(const std::string& text) override;
};

class TrpStringProperty : public TrpPropertyEditor {
public:
    using TrpPropertyEditor::TrpPropertyEditor;
    std::string ValueText() override { return StringValue(); }
    void ApplyText(const std::string& text) override { SetStringValue(text); }
};

class TrpClassProperty : public TrpPropertyEditor {
public:
    using TrpPropertyEditor::TrpPropertyEditor;
    std::uint8_t EditorFlags() const override { return kEditorMultiSelect | kEditorSubProperties | kEditorReadOnly; }
    // "(" + the property's class name + ")".
    std::string ValueText() override;
};

class TrpNameProperty : public TrpStringProperty {
public:
    using TrpStringProperty::TrpStringProperty;
    std::uint8_t EditorFlags() const override { return 0; }
};

class TrpColorProperty : public TrpIntegerProperty {
public:
    using TrpIntegerProperty::TrpIntegerProperty;
    std::uint8_t EditorFlags() const override { return kEditorValueList | kEditorMultiSelect | kEditorOwnerDrawn; }
    // The colour's name, or its number.
    std::string ValueText() override;
    // A colour name or a number.
    void ApplyText(const std::string& text) override;
    void FillChoices() override;
    // The colour dialog at the current colour; its choice is set on OK.
    bool Edit() override;
    // Rows and the value cell get a swatch of their colour.
    void DrawChoice(TCustomListBox& list, int index, const TRect& rect) override;
    void DrawValue(TCanvas& canvas, const TRect& rect) override;
};

class TrpFontProperty : public TrpClassProperty {
public:
    using TrpClassProperty::TrpClassProperty;
    std::uint8_t EditorFlags() const override {
        return kEditorHasDialog | kEditorMultiSelect | kEditorSubProperties | kEditorReadOnly;
    }
    // The font dialog (existing families only) at the first object's font;
    // on OK every edited object takes the chosen font.
    bool Edit() override;
};

class TrpFontNameProperty : public TrpStringProperty {
public:
    using TrpStringProperty::TrpStringProperty;
    std::uint8_t EditorFlags() const override { return kEditorValueList | kEditorSortedList | kEditorMultiSelect; }
    // The screen's font families.
    void FillChoices() override;
};

class TrpFontCharsetProperty : public TrpIntegerProperty {
public:
    using TrpIntegerProperty::TrpIntegerProperty;
    std::uint8_t EditorFlags() const override { return kEditorValueList | kEditorSortedList | kEditorMultiSelect; }
    // The character set's name, else its number.
    std::string ValueText() override;
    void ApplyText(const std::string& text) override;
    void FillChoices() override;
};

class TrpModalResultProperty : public TrpIntegerProperty {
public:
    using TrpIntegerProperty::TrpIntegerProperty;
    std::uint8_t EditorFlags() const override { return kEditorValueList | kEditorMultiSelect; }
    // "mrNone" .. "mrYesToAll" for 0 to 10, else the number.
    std::string ValueText() override;
    // One of the names (any case), a number, or empty for 0.
    void ApplyText(const std::string& text) override;
    void FillChoices() override;
};

class TrpShortCutProperty : public TrpPropertyEditor {
public:
    using TrpPropertyEditor::TrpPropertyEditor;
    std::uint8_t EditorFlags() const override { return kEditorValueList | kEditorMultiSelect; }
    // The short-cut's text, or "(None)".
    std::string ValueText() override;
    // "(None)" (any case) or empty gives none.
    void ApplyText(const std::string& text) override;
    // "(None)" and the 108 usual short-cuts.
    void FillChoices() override;
};

class TrpCursorProperty : public TrpIntegerProperty {
public:
    using TrpIntegerProperty::TrpIntegerProperty;
    std::uint8_t EditorFlags() const override { return kEditorValueList | kEditorSortedList | kEditorMultiSelect; }
    std::string ValueText() override;
    void ApplyText(const std::string& text) override;
    void FillChoices() override;
};

// Date-time values as text; 0 is the empty text and back.
class TrpDateTimeProperty : public TrpPropertyEditor {
public:
    using TrpPropertyEditor::TrpPropertyEditor;
    std::string ValueText() override;
    void ApplyText(const std::string& text) override;
};

class TrpDateProperty : public TrpPropertyEditor {
public:
    using TrpPropertyEditor::TrpPropertyEditor;
    std::string ValueText() override;
    void ApplyText(const std::string& text) override;
};

class TrpTimeProperty : public TrpPropertyEditor {
public:
    using TrpPropertyEditor::TrpPropertyEditor;
    std::string ValueText() override;
    void ApplyText(const std::string& text) override;
};
