// The main window's chart on paper: printed into a PDF file on an A4 page
// stretched from the panel's shape, every word of the axes stands clear of
// every other, the axis titles clear of the next axis' numbers.

#include "tests/support/KeptFiles.h"
#include "tests/support/PdfPages.h"
#include "tests/ui/PrinterFixtures.h"
#include "tests/viewer/MainWindowFixture.h"
#include "tests/viewer/SampleFlightLog.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

// Height on the left axis, acceleration and speed on custom axes 0 and 1.
constexpr double kCellSliver = 1;  // points
// The file-only printer's resolution, and how much of the sheet pictures may cover.
constexpr int kPrinterDpi = 300;
constexpr double kMostPictureShare = 0.01;
constexpr const char* kPrintedChartThreeAxes =
    "[Checked]\nchAltBaro=1\nchAccZ=1\nchAccSpeed=1\n[CustomAxisAlt]\ncaAlt=0\ncaAccr=1\ncaSpeed=2\n";

// A word of the page as pdftotext reads it, its box in points.
struct Word {
    std::string text;
    double left = 0, top = 0, right = 0, bottom = 0;
    bool Crosses(const Word& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    Word Shrunk(double by) const { return Word{text, left + by, top + by, right - by, bottom - by}; }
};

std::string Attribute(const std::string& line, const std::string& name) {
    const std::string key = name + "=\"";
    const std::size_t at = line.find(key);
    if (at == std::string::npos) return {};
    const std::size_t start = at + key.size();
    return line.substr(start, line.find('"', start) - start);
}

std::vector<Word> WordsOf(const std::string& pdf) {
    std::istringstream html(pdfpages::Run("pdftotext -bbox " + pdfpages::Quoted(pdf) + " -"));
    std::vector<Word> words;
    for (std::string line; std::getline(html, line);) {
        if (line.find("<word ") == std::string::npos) continue;
        Word w;
        w.left = std::stod(Attribute(line, "xMin"));
        w.top = std::stod(Attribute(line, "yMin"));
        w.right = std::stod(Attribute(line, "xMax"));
        w.bottom = std::stod(Attribute(line, "yMax"));
        const std::size_t open = line.find('>'), close = line.rfind("</word>");
        w.text = line.substr(open + 1, close - open - 1);
        words.push_back(w);
    }
    return words;
}

class PrintedChart : public MainWindowFixture {
protected:
    NoPrintServer none;
    FreshPrinter fresh;
    void SetUp() override {
        WriteSettings(kPrintedChartThreeAxes);
        Show();
        OpenLog(kSampleLog);
        RunMessages();
    }
    std::string PrintToFile(const std::string& name) {
        const std::string file = (folder.Path() / name).string();
        Printer()->OutputFile = file;
        Form1->Chart1->Print();
        KeepForAPerson(file);
        return file;
    }
};

}  // namespace

TEST_F(PrintedChart, NoWordOfThePrintedChartCrossesAnother) {
    ASSERT_TRUE(Form1->AxisInUse[0] && Form1->AxisInUse[1] && Form1->AxisInUse[2]);
    const std::vector<Word> words = WordsOf(PrintToFile("chart.pdf"));
    // The three titles and the numbers beside them are all on the page.
    int numbers = 0;
    for (const Word& w : words) numbers += !w.text.empty() && (std::isdigit(static_cast<unsigned char>(w.text[0])) || w.text[0] == '-');
    EXPECT_GT(numbers, 40);
    for (const char* title : {"Высота,", "Ускорение,", "Скорость,"})
        EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const Word& w) { return w.text == title; })) << title;
    // A word's box is its text cell, taller than its letters: neighbours
    // may share a sliver of it.
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t j = i + 1; j < words.size(); ++j)
            EXPECT_FALSE(words[i].Shrunk(kCellSliver).Crosses(words[j].Shrunk(kCellSliver)))
                << "«" << words[i].text << "» at " << words[i].left << "," << words[i].top << " and «" << words[j].text
                << "» at " << words[j].left << "," << words[j].top;
}

TEST_F(PrintedChart, ThePrintedChartIsDrawingAndTextNotAPicture) {
    const std::string file = PrintToFile("chart-drawing.pdf");
    ASSERT_EQ(pdfpages::PageCount(file), 1);
    // The curves, grid and frame are outlines: what pictures the page needs
    // (dotted rules in an opaque pen) cover a sliver of the sheet.
    const auto size = pdfpages::PageSize(file, 1);
    const double sheetPixels = size.width / 72 * kPrinterDpi * (size.height / 72 * kPrinterDpi);
    long long picturePixels = 0;
    for (const pdfpages::PictureSize& p : pdfpages::Pictures(file)) picturePixels += p.width * p.height;
    EXPECT_LT(picturePixels, sheetPixels * kMostPictureShare);
    // Every axis' numbers are text: the left axis' top and the time axis' last mark.
    const std::string text = pdfpages::Text(file);
    for (const char* shown : {"Высота, м", "Ускорение, g", "Скорость, м/с", "мин : сек , сотые сек", "160", "00:32,00"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    std::cout << "PDF of the chart: " << std::filesystem::file_size(file) << " bytes, " << picturePixels
              << " picture pixels of " << static_cast<long long>(sheetPixels) << "\n";
}
