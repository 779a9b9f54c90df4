/*
 * Gives the preview options their published properties and the means to reset and copy them. Two
 * name tables, for the preview buttons and the zoom modes, are functions of their own with
 * external linkage, so other code can use them too. Each table is built once, at the first call.
 * Clear and the property table share the constants for the outline width and the page cache, which
 * keeps their defaults equal.
 */
#include "report/options/PreviewOptions.h"

#include "ui/core/PublishedProperties.h"

const TEnumInfo& TrpPreviewButtonInfo() {
    // The buttons are published as a set, so this table also carries the name of the set type,
    // after the names of its elements.
    static const TEnumInfo info("TrpPreviewButton",
                                {"pbPrint", "pbLoad", "pbSave", "pbExport", "pbZoom", "pbFind", "pbOutline",
                                 "pbPageSetup", "pbTools", "pbEdit", "pbNavigator", "pbExportQuick", "pbNoClose",
                                 "pbNoFullScreen", "pbNoEmail"},
                                "TrpPreviewButtons");
    return info;
}

const TEnumInfo& TrpZoomModeInfo() {
    static const TEnumInfo info("TrpZoomMode", {"zmDefault", "zmWholePage", "zmPageWidth", "zmManyPages"});
    return info;
}

const TClassInfo& TrpPreviewOptions::StaticClass() {
    using O = TrpPreviewOptions;
    // Buttons and Zoom are given no default here, unlike the other entries. The 0 for ZoomMode
    // stands for the first name in its table, zmDefault.
    static const TClassInfo info =
        TPublished<O>("TrpPreviewOptions", TPersistent::StaticClass())
            .Boolean("AllowEdit", &O::AllowEdit, &O::AllowEdit, true)
            .Set("Buttons", TrpPreviewButtonInfo(), &O::Buttons, &O::Buttons)
            .Boolean("DoubleBuffered", &O::DoubleBuffered, &O::DoubleBuffered, true)
            .Boolean("Maximized", &O::Maximized, &O::Maximized, true)
            .Boolean("MDIChild", &O::MDIChild, &O::MDIChild, false)
            .Boolean("Modal", &O::Modal, &O::Modal, true)
            .Boolean("OutlineExpand", &O::OutlineExpand, &O::OutlineExpand, true)
            .Boolean("OutlineVisible", &O::OutlineVisible, &O::OutlineVisible, false)
            .Integer("OutlineWidth", &O::OutlineWidth, &O::OutlineWidth, kDefaultOutlineWidth)
            .Integer("PagesInCache", &O::PagesInCache, &O::PagesInCache, kDefaultPagesInCache)
            .Boolean("ThumbnailVisible", &O::ThumbnailVisible, &O::ThumbnailVisible, false)
            .Boolean("ShowCaptions", &O::ShowCaptions, &O::ShowCaptions, false)
            .Float("Zoom", &O::Zoom, &O::Zoom)
            .Enumeration("ZoomMode", TrpZoomModeInfo(), &O::ZoomMode, &O::ZoomMode, 0)
            .Boolean("PictureCacheInFile", &O::PictureCacheInFile, &O::PictureCacheInFile, false)
            .Build();
    return info;
}

// Resets the outline, the page cache and the thumbnails; the other options, such as zoom, buttons
// and window state, stay as they are.
void TrpPreviewOptions::Clear() {
    OutlineExpand = true;
    OutlineVisible = false;
    OutlineWidth = kDefaultOutlineWidth;
    PagesInCache = kDefaultPagesInCache;
    ThumbnailVisible = false;
}

void TrpPreviewOptions::Assign(const TPersistent* source) {
    auto* other = dynamic_cast<const TrpPreviewOptions*>(source);
    // The cast gives null both for a null source and for an object of another type, and then the
    // options stay untouched.
    if (!other) return;
    AllowEdit = other->AllowEdit;
    Buttons = other->Buttons;
    DoubleBuffered = other->DoubleBuffered;
    Maximized = other->Maximized;
    MDIChild = other->MDIChild;
    Modal = other->Modal;
    OutlineExpand = other->OutlineExpand;
    OutlineVisible = other->OutlineVisible;
    OutlineWidth = other->OutlineWidth;
    PagesInCache = other->PagesInCache;
    ShowCaptions = other->ShowCaptions;
    ThumbnailVisible = other->ThumbnailVisible;
    Zoom = other->Zoom;
    ZoomMode = other->ZoomMode;
    PictureCacheInFile = other->PictureCacheInFile;
    // Copied between objects although the table above has no entry for it.
    RTLPreview = other->RTLPreview;
}
