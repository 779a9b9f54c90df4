// The stream-log load: the file and the period chosen, the packets decoded
// onto the chart with the progress panel over it, the error counts and the
// accelerometer's results in the text log. No command of the window starts it.

#include "viewer/mainform/MainForm.h"

#include "common/FileHelpers.h"
#include "common/MessageBoxText.h"
#include "device/forms/LogMemoLine.h"
#include "platform/system/Clock.h"
#include "ui/core/FloatFormatting.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "viewer/analysis/EventRows.h"
#include "viewer/forms/ChartSettingsForm.h"
#include "viewer/forms/EventListForm.h"
#include "viewer/forms/PeriodForm.h"
#include "viewer/streamlog/StreamChartPoints.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kResultSignificantDigits = 15;
constexpr int kResultDecimals = 3;
// The dialog's altitude step is in metres, the records' in 0.1 m.
constexpr std::int32_t kAltitudeStepScale = 10;
constexpr int kLastHiddenOnLoad = 25;

// The window's side of a stream load: what it resets once the file is
// read, the progress gauge, and the integration lines in the text log.
class StreamLoadWindowSteps : public StreamLogSteps {
public:
    StreamLoadWindowSteps(TForm1& form, std::string caption, std::uint64_t fileSize)
        : form_(form), caption_(std::move(caption)), fileSize_(fileSize) {}

    void StartLoad() override {
        form_.SetCaption(caption_);
        form_.skMemo1->Lines()->Clear();
        ::AddLogLine(*form_.skMemo1, std::to_string(fileSize_));
        form_.skGauge1->SetProgress(0);
        // Centres the progress panel by the chart's size: a chart 800 wide and a panel 300 wide
        // give a left of 250.
        form_.Panel1->SetLeft((form_.Chart1->Width() - form_.Panel1->Width()) / 2);
        form_.Panel1->SetTop((form_.Chart1->Height() - form_.Panel1->Height()) / 2);
        form_.Panel1->Show();
        // Lets the panel appear before decoding occupies the thread. Other waiting messages are
        // handled here too, so handlers of the window can run at this point of a load.
        Application->ProcessMessages();
        form_.N35Click(nullptr);
        // These series are switched off for the time of the load; N2Click sets the visibility of
        // the whole channel range again from the boxes of Form2 afterwards.
        for (int series = kFirstChannelSeries; series <= kLastHiddenOnLoad; ++series)
            form_.ChartSeries[series]->SetActive(false);
        KeepEventListFirstRow(*Form8->StringGrid1);
    }
    void ShowProgress(int percent) override {
        form_.skGauge1->SetProgress(percent);
        // Paints the gauge at once, since the load runs inside a message handler and an ordinary
        // repaint would wait for the message loop.
        form_.skGauge1->Update();
    }
    // The leading :: is needed: without it the name would find this member instead of the free
    // function that writes to the memo.
    void AddLogLine(const std::string& line) override { ::AddLogLine(*form_.skMemo1, line); }

private:
    TForm1& form_;
    std::string caption_;
    std::uint64_t fileSize_;
};

std::string ResultNumber(double value) {
    // ffNumber groups the thousands and the result has three decimals, so 1234.5 reads as
    // 1,234.500 in the separators in force.
    return FloatToStrF(value, TFloatFormat::ffNumber, kResultSignificantDigits, kResultDecimals);
}

}  // namespace

void TForm1::N2Click(TObject*) {
    PrepareChartForLoad();
    // A reload skips both dialogs and uses the file name still in skOpenDialog1 and the period
    // still in Form7.
    if (!ReloadSameLog) {
        if (!skOpenDialog1->Execute()) return;
        Application->FormOnFirstUse(Form7).ShowModal();
    }
    // The go-ahead for both ways in: without this flag nothing is loaded, even after the dialogs.
    // Both flags are cleared before the period is checked, so one request starts at most one load.
    if (!ReloadSameStream) return;
    ReloadSameStream = ReloadSameLog = false;
    const PeriodChoice period = Application->FormOnFirstUse(Form7).ChosenPeriod();
    if (!period.Error.empty()) {
        ShowMessageBox(period.Error);
        return;
    }

    SmoothingChoice smoothing = Form2->Smoothing();
    // The user's switch is saved before the field is overwritten. StreamChartPoints gets it as a
    // separate argument, while the factors are worked out as if the filter were on.
    const bool filterOn = smoothing.FilterOn;
    // Each series its own factor: the common list is not consulted.
    smoothing.FilterOn = true;
    smoothing.CommonIndex = 0;
    // The altitude limit is passed on in tenths of a metre, so 50 in the dialog becomes 500. The
    // product is taken in 64 bits: 300000000 gives 3000000000, which is cut to 2147483647 instead
    // of overflowing.
    StreamLoadOptions options;
    options.Compensate1G = Form2->DecodeOptions().Compensate1G;
    // The spin edit takes any integer; ten times the largest is still the largest limit.
    options.AltitudeStepLimit = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        std::int64_t{Form2->SpinEdit1->Value()} * kAltitudeStepScale, std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max()));
    options.Period = period.Period;

    // Taken after the dialogs, so the time logged below does not include the user's choosing.
    const std::uint64_t started = platform::GetTickCount64();
    const std::string& fileName = skOpenDialog1->FileName;
    StreamLoadWindowSteps window(*this, "ВЕЛЗАР  ( Файл: " + fileName + " )", FileSizeByName(fileName));
    StreamChartPoints points(*Chart1, SmoothingFactorsOf(smoothing), filterOn);
    StreamLogReader reader(FlightData, options);
    // Both attached objects are declared before the reader, so they are destroyed after it and
    // stay valid for as long as it exists.
    reader.Attach(window);
    reader.Attach(points);
    StreamLoadResult result;
    {
        // The guards run in reverse order when the block ends, also on an exception: first the
        // series leave their update state, then the panel is hidden. Both are done before a
        // message box can open below.
        ScopeExit hidePanel([this] { Panel1->Hide(); });
        std::vector<TLineSeries*> fed(ChartSeries.begin() + kFirstChannelSeries,
                                      ChartSeries.begin() + kLastChannelSeries + 1);
        for (TLineSeries* series : fed) series->BeginUpdate();
        ScopeExit endUpdate([&fed] {
            for (TLineSeries* series : fed) series->EndUpdate();
        });
        result = reader.LoadStreamLog(fileName);
    }
    if (!result.Opened) {
        // A result that is not opened has to carry at least one message, because front() on an
        // empty list is undefined.
        ShowMessageBox(result.Messages.front());
        return;
    }
    // Set only once the file was opened, so after a failed open the flag keeps its earlier value.
    SeriesCompensated1G = options.Compensate1G;
    for (const std::string& message : result.Messages) AddLogLine(*skMemo1, message);
    AddLogLine(*skMemo1, "Total time:" + std::to_string(result.RecordCount));
    // One index serves both the texts and the counts, so the two arrays have to keep the same
    // order of error kinds.
    for (std::size_t kind = 0; kind < kStreamErrorKinds; ++kind)
        AddLogLine(*skMemo1, kStreamErrorTexts[kind] + std::to_string(result.Errors.Counts[kind]));
    AddLogLine(*skMemo1, "       ");
    AddLogLine(*skMemo1, "Ошибок всего: " + std::to_string(result.Errors.Total()));
    AddLogLine(*skMemo1, "Время загрузки в мС: " + std::to_string(platform::GetTickCount64() - started));

    for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series)
        ShowChannel(series, Form2->ShowBox(series)->Checked());
    UpdateDataExtents();
    if (result.ReachedFileEnd) AssignSeriesToAxes();
    Chart1UndoZoom(this);
    if (result.ReachedFileEnd) {
        const TLineSeries& accelerationZ = *ChartSeries[kAccelerationZSeries];
        TLineSeries& zeroLine = *ChartSeries[kZeroLineSeries];
        zeroLine.Clear();
        // The zero line runs from the first to the last time of the Z acceleration: times 0 to
        // 6000 give the points (0, 0) and (6000, 0). With no acceleration points it stays empty,
        // and the index Count() - 1 is not used.
        if (accelerationZ.Count() > 0) {
            zeroLine.AddPointXY(accelerationZ.XValueAt(0), 0);
            zeroLine.AddPointXY(accelerationZ.XValueAt(accelerationZ.Count() - 1), 0);
        }
    }
    AddLogLine(*skMemo1, "Максимальная скорость:" + ResultNumber(result.Speed) + "m/c");
    AddLogLine(*skMemo1, "Высота:" + ResultNumber(result.Altitude) + "m");
}
