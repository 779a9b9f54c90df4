// The main window's pictures and printing: "Только график" and "Окно
// полностью" save what the chart and the window's client area draw (floating panels
// included, nothing read off the screen) as PNG or JPEG by the file's name,
// and "Печать" prints the chart on white and puts its colour back, also when
// the printer refuses the job.
#include "tests/support/ColorPixels.h"
#include "tests/support/PdfPages.h"
#include "tests/support/KeptFiles.h"
#include "tests/support/PrivatePrintServer.h"
#include "tests/ui/PrinterFixtures.h"
#include "tests/viewer/MainWindowFixture.h"
#include "tests/viewer/SampleFlightLog.h"
#include "tests/viewer/SkinnedProgramFixture.h"

#include "png/PngPicture.h"
#include "ui/graphics/JpegImage.h"
#include "viewer/mainform/PictureFileChoice.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

// Some series must be shown: with none, opening a log stops on a modal
// "Не выбран не один график!!!" that no key answers.
constexpr const char* kShownSeries =
    "[Checked]\nchAltBaro=1\nchAccZ=1\nchAccSpeed=1\n[CustomAxisAlt]\ncaAlt=0\ncaAccr=1\ncaSpeed=2\n";

// 0x00RRGGBB pixels, rows from the top.
struct Pixels {
    // rgb holds width * height values, row after row, and At does no range check. With width 100,
    // At(5, 2) reads index 2 * 100 + 5 = 205.
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t At(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

// Changes the caller's bitmap: it is switched to 32 bits a pixel first, because the loop reads a
// row as 32-bit values and would misread a narrower format.
Pixels FromBitmap(TBitmap& bitmap) {
    bitmap.SetPixelFormat(TPixelFormat::pf32bit);
    Pixels p{bitmap.Width(), bitmap.Height(), {}};
    for (int y = 0; y < p.height; ++y) {
        // The row's address is asked for again on each pass, so nothing is assumed about how the
        // rows follow one another in memory.
        auto* row = static_cast<std::uint32_t*>(bitmap.ScanLine(y));
        // The top byte is dropped: it is no part of the colour, and left in it could make equal
        // colours compare as different.
        for (int x = 0; x < p.width; ++x) p.rgb.push_back(row[x] & 0xFFFFFF);
    }
    return p;
}

// What the window shows: its own drawing, as the display holds it.
Pixels OnDisplay(TWinControl* window) {
    // The result is masked to the same 24 bits as in FromBitmap, so a saved picture and the
    // display can be compared value by value.
    auto surface = platform::testing::WindowPixels(window->Handle());
    Pixels p{surface->Width(), surface->Height(), {}};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.rgb.push_back(surface->Get(x, y) & 0xFFFFFF);
    return p;
}

// The part of a window's pixels its client area covers.
Pixels ClientPart(const Pixels& window, TWinControl* control) {
    // The client origin is in screen coordinates, and Left and Top are too for a top-level form,
    // so the difference is the frame at the left and the title bar and menu above. A form at Left
    // 100 whose client starts at screen X 104 gives dx = 4. A child control would not do here, as
    // its Left and Top count from its parent.
    const TPoint client = control->ClientOrigin();
    const int dx = client.X - control->Left(), dy = client.Y - control->Top();
    Pixels p{control->ClientWidth(), control->ClientHeight(), {}};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.rgb.push_back(window.At(dx + x, dy + y));
    return p;
}

// The caller picks the format by the graphic it passes, so a file of another format is not quietly
// accepted as the expected one. Drawing it into a bitmap gives PNG and JPEG the same pixel layout.
Pixels ReadPicture(TGraphic& graphic, const std::string& file) {
    graphic.LoadFromFile(file);
    TBitmap bitmap;
    bitmap.Assign(&graphic);
    return FromBitmap(bitmap);
}

// Gives back four bytes whatever happens: the buffer starts as zeros, so a missing or shorter file
// yields zeros that match neither signature instead of failing here.
std::string Signature(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char bytes[4] = {};
    in.read(bytes, 4);
    return std::string(bytes, 4);
}
const std::string kPngSignature("\x89PNG", 4);
// Three bytes, since the fourth byte of a JPEG depends on which segment comes first. Callers cut
// Signature's result to three before comparing.
const std::string kJpegStart("\xFF\xD8\xFF", 3);

// The mean difference per channel, 0..255.
double MeanDifference(const Pixels& a, const Pixels& b) {
    // b is read at a's positions, so both must have the same size, and a must not be empty or the
    // division is 0 by 0. For one pixel, 0x102030 against 0x132030 differs by 3 in red alone: 3 /
    // (3 * 1) = 1.0.
    double total = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i)
        for (int shift : {0, 8, 16}) total += std::abs(int((a.rgb[i] >> shift) & 0xFF) - int((b.rgb[i] >> shift) & 0xFF));
    return total / (3.0 * double(a.rgb.size()));
}

// The windows plain, or skinned as the program shows them.
template <class Windows>
class PicturesOf : public Windows {
protected:
    using Windows::folder;
    using Windows::boxes;
    // The settings must be written before the log is opened, or no series may be shown and the
    // modal box would hold up the test. The calls go through this-> because the base is a template
    // parameter and its members are not found by plain name.
    void SetUp() override {
        this->WriteSettings(kShownSeries);
        this->Show();
        this->OpenLog(kSampleLog);
        RunMessages();
    }
    std::string PathOf(const std::string& name) const { return (folder.Path() / name).string(); }
    // The picture command with the name typed (a full path) and the filter chosen.
    void SavePicture(TMenuItem* item, const std::string& typed, int filterIndex = kPngFilterIndex) {
        // The filter is set and the answer prepared before Click, since the dialog is answered
        // while Click is still running. An empty caption afterwards means no dialog came up.
        // ASSERT leaves just this helper, so the calling test still goes on to its own checks.
        Form1->SavePictureDialog1->FilterIndex = filterIndex;
        ModalAnswer answer(Form1, {platform::VK_RETURN}, [typed] { platform::testing::TypeText(typed.c_str()); });
        item->Click();
        RunMessages();
        ASSERT_FALSE(answer.caption.empty()) << "no save dialog";
    }
};
using Pictures = PicturesOf<MainWindowFixture>;
using SkinnedPictures = PicturesOf<SkinnedProgramFixture>;

}  // namespace

// The less obvious rows: "flight.log" has an extension, but not a picture's, so ".jpeg" is added
// after it and does not replace it. In "/tmp/dir.png/shot" the dot belongs to the folder, so the
// name counts as having no extension and the filter decides.
TEST(PictureFileChoice, TheNameDecidesTheFormatAndTheFilterOnlyWithoutOne) {
    const struct {
        const char* typed;
        int filter;
        const char* file;
        TPictureFileFormat format;
    } cases[] = {
        {"a.png", kPngFilterIndex, "a.png", TPictureFileFormat::Png},
        {"a.png", kJpegFilterIndex, "a.png", TPictureFileFormat::Png},
        {"a.PNG", kJpegFilterIndex, "a.PNG", TPictureFileFormat::Png},
        {"a.jpg", kPngFilterIndex, "a.jpg", TPictureFileFormat::Jpeg},
        {"a.JPEG", kPngFilterIndex, "a.JPEG", TPictureFileFormat::Jpeg},
        {"Screenshot", kPngFilterIndex, "Screenshot.png", TPictureFileFormat::Png},
        {"Screenshot", kJpegFilterIndex, "Screenshot.jpeg", TPictureFileFormat::Jpeg},
        {"flight.log", kJpegFilterIndex, "flight.log.jpeg", TPictureFileFormat::Jpeg},
        {"/tmp/dir.png/shot", kPngFilterIndex, "/tmp/dir.png/shot.png", TPictureFileFormat::Png},
    };
    for (const auto& c : cases) {
        TPictureFileChoice choice = ChoosePictureFile(c.typed, c.filter);
        EXPECT_EQ(choice.FileName, c.file) << c.typed;
        EXPECT_EQ(choice.Format, c.format) << c.typed;
    }
}

TEST_F(Pictures, TheChartPictureIsTheChartsOwnDrawingWithItsFloatingPanel) {
    Form1->Panel3->Show();
    Form1->PlaceFloatingPanels();
    RunMessages();
    ASSERT_TRUE(Form1->Panel3->Visible());
    // Taken before the command runs, so the expected pixels owe nothing to the save dialog or to
    // the saving itself.
    const Pixels shown = OnDisplay(Form1->Chart1);
    const std::string file = PathOf("chart.png");
    SavePicture(Form1->N17, file);
    KeepForAPerson(file);
    ASSERT_EQ(Signature(file), kPngSignature);
    TPngPicture png;
    const Pixels saved = ReadPicture(png, file);
    // Exactly the chart's rectangle, whatever the title bar and the menu measure.
    ASSERT_EQ(saved.width, Form1->Chart1->Width());
    // The sizes are asserted, not just expected, because the loop below reads shown at saved's
    // positions.
    ASSERT_EQ(saved.height, Form1->Chart1->Height());
    ASSERT_EQ(shown.width, saved.width);
    int differing = 0;
    // Each unequal pixel adds one, so a failure tells how many pixels differ rather than merely
    // that some do.
    for (std::size_t i = 0; i < saved.rgb.size(); ++i) differing += saved.rgb[i] != shown.rgb[i];
    EXPECT_EQ(differing, 0);
    // The floating panel's face is in it at the panel's place.
    const TPoint panel{Form1->Panel3->Left() + 4, Form1->Panel3->Top() + Form1->Panel3->Height() - 4};
    // ColorToRGB turns a system colour into a real one with red in the low byte. RgbToPixel then
    // puts it in the 0x00RRGGBB order of Pixels.
    const std::uint32_t face = ColorToRGB(Form1->Panel3->Color());
    EXPECT_EQ(saved.At(panel.X, panel.Y), RgbToPixel(face));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Pictures, AWindowAboveOursDoesNotGetIntoThePicture) {
    // The reference is taken before the covering form exists, so it cannot hold any of that form.
    const Pixels shown = OnDisplay(Form1->Chart1);
    TForm cover(nullptr);
    cover.SetBounds(Form1->Left() + 40, Form1->Top() + 60, 400, 300);
    cover.SetColor(clRed);
    cover.SetFormStyle(TFormStyle::fsStayOnTop);
    cover.Show();
    RunMessages();
    const std::string file = PathOf("covered.png");
    SavePicture(Form1->N17, file);
    TPngPicture png;
    const Pixels saved = ReadPicture(png, file);
    ASSERT_EQ(saved.rgb.size(), shown.rgb.size());
    EXPECT_TRUE(saved.rgb == shown.rgb);
    // clRed is 0x0000FF in the form's colour order but 0xFF0000 in Pixels. The chart must have no
    // pure red of its own for this count to be zero.
    EXPECT_EQ(std::count(saved.rgb.begin(), saved.rgb.end(), 0xFF0000u), 0);
}

TEST_F(Pictures, HidingTheSidePanelWidensTheChartPictureByAsMuch) {
    SavePicture(Form1->N17, PathOf("with-panel.png"));
    const int before = Form1->Chart1->Width();
    Form1->SpeedButton1Click(Form1);
    RunMessages();
    // The gain is measured on the chart itself, so the test holds whatever width the side panel
    // has. If the chart grows from 700 to 900, the second picture must be 200 wider and just as
    // high.
    const int widened = Form1->Chart1->Width() - before;
    ASSERT_GT(widened, 0);
    SavePicture(Form1->N17, PathOf("without-panel.png"));
    TPngPicture with, without;
    const Pixels a = ReadPicture(with, PathOf("with-panel.png"));
    const Pixels b = ReadPicture(without, PathOf("without-panel.png"));
    EXPECT_EQ(b.width - a.width, widened);
    EXPECT_EQ(b.height, a.height);
    EXPECT_TRUE(b.rgb == OnDisplay(Form1->Chart1).rgb);
}

TEST_F(Pictures, AJpegNameGivesAJpegFileCloseToTheChart) {
    const Pixels shown = OnDisplay(Form1->Chart1);
    const std::string file = PathOf("chart.jpg");
    SavePicture(Form1->N17, file, kPngFilterIndex);  // the name wins over the filter
    KeepForAPerson(file);
    ASSERT_EQ(Signature(file).substr(0, 3), kJpegStart);
    TJPEGImage jpeg;
    const Pixels saved = ReadPicture(jpeg, file);
    ASSERT_EQ(saved.width, shown.width);
    ASSERT_EQ(saved.height, shown.height);
    // JPEG loses detail, so the pixels cannot be compared for equality. An average error below 3
    // of 255 per channel still rules out a wrong or shifted picture.
    EXPECT_LT(MeanDifference(saved, shown), 3.0);
}

TEST_F(Pictures, TheFilterDecidesOnlyForANameWithoutAPictureExtension) {
    SavePicture(Form1->N17, PathOf("plain"), kJpegFilterIndex);
    EXPECT_EQ(Signature(PathOf("plain.jpeg")).substr(0, 3), kJpegStart);
    // The extension is added to the name before writing, so no file may be left under the bare
    // name.
    EXPECT_FALSE(std::filesystem::exists(PathOf("plain")));
    SavePicture(Form1->N17, PathOf("named.png"), kJpegFilterIndex);
    EXPECT_EQ(Signature(PathOf("named.png")), kPngSignature);
    // Saving with the JPEG filter must not leave the dialog with another default extension.
    EXPECT_EQ(Form1->SavePictureDialog1->DefaultExt(), "png");
}

TEST_F(Pictures, TheWindowPictureIsTheClientAreaAsItDrawsItself) {
    Form1->Panel4->Show();
    RunMessages();
    ASSERT_LT(Form1->ClientHeight(), Form1->Height()) << "a frame, title bar and menu line around the client";
    const Pixels shown = ClientPart(OnDisplay(Form1), Form1);
    const std::string file = PathOf("window.png");
    SavePicture(Form1->N19, file);
    KeepForAPerson(file);
    TPngPicture png;
    const Pixels saved = ReadPicture(png, file);
    ASSERT_EQ(saved.width, Form1->ClientWidth());
    ASSERT_EQ(saved.height, Form1->ClientHeight());
    int differing = 0;
    for (std::size_t i = 0; i < saved.rgb.size(); ++i) differing += saved.rgb[i] != shown.rgb[i];
    EXPECT_EQ(differing, 0);

    const std::string jpegFile = PathOf("window.jpeg");
    SavePicture(Form1->N19, jpegFile);
    TJPEGImage jpeg;
    EXPECT_LT(MeanDifference(ReadPicture(jpeg, jpegFile), shown), 3.0);
}

// Skinned, the side panel's groups, edits, buttons and memo draw through the
// skin: the saved picture has them as the window shows them.
TEST_F(SkinnedPictures, TheWindowPictureHoldsTheSkinnedSidePanel) {
    const Pixels shown = ClientPart(OnDisplay(Form1), Form1);
    const std::string file = PathOf("skinned-window.png");
    SavePicture(Form1->N19, file);
    KeepForAPerson(file);
    TPngPicture png;
    const Pixels saved = ReadPicture(png, file);
    ASSERT_EQ(saved.width, shown.width);
    ASSERT_EQ(saved.height, shown.height);
    int differing = 0;
    for (std::size_t i = 0; i < saved.rgb.size(); ++i) differing += saved.rgb[i] != shown.rgb[i];
    EXPECT_EQ(differing, 0);
    // The memo's face in particular, a control of the side panel.
    const TPoint memo = Form1->skMemo1->ClientOrigin(), client = Form1->ClientOrigin();
    // Both origins are in screen coordinates, so their difference is the memo's place in the
    // client picture. Five pixels further in lies past its edge.
    const TPoint at{memo.X - client.X + 5, memo.Y - client.Y + 5};
    EXPECT_EQ(saved.At(at.X, at.Y), shown.At(at.X, at.Y));
}

TEST_F(Pictures, AFileThatCannotBeWrittenIsShownInRussian) {
    // /proc lets nobody create files, not even root, so the write fails whichever user runs the
    // tests.
    SavePicture(Form1->N17, "/proc/velzar-shot.png");
    ASSERT_EQ(boxes.size(), 1u);
    // rfind with position 0 tests for a prefix. The reason after the colon is left open, as its
    // wording comes from elsewhere.
    EXPECT_EQ(boxes[0].rfind("Снимок не сохранён в файл «/proc/velzar-shot.png»: ", 0), 0u) << boxes[0];
}

namespace {

class ChartPrintCommand : public Pictures {
protected:
    FreshPrinter fresh;
    std::unique_ptr<PrivatePrintServer> server;
    void SetUp() override {
        if (!PrivatePrintServer::Installed())
            GTEST_SKIP() << "the print server (cupsd, Debian package cups) is not installed";
        // The server is started before the window is set up. When it is not installed, the skip
        // above returns first, and neither the window nor the test body runs.
        server = std::make_unique<PrivatePrintServer>();
        Pictures::SetUp();
    }
    void Choose(const char* queue) {
        int index = Printer()->Printers()->IndexOf(queue);
        ASSERT_GE(index, 0) << queue;
        Printer()->SetPrinterIndex(index);
    }
    // "Печать" with the print dialog confirmed; the chart's colour while it
    // drew, and what the screen showed of it then (its right margin).
    TColor PrintChart() {
        // Starts as clNone, so a print that never reaches OnBeforePrint fails the callers'
        // comparison with white.
        TColor whileDrawing = clNone;
        Form1->Chart1->OnBeforePrint = [&](TCustomChartPanel* chart, TCanvas*, const TRect&) {
            whileDrawing = chart->Color();
            // Read inside the event, while the chart still has its printing colour; after N31's
            // Click returns the colour is already back.
            shownWhilePrinting = platform::testing::WindowPixel(chart->Handle(), chart->Width() - 5, chart->Height() / 2) & 0xFFFFFF;
        };
        ModalAnswer answer(Form1, {platform::VK_RETURN});
        Form1->N31->Click();
        RunMessages();
        EXPECT_FALSE(answer.caption.empty()) << "no print dialog";
        return whileDrawing;
    }
    std::uint32_t shownWhilePrinting = 0;
};

}  // namespace

TEST_F(ChartPrintCommand, PrintsTheChartOnWhiteAndPutsItsColourBack) {
    Choose(PrivatePrintServer::OpenQueue);
    const TColor screen = Form1->Chart1->Color();
    EXPECT_EQ(PrintChart(), clWhite);
    EXPECT_EQ(shownWhilePrinting, 0xFFFFFFu) << "the screen showed the chart white while it printed";
    EXPECT_EQ(Form1->Chart1->Color(), screen);
    // The message is evaluated just on failure, so front() is not called on an empty list.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    const std::string out = server->OutputFile();
    ASSERT_TRUE(PrivatePrintServer::WaitFor(
        [&] {
            // The job is written after the command has returned, and a half-written PDF can make
            // PageCount throw. That counts as not ready yet, and the wait goes on.
            try {
                return std::filesystem::exists(out) && pdfpages::PageCount(out) == 1;
            } catch (const std::exception&) {
                return false;
            }
        },
        60000))
        << "no job output; see " << server->Path("error_log");
}

TEST_F(ChartPrintCommand, APrinterThatRefusesIsShownAndTheChartKeepsItsColour) {
    Choose(PrivatePrintServer::ClosedQueue);
    const TColor screen = Form1->Chart1->Color();
    // White here shows that the drawing began before the queue refused the job, so there was a
    // colour to put back.
    EXPECT_EQ(PrintChart(), clWhite);
    EXPECT_EQ(Form1->Chart1->Color(), screen);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("График не напечатан: ", 0), 0u) << boxes[0];
    EXPECT_NE(boxes[0].find("принтер не принял задание"), std::string::npos) << boxes[0];
    // Neither the printer nor the chart may stay in its printing state after the refusal, or a
    // later print would start from a job that never ended.
    EXPECT_FALSE(Printer()->Printing());
    EXPECT_FALSE(Form1->Chart1->IsPrinting);
}
