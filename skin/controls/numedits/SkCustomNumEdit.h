#pragma once
// The number edit: a combo edit holding a real within optional limits,
// shown through DisplayFormat while it has no focus and as a plain number
// while it is edited. Keys that would leave no number are refused; a point
// or a comma is the decimal comma. A text that is no number is refused:
// setting it raises the conversion error; pasting it beeps and puts the
// old text back; leaving with it selects it, keeps the focus and raises
// the error for the application to show. The button opens a calculator.

#include "skin/controls/comboedit/SkCustomComboEdit.h"

#include <cstdint>
#include <memory>
#include <string>

class TSkCalcForm;

class TSkCustomNumEdit : public TSkCustomComboEdit {
    DECLARE_CLASS_INFO
public:
    static constexpr const char* StandardDisplayFormat = "### ### ##0.00;-### ### ##0.00;0";

    explicit TSkCustomNumEdit(TComponent* owner);
    ~TSkCustomNumEdit() override;

    // The text read as a value (MinValue when it is no number).
    double Value();
    void SetValue(double value);
    // Truncated toward zero.
    // Cut toward zero; a value no 64-bit integer holds raises the conversion error.
    std::int64_t ValueAsInteger();
    double MinValue() const { return minValue_; }
    void SetMinValue(double value);
    double MaxValue() const { return maxValue_; }
    void SetMaxValue(double value);
    int DecimalPlaces() const { return decimalPlaces_; }
    void SetDecimalPlaces(int value);
    const std::string& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const std::string& value);
    // Where the text stands while the edit has no focus (edited, it stands left).
    TAlignment Alignment() const { return displayAlignment_; }
    void SetAlignment(TAlignment value);
    bool BeepOnError = true;
    // Leaving the field checks the edited text first.
    bool CheckOnExit = false;
    bool Editing() const { return editing_; }
    // The edit's text without the mask's blanks ('?') and line breaks.
    std::string Text() const;
    // A text that is a number becomes the value; any other raises the
    // conversion error and changes nothing.
    void SetText(const std::string& text);
    void Clear();
    // The value written again, all of it selected.
    void Reset();
    double CheckValue(double value) const;
    TSkCalcForm* Calculator() const { return calculator_.get(); }

    virtual void UpdateEditText();
    virtual std::string DefaultDisplayFormat() const { return StandardDisplayFormat; }
    virtual bool AcceptKey(char32_t key);
    virtual std::string DisplayText();
    void DropDown() override;
    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;

protected:
    bool ClosesDropDownOnFocusLoss() const override { return false; }
    void Change() override;
    bool DoKeyPress(char32_t& key) override;
    bool EditChar(char32_t c) override;
    bool EditKeyDown(platform::WORD key, TShiftState shift) override;
    void DrawTextToCache() override;

private:
    // The text as the value; false (the value kept) when it is no number.
    bool TextToValue();
    void SetEditing(bool value);
    // Leaving: a text that is no number keeps the focus, selected, and
    // raises the conversion error for the application to show.
    void CommitOnExit();
    void PasteChecked();
    void RefuseText();
    // The mouse came onto the skinned edit: the hot window, and the frame repainted from a new picture.
    void MouseCame();

    double numValue_ = 0;
    double minValue_ = 0;
    double maxValue_ = 0;
    int decimalPlaces_ = 2;
    std::string displayFormat_;
    TAlignment displayAlignment_ = TAlignment::taRightJustify;
    bool editing_ = false;
    bool reformatting_ = false;
    // Made on the first drop-down, kept until the edit goes.
    std::unique_ptr<TSkCalcForm> calculator_;
};
