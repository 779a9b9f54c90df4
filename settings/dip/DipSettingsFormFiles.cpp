// The DIP window's values by control, the blocks' values, and the
// settings-file commands. A save with an output key left without a choice
// is refused, since such a file could not be loaded back; a failed write is
// told, never passed over.

#include "settings/dip/DipSettingsForm.h"
#include "skin/controls/checks/SkCheckBox.h"

#include "settings/dip/DipFormLayout.h"
#include "settings/files/SettingsFileCommands.h"
#include "ui/core/Exceptions.h"
#include "skin/controls/dialogs/SkFileDialogs.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/forms/Application.h"

// The kind of control is found by trying each lookup in turn. The combo box comes last and is used
// without a test, so the name must belong to one of the three kinds.
double TForm12::ValueOf(const std::string& control) const {
    if (const TSkDecimalSpinEdit* edit = SpinEdit(control.c_str())) return edit->Value();
    if (const TSkCheckBox* box = CheckBox(control.c_str())) return box->Checked() ? 1 : 0;
    const int index = ComboBox(control.c_str())->ItemIndex();
    return index >= 0 && index < kDipOutputKeyCount ? index : kDipNoKey;
}

// The inverse of ValueOf: any nonzero value ticks a switch, and a key number outside 0 to
// kDipOutputKeyCount - 1 leaves the combo box without a choice rather than picking the nearest
// key.
void TForm12::SetValue(const std::string& control, double value) {
    if (TSkDecimalSpinEdit* edit = SpinEdit(control.c_str()))
        edit->SetValue(value);
    else if (TSkCheckBox* box = CheckBox(control.c_str()))
        box->SetChecked(value != 0);
    else
        ComboBox(control.c_str())->SetItemIndex(value >= 0 && value < kDipOutputKeyCount ? int(value) : -1);
}

TDipBlockValues TForm12::BlockValues(std::uint8_t block) const {
    TDipBlockValues values;
    for (const TDipField& field : DipBlockFields(block)) values.push_back(ValueOf(field.Control));
    return values;
}

void TForm12::LoadBlockValues(std::uint8_t block, const TDipBlockValues& values) {
    const std::vector<TDipField>& fields = DipBlockFields(block);
    // Values are matched by position alone; if the list is shorter than the block, the remaining
    // controls keep what they show.
    for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i) SetValue(fields[i].Control, values[i]);
}

TDipSettings TForm12::Settings() const {
    TDipSettings values;
    for (const TDipFileKey& key : DipFileKeys()) values[key.Control] = ValueOf(key.Control);
    return values;
}

// A control that has no entry in values, or whose key is not marked Read, is left as it is.
void TForm12::LoadSettings(const TDipSettings& values) {
    for (const TDipFileKey& key : DipFileKeys())
        if (auto found = values.find(key.Control); key.Read && found != values.end()) SetValue(key.Control, found->second);
}

void TForm12::N2Click(TObject*) {
    SaveDialog1->Filter = kDipFileFilter;
    SaveDialog1->SetDefaultExt(kDipFileExt);
    if (!SaveDialog1->Execute()) return;
    const TDipSettings values = Settings();
    // Looks at each output key even when its function is switched off. Settings() has made an
    // entry for every control in the table, so at() finds each one.
    for (const TDipFileKey& key : DipFileKeys())
        if (key.Kind == TDipFileKind::OutputKey && values.at(key.Control) == kDipNoKey) {
            Application->MessageBox("Не выбран защитный ключ.\rНастройки не сохранены.", "Ошибка", MB_OK | MB_ICONERROR);
            return;
        }
    try {
        WriteDipSettingsFile(SaveDialog1->FileName, values);
    } catch (const EIniFileException&) {
        ShowSettingsWriteFailure(SaveDialog1->FileName);
    }
}

void TForm12::N3Click(TObject*) {
    OpenDialog1->Filter = kDipFileFilter;
    OpenDialog1->SetDefaultExt(kDipFileExt);
    OpenDialog1->FileName = kDipFileOffered;
    if (!OpenDialog1->Execute()) return;
    // The whole file is read into a separate result first, so a refused file changes none of the
    // controls.
    const TDipFileRead read = ReadDipSettingsFile(OpenDialog1->FileName);
    if (!read.Ok()) {
        Application->MessageBox(read.Error, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    LoadSettings(read.Values);
    ShowSettingsReadWarnings(read.Warnings, TSettingsCheckBefore::ControllerWrite);
}
