/*
 * Holds the preview window's settings as plain public fields whose initialisers are the defaults.
 * Clear and Assign are there to reset and copy them, and the two enum info functions describe the
 * enums by name.
 */
#pragma once
// How the report's preview window shows its pages: buttons, outline,
// thumbnails, zoom, pages kept in memory.

#include "ui/core/Persistent.h"
#include "ui/core/Set.h"

class TEnumInfo;

// The order matters: kDefaultButtons is a bit mask over these values, so a new entry before
// pbNoClose would change which buttons are on by default.
enum class TrpPreviewButton {
    pbPrint, pbLoad, pbSave, pbExport, pbZoom, pbFind, pbOutline, pbPageSetup, pbTools, pbEdit, pbNavigator,
    pbExportQuick, pbNoClose, pbNoFullScreen, pbNoEmail
};
using TrpPreviewButtons = TSet<TrpPreviewButton>;
enum class TrpZoomMode { zmDefault, zmWholePage, zmPageWidth, zmManyPages };
const TEnumInfo& TrpPreviewButtonInfo();
const TEnumInfo& TrpZoomModeInfo();

class TrpPreviewOptions : public TPersistent {
    DECLARE_CLASS_INFO
public:
    // The first twelve buttons.
    static constexpr std::uint32_t kDefaultButtons = 4095;
    static constexpr int kDefaultOutlineWidth = 120;
    static constexpr int kDefaultPagesInCache = 50;

    bool AllowEdit = true;
    // 4095 is binary 1111 1111 1111, so pbPrint (bit 0) to pbExportQuick (bit 11) are in the set
    // and the three pbNo... entries are out.
    TrpPreviewButtons Buttons = TrpPreviewButtons::FromMask(kDefaultButtons);
    bool DoubleBuffered = true;
    bool Maximized = true;
    bool MDIChild = false;
    bool Modal = true;
    bool OutlineExpand = true;
    bool OutlineVisible = false;
    int OutlineWidth = kDefaultOutlineWidth;
    int PagesInCache = kDefaultPagesInCache;
    bool ShowCaptions = false;
    bool ThumbnailVisible = false;
    double Zoom = 1.0;
    TrpZoomMode ZoomMode = TrpZoomMode::zmDefault;
    bool PictureCacheInFile = false;
    bool RTLPreview = false;

    void Clear();
    void Assign(const TPersistent* source) override;
};
