// Every settings window's file round trip: each field set to its minimum,
// its maximum and a middle value, saved through the window's save command,
// opened in a new window through its open command, and every field compared.

#include "settings/dip/DipSettingsForm.h"
#include "settings/files/DipSettingsFile.h"
#include "settings/files/EasySettingsFile.h"
#include "settings/files/FirstStageSettingsFile.h"
#include "settings/files/SecondStageSettingsFile.h"
#include "settings/firststage/FirstStageSettingsForm.h"
#include "settings/ranges/MinMaxHint.h"
#include "settings/secondstage/SecondStageSettingsForm.h"
#include "settings/singlestage/SingleStageSettingsForm.h"
#include "tests/device/MessagePump.h"
#include "tests/device/WindowDriving.h"
#include "tests/settings/FullDisk.h"
#include "tests/settings/SettingsWindowFixture.h"
#include "tests/support/TempFolder.h"
#include "skin/controls/combos/SkComboBox.h"
#include "ui/dialogs/FileDialogs.h"
#include "ui/dialogs/MessageDialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks that a settings file brings back what a window held when it was saved. RoundTrip sets a
// window's controls to one of three points, keeps its Settings(), saves through the real command
// and file dialog, then opens the file in a second window and compares control by control. The
// fixture answers message boxes with yes and notes their text in boxes, so a test clears boxes
// before the step it watches. Further tests cover a name typed without extension, a file cut off
// after its record type and a write that fails.
enum class TValuePoint { Minimum, Maximum, Middle };

// The name labels a failure's trace and, through PathFor, becomes the file's base name, so the
// names must differ and be valid in a path; Middle falls to the default branch.
const char* PointName(TValuePoint point) {
    switch (point) {
        case TValuePoint::Minimum: return "minimum";
        case TValuePoint::Maximum: return "maximum";
        default: return "middle";
    }
}

constexpr TValuePoint kPoints[] = {TValuePoint::Minimum, TValuePoint::Maximum, TValuePoint::Middle};

// The number at the point of [min, max], on the edit's decimal grid.
double NumberAt(TValuePoint point, double min, double max, int decimals) {
    if (point == TValuePoint::Minimum) return min;
    if (point == TValuePoint::Maximum) return max;
    // Rounding to the decimals keeps the middle on a value the edit can show: 36 to 999 without
    // decimals has the middle 517.5, which becomes 518. Off the grid, the edit's text and the
    // expected number could differ.
    const double grid = std::pow(10.0, decimals);
    return std::round((min + max) / 2 * grid) / grid;
}

// A switch at the point: all off, all on, or every other one on.
bool SwitchAt(TValuePoint point, std::size_t index) {
    if (point == TValuePoint::Minimum) return false;
    if (point == TValuePoint::Maximum) return true;
    return index % 2 == 0;
}

// The window's controls set to the point: switches first, since they may
// set their groups' values, then every number.
template <class Window>
void SetEveryField(Window& window, const std::vector<std::string>& controls, TValuePoint point,
                   const std::function<TMinMax(const TSkDecimalSpinEdit&)>& rangeOf) {
    // Counts the check boxes found, not the names walked, so the on and off pattern alternates
    // over real boxes however the names are mixed.
    std::size_t index = 0;
    for (const std::string& control : controls)
        if (TCheckBox* box = window.CheckBox(control.c_str())) box->SetChecked(SwitchAt(point, index++));
    // A window type without a ComboBox method drops this block at compile time; a plain if would
    // fail to compile for it.
    if constexpr (requires { window.ComboBox(""); }) {
        // Output keys: the first, the last, or the middle one.
        for (const std::string& control : controls)
            if (TSkComboBox* keys = window.ComboBox(control.c_str()))
                keys->SetItemIndex(point == TValuePoint::Minimum ? 0 : point == TValuePoint::Maximum ? keys->Items().Count() - 1 : 1);
    }
    for (const std::string& control : controls) {
        TSkDecimalSpinEdit* edit = window.SpinEdit(control.c_str());
        if (!edit) continue;
        const TMinMax range = rangeOf(*edit);
        // Without a usable range there is no point to compute. ASSERT_ returns from the function
        // it stands in, which is why this one returns void.
        ASSERT_TRUE(range.Ok) << control;
        edit->SetValue(NumberAt(point, range.Min, range.Max, edit->DecimalPlaces()));
        // Reads the value back before anything is saved: an edit that limited or rounded it would
        // otherwise carry a different point through the whole round trip unnoticed.
        ASSERT_NEAR(edit->Value(), NumberAt(point, range.Min, range.Max, edit->DecimalPlaces()), 1e-9) << control;
    }
}

// Switches and key choices are compared as numbers like the rest. A control missing from the
// reopened values ends the comparison, while a differing value is reported and the loop goes on to
// the next control.
void ExpectSameFields(const TSettingsValues& saved, const TSettingsValues& reopened, const std::vector<std::string>& controls) {
    for (const std::string& control : controls) {
        ASSERT_TRUE(reopened.count(control)) << control;
        EXPECT_NEAR(reopened.at(control), saved.at(control), 1e-9) << control;
    }
}

TMinMax HintRange(const TSkDecimalSpinEdit& edit) { return ParseMinMaxHint(edit.Hint()); }

TMinMax OwnLimits(const TSkDecimalSpinEdit& edit) {
    TMinMax range;
    // Equal limits count as no range, so an edit left with both at the same number fails the check
    // in SetEveryField instead of being tested at one value.
    range.Min = edit.MinValue, range.Max = edit.MaxValue, range.Ok = edit.MinValue < edit.MaxValue;
    return range;
}

class SettingsRoundTripTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    SettingsRoundTripTest() {
        // The handler is application-wide and holds this object, so the destructor has to take it
        // away again. Yes is the answer throughout, which lets a command that asks first go on.
        Application->SetMessageBoxFunction([this](const std::string& text, const std::string&, unsigned) {
            boxes.push_back(text);
            return IDYES;
        });
    }
    ~SettingsRoundTripTest() override { Application->SetMessageBoxFunction(nullptr); }

    // The command's file dialog answered with the path typed in.
    template <class Command>
    void Through(TForm& window, const std::string& path, Command command) {
        // Set up before the command runs, because a modal dialog holds the command until it is
        // answered: the path is typed, then Enter pressed.
        ModalAnswer dialog(&window, {platform::VK_RETURN}, [path] { platform::testing::TypeText(path.c_str()); });
        command();
        RunMessages();
        EXPECT_FALSE(dialog.caption.empty()) << "no file dialog came";
    }
    std::string PathFor(TValuePoint point) const { return (folder.Path() / (std::string(PointName(point)) + ".cfg")).string(); }

    // Makes a window, sets it to each point, saves it, opens the file in a
    // new window and compares every field.
    template <class Window>
    void RoundTrip(const std::vector<std::string>& controls, const std::function<TMinMax(const TSkDecimalSpinEdit&)>& rangeOf,
                   const std::function<void(Window&, const std::string&)>& save,
                   const std::function<void(Window&, const std::string&)>& open) {
        // Both ends are needed: a number or switch the open command skipped would keep its start
        // value, and that cannot equal both the minimum and the maximum.
        for (const TValuePoint point : kPoints) {
            SCOPED_TRACE(PointName(point));
            boxes.clear();
            auto saving = std::make_unique<Window>(nullptr);
            saving->Show();
            RunMessages();
            SetEveryField(*saving, controls, point, rangeOf);
            // Taken from the window, not read from the file, so the comparison spans writing and
            // reading together.
            const TSettingsValues saved = saving->Settings();
            save(*saving, PathFor(point));
            ASSERT_TRUE(std::filesystem::exists(PathFor(point)));
            saving.reset();

            auto reopened = std::make_unique<Window>(nullptr);
            reopened->Show();
            RunMessages();
            open(*reopened, PathFor(point));
            // The text after << is evaluated on failure alone, so front() is not reached while
            // boxes is empty. A box here would be a complaint about the file, such as the warning
            // that values are missing.
            EXPECT_TRUE(boxes.empty()) << boxes.front();
            ExpectSameFields(saved, reopened->Settings(), controls);
            reopened.reset();
            RunMessages();
        }
    }

    SkippedPanelPauses panelPauses;
    TempFolder folder;
    std::vector<std::string> boxes;
};

// Works for any table whose entries have a Control name, and keeps the table's order, which fixes
// which switches are on at the middle point.
template <class Keys>
std::vector<std::string> ControlsOf(const Keys& keys) {
    std::vector<std::string> controls;
    for (const auto& key : keys) controls.push_back(key.Control);
    return controls;
}

TEST_F(SettingsRoundTripTest, TheSingleStageWindow) {
    RoundTrip<TForm14>(
        ControlsOf(EasyFileKeys()), HintRange,
        [this](TForm14& window, const std::string& path) { Through(window, path, [&window] { window.N19Click(nullptr); }); },
        [this](TForm14& window, const std::string& path) { Through(window, path, [&window] { window.N17Click(nullptr); }); });
}

TEST_F(SettingsRoundTripTest, TheFirstStageWindow) {
    RoundTrip<TForm18>(
        ControlsOf(FirstStageFileKeys()), HintRange,
        [this](TForm18& window, const std::string& path) { Through(window, path, [&window] { window.N8Click(nullptr); }); },
        [this](TForm18& window, const std::string& path) { Through(window, path, [&window] { window.N3Click(nullptr); }); });
}

TEST_F(SettingsRoundTripTest, TheSecondStageWindow) {
    RoundTrip<TForm6>(
        ControlsOf(SecondStageFileKeys()), HintRange,
        [this](TForm6& window, const std::string& path) { Through(window, path, [&window] { window.N8Click(nullptr); }); },
        [this](TForm6& window, const std::string& path) { Through(window, path, [&window] { window.N3Click(nullptr); }); });
}

TEST_F(SettingsRoundTripTest, TheDipWindow) {
    std::vector<std::string> controls;
    // A key whose Read is unset is left out: its control is neither set nor compared.
    for (const TDipFileKey& key : DipFileKeys())
        if (key.Read) controls.push_back(key.Control);
    RoundTrip<TForm12>(
        controls, OwnLimits,
        [this](TForm12& window, const std::string& path) { Through(window, path, [&window] { window.N2Click(nullptr); }); },
        [this](TForm12& window, const std::string& path) { Through(window, path, [&window] { window.N3Click(nullptr); }); });
}

// A name typed without extension is saved as a settings file, so the
// window's own open dialog (which lists "*.cfg") shows it.
TEST_F(SettingsRoundTripTest, EverySaveDialogCompletesATypedNameWithCfg) {
    const std::string typed = (folder.Path() / "typed").string();
    const std::filesystem::path saved = folder.Path() / "typed.cfg";
    const struct {
        const char* window;
        std::function<void()> save;
    } cases[] = {
        {"single stage", [&] { TForm14 w(nullptr); w.Show(); RunMessages(); Through(w, typed, [&w] { w.N19Click(nullptr); }); }},
        {"first stage", [&] { TForm18 w(nullptr); w.Show(); RunMessages(); Through(w, typed, [&w] { w.N8Click(nullptr); }); }},
        {"second stage", [&] { TForm6 w(nullptr); w.Show(); RunMessages(); Through(w, typed, [&w] { w.N8Click(nullptr); }); }},
        {"DIP", [&] { TForm12 w(nullptr); w.Show(); RunMessages(); Through(w, typed, [&w] { w.N2Click(nullptr); }); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // Clears what the previous window saved; a leftover typed.cfg would pass the check even if
        // this window saved nothing.
        std::filesystem::remove(saved);
        c.save();
        RunMessages();
        EXPECT_TRUE(std::filesystem::exists(saved));
        EXPECT_FALSE(std::filesystem::exists(typed)) << "saved without its extension";
        std::filesystem::remove(typed);
    }
}

}  // namespace

namespace {

// A file lacking every value opens with a warning whose last line says what
// to check the values before: a controller write only where the window can
// write to a controller.
TEST_F(SettingsRoundTripTest, AnOpenedFilesWarningEndsWithWhatTheWindowDoesNext) {
    const std::string path = (folder.Path() / "bare.cfg").string();
    const std::string toController = "Проверьте эти параметры перед записью в контроллер.";
    const std::string toFile = "Проверьте эти параметры перед сохранением файла.";
    // Each file carries the record type that belongs to its window, so the warning is about
    // missing values and not about a wrong file.
    const struct {
        const char* window;
        int recordType;
        std::string lastLine;
        std::function<void()> open;
    } cases[] = {
        {"single stage", 13, toController, [&] { TForm14 w(nullptr); w.Show(); RunMessages(); Through(w, path, [&w] { w.N17Click(nullptr); }); }},
        {"DIP", 12, toController, [&] { TForm12 w(nullptr); w.Show(); RunMessages(); Through(w, path, [&w] { w.N3Click(nullptr); }); }},
        {"first stage", 14, toFile, [&] { TForm18 w(nullptr); w.Show(); RunMessages(); Through(w, path, [&w] { w.N3Click(nullptr); }); }},
        {"second stage", 11, toFile, [&] { TForm6 w(nullptr); w.Show(); RunMessages(); Through(w, path, [&w] { w.N3Click(nullptr); }); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // Cut off after its type: every value is missing and the file says so.
        folder.Write("bare.cfg", "[RecordType]\r\nRecordType=" + std::to_string(c.recordType));
        boxes.clear();
        c.open();
        RunMessages();
        ASSERT_EQ(boxes.size(), 1u);
        // The box separates lines with a carriage return, so the last line starts one past the
        // last of them. With none at all, npos plus 1 wraps to 0 and the whole text is compared.
        EXPECT_EQ(boxes[0].substr(boxes[0].rfind('\r') + 1), c.lastLine) << boxes[0];
    }
}

}  // namespace

namespace {

// A write that fails is told alike in every window, and its values stay.
TEST_F(SettingsRoundTripTest, EveryWindowTellsAFileItCouldNotWrite) {
    const std::string path = (folder.Path() / "full.cfg").string();
    const struct {
        const char* window;
        std::function<void()> save;
    } cases[] = {
        {"single stage", [&] { TForm14 w(nullptr); w.Show(); RunMessages(); Through(w, path, [&w] { w.N19Click(nullptr); }); }},
        {"first stage", [&] { TForm18 w(nullptr); w.Show(); RunMessages(); Through(w, path, [&w] { w.N8Click(nullptr); }); }},
        {"second stage", [&] { TForm6 w(nullptr); w.Show(); RunMessages(); Through(w, path, [&w] { w.N8Click(nullptr); }); }},
        {"DIP", [&] { TForm12 w(nullptr); w.Show(); RunMessages(); Through(w, path, [&w] { w.N2Click(nullptr); }); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        boxes.clear();
        {
            // Lives just for the save and its pending messages, so the checks below run on a
            // normal disk again.
            FullDisk full;
            c.save();
            RunMessages();
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "Не удалось записать файл настроек\r" + path + "\rНастройки остались в окне.");
        // No partly written file may stay behind. It also keeps the next window from meeting an
        // existing file, which could bring a second box.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

}  // namespace
