// "Сохранить GPS трек": the loaded records' GPS fixes as a KML track, in the
// file chosen in the save dialog; a flight without fixes is told so.

#include "viewer/mainform/MainForm.h"

#include "common/MessageBoxText.h"
#include "viewer/export/KmlTrack.h"

#include <algorithm>

void TForm1::N18Click(TObject*) {
    const auto records = FlightData.StoredRecords();
    // A track of no points is no track: nothing is asked for or written.
    if (std::none_of(records.begin(), records.end(), HasGpsFix)) {
        ShowMessageBox(kNoGpsFixesText);
        return;
    }
    if (!skSaveDialog1->Execute()) return;
    if (std::optional<std::string> failure = SaveKmlTrack(skSaveDialog1->FileName, records)) ShowMessageBox(*failure);
}
