/*
 * Lets the user choose a font in a modal form and copies the choice into the dialog's font when it
 * is confirmed. Execute creates a FontPicker, whose constructor builds the controls, and calls
 * Start to load the current font before the form runs. The control handlers lead to Take, which
 * carries the controls' state into chosen_ and the sample. Confirm ends the form with mrOk only
 * for a valid size, and Execute then copies chosen_ to the dialog.
 */
#include "ui/dialogs/FontDialog.h"

#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/CustomEdit.h"
#include "ui/controls/Label.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/Panels.h"
#include "ui/core/PublishedProperties.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/dialogs/PlaceControl.h"
#include "ui/forms/Form.h"
#include "ui/forms/Screen.h"

#include "platform/text/FontMatching.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <string>

namespace {

const TEnumInfo& FontDialogOptionInfo() {
    // The names stand in the order of the TFontDialogOption enumerators; keep both lists in step
    // when an option is added.
    static const TEnumInfo info(
        "TFontDialogOption",
        {"fdAnsiOnly", "fdTrueTypeOnly", "fdEffects", "fdFixedPitchOnly", "fdForceFontExist", "fdNoFaceSel",
         "fdNoOEMFonts", "fdNoSimulations", "fdNoSizeSel", "fdNoStyleSel", "fdNoVectorFonts", "fdShowHelp",
         "fdWysiwyg", "fdLimitSize", "fdScalableOnly", "fdApplyButton"},
        "TFontDialogOptions");
    return info;
}

const TEnumInfo& FontDialogDeviceInfo() {
    static const TEnumInfo info("TFontDialogDevice", {"fdScreen", "fdPrinter", "fdBoth"});
    return info;
}

// In list order: regular, italic, bold, bold italic.
constexpr const char* kStyleNames[] = {"Обычный", "Курсив", "Полужирный", "Полужирный курсив"};
constexpr const char* kSizes[] = {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};
constexpr int kMaxPoints = 1638;
constexpr int FontMargin = 8, FontListHeight = 150, FontButtonWidth = 75, FontButtonHeight = 25;
constexpr const char* kSampleText = "АаБбЯя AaBbYyZz";

// The row in kStyleNames: italic adds 1 and bold adds 2, so bold italic is row 3. Underline and
// strike-out have no part in it, and Take undoes the sum by testing the two bits.
int StyleIndex(TFontStyles style) {
    return (style.Contains(TFontStyle::fsItalic) ? 1 : 0) + (style.Contains(TFontStyle::fsBold) ? 2 : 0);
}

std::optional<int> Points(const std::string& text) {
    int value = 0;
    // from_chars stops at the first character that is no digit, so "12pt" parses as 12 and is
    // turned down by the end check. Empty text and overflow come back as errors, and the range
    // check refuses "0" and "1639".
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxPoints) return std::nullopt;
    return value;
}

// The form, and the font it shows kept in step with the controls.
class FontPicker {
public:
    // The handlers set in Build capture this, so the picker must stay at one address for as long
    // as its form can run.
    explicit FontPicker(TFontDialog& dialog) : dialog_(dialog) { Build(); }

    TForm& Form() { return *form_; }
    const TFont& Chosen() const { return chosen_; }

    void Start() {
        chosen_.Assign(dialog_.Font());
        TStrings* families = Screen->Fonts();
        int face = families->IndexOf(chosen_.Name());
        // A font missing from the list selects the installed family found for it, and Take then
        // puts that family's name into chosen_. If that is missing too, nothing is selected and
        // the old name stays.
        if (face < 0) face = families->IndexOf(platform::InstalledFamilyFor(chosen_.Name()));
        faces_->SetItemIndex(face);
        styles_->SetItemIndex(StyleIndex(chosen_.Style()));
        size_->SetText(std::to_string(chosen_.Size()));
        // A size outside the list, such as 13, selects no row and stands in the edit box alone.
        sizes_->SetItemIndex(sizes_->Items().IndexOf(size_->Text()));
        underline_->SetChecked(chosen_.Style().Contains(TFontStyle::fsUnderline));
        strikeOut_->SetChecked(chosen_.Style().Contains(TFontStyle::fsStrikeOut));
        Take();
    }

private:
    void Build() {
        form_ = MakeDialogForm("Шрифт", 430, 330);
        TForm* f = form_.get();

        faces_ = AddList(f, "Faces", "&Шрифт:", FontMargin, 180);
        for (int i = 0; i < Screen->Fonts()->Count(); ++i) faces_->AddItem(Screen->Fonts()->Strings(i));
        styles_ = AddList(f, "Styles", "&Начертание:", 196, 130);
        for (const char* name : kStyleNames) styles_->AddItem(name);
        auto* sizeLabel = PlaceControl<TLabel>(f, "SizeLabel", 334, FontMargin);
        sizeLabel->SetCaption("&Размер:");
        size_ = PlaceControl<TEdit>(f, "Size", 334, 26, 88);
        size_->SetNumbersOnly(true);
        size_->SetMaxLength(4);
        sizeLabel->FocusControl = size_;
        size_->OnChange = [this](TObject*) { Take(); };
        // The list takes the height the edit box leaves: with an edit 24 high it starts at 52 and
        // is 124 high, ending at 176 level with the other two lists.
        sizes_ = PlaceControl<TListBox>(f, "Sizes", 334, 26 + size_->Height() + 2, 88, FontListHeight - size_->Height() - 2);
        for (const char* size : kSizes) sizes_->AddItem(size);
        sizes_->OnClick = [this](TObject*) {
            // The picked size goes into the edit box because Take and Confirm read the size from
            // there, not from this list.
            if (sizes_->ItemIndex() >= 0) size_->SetText(sizes_->Items().Item(sizes_->ItemIndex()));
        };
        faces_->OnClick = styles_->OnClick = [this](TObject*) { Take(); };

        const int lower = 26 + FontListHeight + FontMargin;
        auto* effects = PlaceControl<TGroupBox>(f, "Effects", FontMargin, lower, 180, 80);
        effects->SetCaption("Видоизменение");
        // The check boxes are made even when their group is hidden, since Start and Take use them
        // whatever the options are.
        effects->SetVisible(dialog_.Options.Contains(TFontDialogOption::fdEffects));
        strikeOut_ = PlaceControl<TCheckBox>(effects, f, "StrikeOut", FontMargin, 8, 160);
        strikeOut_->SetCaption("&Зачёркнутый");
        underline_ = PlaceControl<TCheckBox>(effects, f, "Underline", FontMargin, 32, 160);
        underline_->SetCaption("&Подчёркнутый");
        strikeOut_->OnClick = underline_->OnClick = [this](TObject*) { Take(); };

        auto* sampleBox = PlaceControl<TGroupBox>(f, "SampleBox", 196, lower, 226, 80);
        sampleBox->SetCaption("Образец");
        sample_ = PlaceControl<TLabel>(sampleBox, f, "Sample", FontMargin, 8, 210, 50);
        sample_->SetAutoSize(false);
        sample_->SetCaption(kSampleText);

        const int buttonTop = 330 - FontMargin - FontButtonHeight;
        // The 430 and 330 repeat the size given to MakeDialogForm and must change with it. The
        // buttons start at 185, 266 and 347; the extra 2 turns the last gap of 6 into the margin
        // of 8, so Help ends at 422.
        auto* ok = PlaceControl<TButton>(f, "OK", 430 - 3 * (FontButtonWidth + 6) - 2, buttonTop, FontButtonWidth, FontButtonHeight);
        ok->SetCaption("OK");
        ok->SetDefault(true);
        // OK gets no modal result of its own, as Cancel does: Confirm has to check the size before
        // the form may close.
        ok->OnClick = [this](TObject*) { Confirm(); };
        auto* cancel = PlaceControl<TButton>(f, "Cancel", ok->Left() + FontButtonWidth + 6, buttonTop, FontButtonWidth, FontButtonHeight);
        cancel->SetCaption("Отмена");
        cancel->Cancel = true;
        cancel->ModalResult = mrCancel;
        auto* help = PlaceControl<TButton>(f, "Help", cancel->Left() + FontButtonWidth + 6, buttonTop, FontButtonWidth, FontButtonHeight);
        help->SetCaption("Спр&авка");
        help->SetVisible(dialog_.Options.Contains(TFontDialogOption::fdShowHelp));
        f->OnShow = [this](TObject*) { faces_->SetFocus(); };
    }

    TListBox* AddList(TForm* f, const std::string& name, const char* caption, int left, int width) {
        auto* label = PlaceControl<TLabel>(f, name + "Label", left, FontMargin);
        label->SetCaption(caption);
        auto* list = PlaceControl<TListBox>(f, name, left, 26, width, FontListHeight);
        label->FocusControl = list;
        return list;
    }

    // The controls' choice into the chosen font and the sample; a size not
    // yet a number keeps the last one.
    void Take() {
        if (faces_->ItemIndex() >= 0) chosen_.SetName(faces_->Items().Item(faces_->ItemIndex()));
        TFontStyles style;
        // No selected row counts as row 0, the regular style.
        const int styleIndex = std::max(styles_->ItemIndex(), 0);
        if (styleIndex & 1) style.Include(TFontStyle::fsItalic);
        if (styleIndex & 2) style.Include(TFontStyle::fsBold);
        if (underline_->Checked()) style.Include(TFontStyle::fsUnderline);
        if (strikeOut_->Checked()) style.Include(TFontStyle::fsStrikeOut);
        chosen_.SetStyle(style);
        if (std::optional<int> points = Points(size_->Text())) chosen_.SetSize(*points);
        sample_->SetFont(&chosen_);
    }

    void Confirm() {
        // Take passes over a bad size in silence, so without this check OK would accept "" or
        // "2000" and return the last valid size. Returning with no modal result set keeps the form
        // open.
        if (!Points(size_->Text())) {
            MessageDlg("Размер должен быть целым числом от 1 до " + std::to_string(kMaxPoints) + ".",
                       TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK});
            size_->SetFocus();
            return;
        }
        Take();
        form_->ModalResult = mrOk;
    }

    TFontDialog& dialog_;
    std::unique_ptr<TForm> form_;
    TListBox* faces_ = nullptr;
    TListBox* styles_ = nullptr;
    TEdit* size_ = nullptr;
    TListBox* sizes_ = nullptr;
    TCheckBox* underline_ = nullptr;
    TCheckBox* strikeOut_ = nullptr;
    TLabel* sample_ = nullptr;
    // A working copy: the handlers change this one, so cancelling leaves the dialog's font as it
    // was.
    TFont chosen_;
};

}  // namespace

const TClassInfo& TFontDialog::StaticClass() {
    // The values that end the Options and Device rows equal the initial values of those members in
    // the header: fdEffects alone, and 0, which is fdScreen.
    static const TClassInfo info =
        TPublished<TFontDialog>("TFontDialog", TCommonDialog::StaticClass())
            .Object("Font", &TFont::StaticClass, [](TFontDialog& d) { return d.Font(); }, nullptr)
            .Set("Options", FontDialogOptionInfo(), &TFontDialog::Options, &TFontDialog::Options,
                 TFontDialogOptions{TFontDialogOption::fdEffects}.Mask())
            .Enumeration("Device", FontDialogDeviceInfo(), &TFontDialog::Device, &TFontDialog::Device, 0)
            .Build();
    return info;
}

TFontDialog::TFontDialog(TComponent* owner) : TCommonDialog(owner) {}

bool TFontDialog::Execute() {
    FontPicker picker(*this);
    picker.Start();
    if (!RunModal(picker.Form())) return false;
    // The choice must be copied here, because the picker and its chosen_ are gone once Execute
    // returns.
    font_.Assign(&picker.Chosen());
    return true;
}
