#pragma once
// A prepared report of numbered pages shown in the stand-alone preview
// window, over a control fixture of the test's choice.

#include "tests/report/PreparedReportMaker.h"
#include "report/preview/window/PreviewForm.h"

#include <memory>

template <class ControlFixtureKind>
class PreviewWindowFixture : public ControlFixtureKind {
protected:
    void Open(int pages, TrpPreviewButtons buttons = TrpPreviewButtons::FromMask(TrpPreviewOptions::kDefaultButtons)) {
        // A window opened before still shows the pages it is given: it goes first.
        window.reset();
        prepared = std::make_unique<TPreparedReport>(TPreparedReport::NumberedPages(pages));
        prepared->report.PreviewOptions().Maximized = false;
        prepared->report.PreviewOptions().Buttons = buttons;
        window = std::make_unique<TrpPreviewForm>(nullptr);
        window->ShowPages(&prepared->report, &prepared->store);
        window->Show();
        this->Pump();
    }
    void TearDown() override {
        window.reset();
        ControlFixtureKind::TearDown();
    }

    std::unique_ptr<TPreparedReport> prepared;
    std::unique_ptr<TrpPreviewForm> window;
};
