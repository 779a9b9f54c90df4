// The windows around the GPS data: the KML command through the save
// dialog, the GPS error list, the event list's drawing, the period dialog
// and the stream-log load it leads to.

#include "platform/window/Placement.h"
#include "tests/support/FileBytes.h"
#include "tests/support/WindowDump.h"
#include "tests/viewer/MainWindowFixture.h"
#include "tests/viewer/SampleFlightLog.h"
#include "tests/viewer/StreamLogTestData.h"
#include "tools/loggen/SampleFlight.h"
#include "tools/loggen/SampleStreamFlight.h"
#include "ui/controls/Grids.h"
#include "viewer/analysis/EventRows.h"
#include "viewer/export/KmlTrack.h"
#include "viewer/forms/ErrorListForm.h"
#include "viewer/forms/PeriodForm.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// The directory comes from the build through VELZAR_SAMPLES_DIR. Tests compare what this file
// loads with MakeSampleStreamFlight(), so the file on disk and the generator must describe the
// same flight.
const std::filesystem::path kSampleStream = std::filesystem::path(VELZAR_SAMPLES_DIR) / "sample-stream.log";

// Value initialisation zeroes the record first, so the flags are the one field that can make a
// difference.
FlightRecord WithFlags(std::int32_t flags) {
    FlightRecord record{};
    record[FlightField::ErrorFlags] = flags;
    return record;
}

// Copied into a vector so that one comparison checks the text, the order and the number of lines
// together.
std::vector<std::string> MemoLines(TMemo& memo) {
    std::vector<std::string> lines;
    for (int i = 0; i < memo.Lines()->Count(); ++i) lines.push_back(memo.Lines()->Strings(i));
    return lines;
}

// The columns and rows of a control's client rectangle that hold text:
// pixels much darker than the cell's background.
struct InkBox {
    // Edges are inclusive and counted from the top left of the measured rectangle. No real offset
    // is negative, so -1 in `left` marks a box with no ink.
    int left = -1, right = -1, top = -1, bottom = -1;
    bool Empty() const { return left < 0; }
};

// Scans the window's pixels for the part of `rect`, given in the control's client coordinates, and
// returns the tightest box around the dark ones. A window without a surface gives an empty box,
// the same as a blank cell, so a caller expecting text has to assert that the box is not empty
// before it uses the edges.
InkBox InkIn(TForm& form, TControl& control, const TRect& rect) {
    platform::RECT window{};
    platform::GetWindowRect(form.Handle(), &window);
    const auto surface = platform::testing::WindowPixels(form.Handle());
    InkBox box;
    if (!surface) return box;
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x) {
            // The surface is indexed from the window's outer corner, not from the control, so each
            // point goes through screen coordinates and then has the window's position taken off.
            const TPoint at = control.ClientToScreen({x, y});
            const std::uint32_t pixel = surface->Get(at.X - window.left, at.Y - window.top) & 0xFFFFFF;
            // The sum of the three channels runs from 0 to 765, and up to 330 counts as ink: a
            // grey of 0x60 gives 288 and counts, one of 0x80 gives 384 and is passed over.
            const int brightness = int(pixel >> 16) + int((pixel >> 8) & 0xFF) + int(pixel & 0xFF);
            if (brightness > 3 * 110) continue;
            const int cx = x - rect.Left, cy = y - rect.Top;
            // The first dark pixel sets all four edges. Without this the minimum with -1 would
            // keep `left` at -1, and the box would stay empty however much ink followed.
            if (box.Empty()) box = {cx, cx, cy, cy};
            box.left = std::min(box.left, cx), box.right = std::max(box.right, cx);
            box.top = std::min(box.top, cy), box.bottom = std::max(box.bottom, cy);
        }
    return box;
}

// Adds the error list and the period dialog to the main window's fixture, with helpers that fill
// the record table directly or drive the modal dialogs.
class StreamWindows : public MainWindowFixture {
protected:
    StreamWindows() {
        // A shown series, so that fitting the axes asks nothing.
        WriteSettings("[Checked]\nchAltBaro=1\n");
        // Both forms have no owner, so the destructor has to delete them. They go into the global
        // pointers through which the tests and LoadStream reach them.
        Form3 = new TForm3(nullptr);
        Form7 = new TForm7(nullptr);
    }
    ~StreamWindows() override {
        delete Form3;
        delete Form7;
        // Cleared so that no dangling pointer is left for the base fixture's teardown, which runs
        // after this body, or for the next test.
        Form3 = nullptr;
        Form7 = nullptr;
    }
    // The records as a load would leave them: `stored` of them, then stale ones.
    void SetRecords(const std::vector<FlightRecord>& records, std::int32_t stored) {
        // Overwrites slots from 0 up and leaves those beyond `records` as they were. `records` may
        // be longer than `stored`; the surplus plays the stale slots.
        for (std::size_t i = 0; i < records.size(); ++i) Form1->FlightData.FlightRecords[i] = records[i];
        // RecordCount runs one ahead of the number of stored records: two stored records give 3,
        // and an empty table holds 1.
        Form1->FlightData.RecordCount = stored + 1;
    }
    // "Сохранить GPS трек" with the name typed into the save dialog.
    std::string SaveTrack(const std::string& name) {
        // Only a bare name is typed, so the dialog's starting folder is what sends the file to the
        // test's own folder.
        Form1->skSaveDialog1->InitialDir = folder.Path().string();
        // The answer has to be in place before the click, because the dialog is modal. Its caption
        // is returned so that a test can check that a dialog did come up.
        ModalAnswer answer(Form1, {platform::VK_RETURN}, [name] { platform::testing::TypeText(name.c_str()); });
        Form1->N18->Click();
        RunMessages();
        return answer.caption;
    }
    // The stream reader on the file, with the period dialog answered by `answer`.
    void LoadStream(const std::filesystem::path& file, std::function<void()> answer) {
        // The form's own FormShow runs first, so the answer finds the dialog as it is normally
        // prepared and its values are not overwritten. The handler stays on Form7 after the call:
        // showing the form again before the next LoadStream would run the same answer, along with
        // whatever it captured by reference.
        Form7->OnShow = [answer](TObject* sender) {
            Form7->FormShow(sender);
            answer();
        };
        Form1->skOpenDialog1->InitialDir = file.parent_path().string();
        const std::string name = file.filename().string();
        // This answers only the file dialog. The period dialog that follows is answered by the
        // OnShow handler set above.
        ModalAnswer open(Form1, {platform::VK_RETURN}, [name] { platform::testing::TypeText(name.c_str()); });
        Form1->N2Click(Form1);
        RunMessages();
    }
};

}  // namespace

TEST(GpsErrorLines, ALineWhereTheFlagsComeAndOneWhereTheyGo) {
    // Slot numbers are hundredths of a second, so slot 1 reads "0 : 01". Slot 2 carries the same
    // flag as slot 1 and adds no line; slot 3 is the first clear one and gives the recovery.
    const std::vector<FlightRecord> records = {WithFlags(0), WithFlags(4), WithFlags(4), WithFlags(0)};
    EXPECT_EQ(TForm3::GpsErrorLines(records),
              (std::vector<std::string>{"0 : 01  -  Отсутствие данных от GPS!", "0 : 03  -  Востановлена связь с GPS !"}));

    std::vector<FlightRecord> longer(260, WithFlags(0));
    // A flag in the very first record must open a line although there is no earlier record to
    // differ from.
    longer[0] = WithFlags(1);
    longer[250] = WithFlags(-1);  // every flag, the sign bit included
    // Flags going from -1 to 8 are still an error, so slot 251 adds nothing and the recovery is
    // listed at slot 252, as "2 : 52".
    longer[251] = WithFlags(8);
    EXPECT_EQ(TForm3::GpsErrorLines(longer),
              (std::vector<std::string>{"0 : 00  -  Отсутствие данных от GPS!", "0 : 01  -  Востановлена связь с GPS !",
                                        "2 : 50  -  Отсутствие данных от GPS!", "2 : 52  -  Востановлена связь с GPS !"}));
    EXPECT_TRUE(TForm3::GpsErrorLines({}).empty());
}

TEST_F(StreamWindows, ErrorListWalksOnlyTheStoredRecordsAndAppendsEachListing) {
    // Two records stored; the third slot is left from a longer load.
    SetRecords({WithFlags(0), WithFlags(0), WithFlags(1)}, 2);
    EXPECT_EQ(Form3->skComboBox1->Text(), "Все ошибки");
    EXPECT_EQ(Form3->skComboBox1->Items().Count(), 13);
    Form3->Show();
    RunMessages();
    ClickOn(Form3->Button2);
    EXPECT_EQ(Form3->skMemo1->Lines()->Count(), 0);

    // Now the flagged record lies inside the stored range. The memo is not cleared between the two
    // clicks, so the same pair of lines must appear twice.
    SetRecords({WithFlags(0), WithFlags(2), WithFlags(0)}, 3);
    ClickOn(Form3->Button2);
    ClickOn(Form3->Button2);
    EXPECT_EQ(MemoLines(*Form3->skMemo1),
              (std::vector<std::string>{"0 : 01  -  Отсутствие данных от GPS!", "0 : 02  -  Востановлена связь с GPS !",
                                        "0 : 01  -  Отсутствие данных от GPS!", "0 : 02  -  Востановлена связь с GPS !"}));
    ClickOn(Form3->Button1);
    EXPECT_FALSE(Form3->Visible());
}

TEST_F(StreamWindows, ErrorListOfTheGeneratedStreamLog) {
    Show();
    LoadStream(kSampleStream, [] { Form7->Button1->Click(); });
    const SampleStreamFlight flight = MakeSampleStreamFlight();
    std::vector<std::string> expected;
    // Rebuilds the list's time from a slot: 1200 gives "12 : 00" and 1205 gives "12 : 05", the
    // hundredths padded to two digits.
    auto time = [](std::int32_t slot) { return std::to_string(slot / 100) + " : " + (slot % 100 < 10 ? "0" : "") + std::to_string(slot % 100); };
    for (const StreamErrorSpan& span : flight.Errors) {
        expected.push_back(time(span.First) + "  -  Отсутствие данных от GPS!");
        // `Last` is the final record still in error, so the recovery belongs to the slot after it.
        expected.push_back(time(span.Last + 1) + "  -  Востановлена связь с GPS !");
    }
    // Checks one line against literal text, so a mistake in the lambda above cannot go unnoticed.
    ASSERT_EQ(expected.front(), "12 : 00  -  Отсутствие данных от GPS!");
    Form3->Show();
    RunMessages();
    ClickOn(Form3->Button2);
    EXPECT_EQ(MemoLines(*Form3->skMemo1), expected);
    DumpWindowForAPerson(Form3->Handle(), "form3-shot.png");
}

TEST_F(StreamWindows, SavedTrackThroughTheSaveDialog) {
    SetRecords({WithFlags(0), WithFlags(0), WithFlags(0)}, 2);
    // Coordinates are held in 1e-5 degree: 5512345 is written as 55.12345. The track puts
    // longitude before latitude.
    Form1->FlightData.FlightRecords[0][FlightField::Latitude] = 5512345;
    Form1->FlightData.FlightRecords[0][FlightField::Longitude] = 3712345;
    // A fix in the slot past the stored records must not be exported.
    Form1->FlightData.FlightRecords[2][FlightField::Latitude] = 1000000;
    Form1->FlightData.FlightRecords[2][FlightField::Longitude] = 1000000;
    Show();
    EXPECT_FALSE(SaveTrack("flight").empty());
    // The name was typed without an extension, and the file must still come out as .kml.
    const std::string text = ReadFileBytes(folder.Path() / "flight.kml");
    EXPECT_EQ(text, KmlTrackText(Form1->FlightData.StoredRecords()));
    EXPECT_NE(text.find("         37.12345,55.12345,2\r\n"), std::string::npos);
    // 10.00000 is how the stale slot's 1000000 would be written, so finding it would mean the
    // export ran past the stored records.
    EXPECT_EQ(text.find("10.00000"), std::string::npos);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(StreamWindows, APagedLogSavesTheTracksFixedLinesWithNoPoint) {
    Show();
    OpenLog(kSampleLog);
    ASSERT_GT(Form1->FlightData.RecordCount, 100);
    // Drops whatever opening the log reported, so that the last check speaks only of the save.
    boxes.clear();
    EXPECT_FALSE(SaveTrack("paged").empty());
    const std::string text = ReadFileBytes(folder.Path() / "paged.kml");
    // A paged log has records but leaves their coordinates at zero, so the track must equal the
    // one made from no records at all.
    EXPECT_EQ(text, KmlTrackText({}));
    EXPECT_NE(text.find("        <coordinates>\r\n        </coordinates>\r\n"), std::string::npos);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(StreamWindows, ATrackThatCannotBeSavedSaysSoAndLeavesNoFile) {
    // Something of the name the file is first written under is in the way.
    std::filesystem::create_directory(folder.Path() / "taken.kml.part");
    SetRecords({WithFlags(0)}, 1);
    Form1->FlightData.FlightRecords[0][FlightField::Latitude] = 5512345;
    Form1->FlightData.FlightRecords[0][FlightField::Longitude] = 3712345;
    Show();
    SaveTrack("taken.kml");
    ASSERT_EQ(boxes.size(), 1u);
    // rfind from position 0 tests the beginning of the message only; the reason after the colon is
    // left open.
    EXPECT_EQ(boxes[0].rfind("Не удалось сохранить GPS трек в файл " + (folder.Path() / "taken.kml").string() + ": ", 0),
              0u)
        << boxes[0];
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "taken.kml"));
    // Giving up on the save must not remove what was in the way.
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "taken.kml.part"));
}

TEST_F(StreamWindows, EventListDrawsDescriptionsFromTheLeftAndTheRestCentred) {
    Show();
    OpenLog(kSampleLog);
    const SampleFlight flight = MakeSampleFlight();
    TStringGrid& grid = *Form8->StringGrid1;
    // Events start at row 2 and one empty row closes the grid, so five events would make 8 rows,
    // with the events in rows 2 to 6.
    ASSERT_EQ(grid.RowCount(), 2 + static_cast<int>(flight.Events.size()) + 1);
    EXPECT_EQ(grid.Cells(1, 2), EventRowTimeText(flight.Events[0].LogTime));
    Form8->Show();
    RunMessages();
    const auto ink = [&grid](int col, int row) {
        TRect cell = grid.CellRect(col, row);
        return std::pair{InkIn(*Form8, grid, cell), cell};
    };
    for (int row : {0, 2}) {
        for (int col : {0, 1}) {
            auto [box, cell] = ink(col, row);
            ASSERT_FALSE(box.Empty()) << col << "," << row;
            // Centred in the cell narrowed by 2 pixels on the right.
            const int leftGap = box.left, rightGap = (cell.Right - cell.Left - 2) - 1 - box.right;
            EXPECT_LE(std::abs(leftGap - rightGap), 2) << col << "," << row;
            // Measures the ink, not the line of text: in a cell 20 pixels high, ink from 5 to 14
            // leaves 5 above and 20 - 1 - 14 = 5 below. The tolerance allows for letters that do
            // not fill the line's height.
            const int topGap = box.top, bottomGap = (cell.Bottom - cell.Top) - 1 - box.bottom;
            EXPECT_LE(std::abs(topGap - bottomGap), 3) << col << "," << row;
        }
    }
    auto [header, headerCell] = ink(2, 0);
    auto [description, descriptionCell] = ink(2, 2);
    ASSERT_FALSE(header.Empty());
    ASSERT_FALSE(description.Empty());
    EXPECT_GT(header.left, 100);     // "Описание события" centred in 445 pixels
    EXPECT_LE(description.left, 3);  // the description at the cell's left
    EXPECT_TRUE(ink(2, grid.RowCount() - 1).first.Empty()) << "the last row stays empty";
    DumpWindowForAPerson(Form8->Handle(), "form8-shot.png");
}

TEST_F(StreamWindows, PeriodKeysChooseThePeriodAndOnlyNumbersPass) {
    struct Case {
        char32_t key;
        char32_t passed;
    };
    const Case cases[] = {{'0', '0'}, {'9', '9'}, {',', ','}, {8, 8}, {'a', 0}, {'.', 0}, {'-', 0}, {' ', 0},
                          {U'ж', 0}, {'\t', 0}};
    for (const Case& c : cases) {
        // Put back for each key, so that every case, refused keys included, has to switch the
        // choice by itself.
        Form7->skRadioButton1->SetChecked(true);
        char32_t key = c.key;
        // The handler takes the key by reference and sets it to 0 to swallow it. Key 8 is
        // backspace, which has to pass for the text to be edited.
        Form7->Edit1KeyPress(Form7->Edit2, key);
        EXPECT_EQ(key, c.passed) << static_cast<std::uint32_t>(c.key);
        EXPECT_TRUE(Form7->skRadioButton2->Checked()) << static_cast<std::uint32_t>(c.key);
        EXPECT_FALSE(Form7->skRadioButton1->Checked());
    }
}

TEST_F(StreamWindows, TypingALetterLeavesTheTextButSwitchesTheChoice) {
    Show();
    Form7->Show();
    RunMessages();
    EXPECT_TRUE(Form7->skRadioButton1->Checked());
    EXPECT_EQ(Form7->Edit1->Text(), "0");
    EXPECT_EQ(Form7->Edit2->Text(), "60");
    ClickOn(Form7->Edit1);
    platform::testing::TypeText("x");
    RunMessages();
    EXPECT_EQ(Form7->Edit1->Text(), "0");
    EXPECT_TRUE(Form7->skRadioButton2->Checked());
    EXPECT_FALSE(Form7->skRadioButton1->Checked());
    platform::testing::TypeText("5,5");
    RunMessages();
    // Searches instead of comparing, since the "0" already there may stand before or after the
    // typed text, depending on where the click put the caret.
    EXPECT_NE(Form7->Edit1->Text().find("5,5"), std::string::npos) << Form7->Edit1->Text();
}

TEST_F(StreamWindows, EnterClosesThePeriodDialogWithoutLoading) {
    Show();
    const std::uint64_t before = Form1->FlightData.StoredRecords().size();
    LoadStream(kSampleStream, [] {
        char32_t enter = 13;
        // Enter, code 13, closes the dialog from within the key handler, without Button1 being
        // pressed.
        Form7->Edit1KeyPress(Form7->Edit1, enter);
    });
    EXPECT_FALSE(Form7->Visible());
    EXPECT_FALSE(Form1->ReloadSameStream);
    EXPECT_EQ(Form1->FlightData.StoredRecords().size(), before);
}

TEST_F(StreamWindows, ChosenPeriodLimitsTheLoadedRange) {
    Show();
    std::string label;
    LoadStream(kSampleStream, [&label] {
        label = Form7->Label1->Caption();
        Form7->skRadioButton2->SetChecked(true);
        Form7->Edit1->SetText("10");
        Form7->Edit2->SetText("20");
        Form7->Button1->Click();
    });
    EXPECT_EQ(label, "Файл: sample-stream.log");
    EXPECT_FALSE(Form1->ReloadSameStream) << "the load takes the flag";
    // At 100 records a second the end of 20 s stops the load at 2000 records. Those before the
    // start are stored too, but only the 1000 from 10 s on reach the chart.
    EXPECT_EQ(Form1->FlightData.StoredRecords().size(), 2000u);
    EXPECT_EQ(Series(kBaroAltitudeSeries).Count(), 1000);
    EXPECT_EQ(Series(kAcceleration100gSeries).Count(), 0);
    const std::vector<std::string> lines = LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Total time:2000"), lines.end());
    EXPECT_TRUE(boxes.empty());

    // Half seconds with a comma; an end of 0 reads to the end of the file.
    const SampleStreamFlight flight = MakeSampleStreamFlight();
    LoadStream(kSampleStream, [] {
        Form7->skRadioButton2->SetChecked(true);
        Form7->Edit1->SetText("25,5");
        Form7->Edit2->SetText("0");
        Form7->Button1->Click();
    });
    // 25,5 s is record 2550, and everything from there to the end is drawn.
    EXPECT_EQ(Series(kBaroAltitudeSeries).Count(), flight.Records - 2550);
}

TEST_F(StreamWindows, AWrongPeriodIsRefusedAndLoadsNothing) {
    Show();
    // In turn: an end before the start, an empty start, a comma without digits, and an end far
    // past the file's length.
    const char* const periods[][2] = {{"20", "10"}, {"", "10"}, {",", "10"}, {"5", "99999"}};
    for (const auto& period : periods) {
        boxes.clear();
        LoadStream(kSampleStream, [&period] {
            Form7->skRadioButton2->SetChecked(true);
            Form7->Edit1->SetText(period[0]);
            Form7->Edit2->SetText(period[1]);
            Form7->Button1->Click();
        });
        ASSERT_EQ(boxes.size(), 1u) << period[0] << "-" << period[1];
        EXPECT_EQ(boxes[0].rfind("Период загрузки задан неверно", 0), 0u) << boxes[0];
        EXPECT_EQ(Series(kBaroAltitudeSeries).Count(), 0);
    }
}

TEST_F(StreamWindows, WholeStreamLoadWritesItsTextLogAndChart) {
    Show();
    // The event rows of a flight log before: the stream keeps the first as it is and drops the rest.
    EXPECT_EQ(OpenLog(kSampleLog), "Открыть");
    TStringGrid& events = *Form8->StringGrid1;
    ASSERT_GT(events.RowCount(), 3);
    std::vector<std::string> firstRow;
    // Taken before the stream is loaded, as that load cuts the grid down to two rows.
    for (int col = 0; col < events.ColCount(); ++col) firstRow.push_back(events.Cells(col, 1));
    LoadStream(kSampleStream, [] { Form7->Button1->Click(); });
    const SampleStreamFlight flight = MakeSampleStreamFlight();
    EXPECT_EQ(Form1->Caption(), "ВЕЛЗАР  ( Файл: " + (kSampleStream.parent_path() / "sample-stream.log").string() + " )");
    EXPECT_FALSE(Form1->Panel1->Visible());
    EXPECT_EQ(Series(kBaroAltitudeSeries).Count(), flight.Records);
    EXPECT_TRUE(Series(kBaroAltitudeSeries).Active());
    EXPECT_EQ(Series(kZeroLineSeries).Count(), 2);
    EXPECT_EQ(events.RowCount(), 2);
    for (int col = 0; col < events.ColCount(); ++col) EXPECT_EQ(events.Cells(col, 1), firstRow[col]) << col;

    const std::vector<std::string> lines = LogLines();
    ASSERT_GT(lines.size(), 20u);
    EXPECT_EQ(lines[0], std::to_string(flight.Log.Bytes().size()));
    EXPECT_EQ(lines[1].rfind("Acc:", 0), 0u);
    // The lines after the total are checked by their distance from it, so the number of lines
    // before it does not matter.
    auto at = std::find(lines.begin(), lines.end(), "Total time:" + std::to_string(flight.Records));
    ASSERT_NE(at, lines.end());
    // Guards the indexing below, which goes as far as at[19].
    ASSERT_GE(lines.end() - at, 20);
    EXPECT_EQ(at[1], "Ошибок GPS: 100");
    EXPECT_EQ(at[2], "Ошибок датчика давления: 1");
    EXPECT_EQ(at[14], "Ошибок обмены данными в пультом: 0");
    EXPECT_EQ(at[15], "       ");
    // The sum of the separate counts: 100 for the GPS and 1 for the pressure sensor.
    EXPECT_EQ(at[16], "Ошибок всего: 101");
    EXPECT_EQ(at[17].rfind("Время загрузки в мС: ", 0), 0u);
    EXPECT_EQ(at[18].rfind("Максимальная скорость:", 0), 0u);
    EXPECT_EQ(at[18].substr(at[18].size() - 3), "m/c");
    EXPECT_EQ(at[19].rfind("Высота:", 0), 0u);
}

TEST_F(StreamWindows, DamagedStreamLogIsLoadedUpToItsLastWholePacket) {
    const SampleStreamFlight flight = MakeSampleStreamFlight();
    const std::string& bytes = flight.Log.Bytes();
    // Ten bytes short, the log ends inside its last packet, so exactly one record is lost.
    const std::string cut = folder.Write("cut.log", bytes.substr(0, bytes.size() - 10));
    Show();
    LoadStream(cut, [] { Form7->Button1->Click(); });
    EXPECT_EQ(Series(kBaroAltitudeSeries).Count(), flight.Records - 1);
    const std::vector<std::string> lines = LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Файл лога обрывается внутри пакета: загружено записей " + std::to_string(flight.Records - 1) +
                            ", неполный последний пакет пропущен"),
              lines.end());

    const std::string empty = folder.Write("empty.log", "");
    LoadStream(empty, [] { Form7->Button1->Click(); });
    // `boxes` is not cleared between the two loads, so a single box also shows that the cut log
    // was reported in the text log alone.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Файл лога пуст: " + empty);
    EXPECT_EQ(Series(kBaroAltitudeSeries).Count(), flight.Records - 1) << "the flight on show stays";
}

// "Прирост:" may hold any integer settings.ini gives it: the step limit it
// makes, ten times it in 0.1 m, is taken without running past 32 bits.
TEST_F(StreamWindows, TheAltitudeStepFromTheDialogHoldsAtItsLargestValue) {
    StreamLogBuilder log;
    for (std::int16_t altitude : {0, 500, 1000}) {
        SensorPacketRaw sensor;
        sensor.BaroAltitude = altitude;  // 0.1 m
        log.AddSensorPacket(sensor);
    }
    const std::string file = folder.Write("steps.log", log.Bytes());
    const struct {
        int step;  // m
        // Barometric altitude in metres. The log climbs 50 m per record; a step of 3 m lets each
        // point rise only 3 above the one before, giving 0, 3, 6. With the largest step nothing is
        // held back.
        std::vector<double> points;
    } rows[] = {
        {3, {0, 3, 6}},
        {std::numeric_limits<int>::max(), {0, 50, 100}},
    };
    Show();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.step);
        Form2->CheckBox1->SetChecked(false);
        Form2->SpinEdit1->SetValue(row.step);
        // Makes sure the control did not clamp the value, or the row would not exercise the
        // largest step.
        ASSERT_EQ(Form2->SpinEdit1->Value(), row.step);
        LoadStream(file, [] { Form7->Button1->Click(); });
        std::vector<double> points;
        for (int i = 0; i < Series(kBaroAltitudeSeries).Count(); ++i) points.push_back(Series(kBaroAltitudeSeries).YValueAt(i));
        EXPECT_EQ(points, row.points);
    }
}
