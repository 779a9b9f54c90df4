#pragma once
// The preview window: a tool bar (print, open, save, export, find, zoom,
// outline and thumbnails, page settings, edit, navigation, close) over a
// preview control and a status bar with the page number; the right button
// gives the tool bar's commands as a menu, F1 the help. A report that has
// no preview of its own shows its pages here.

#include "report/engine/CustomPreview.h"
#include "ui/forms/Form.h"

#include <map>

class TEdit;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
class TStatusBar;
class TToolBar;
class TToolButton;
class TrpComboBox;
class TrpPreview;
class TrpReport;
class TrpTBPanel;
class TrpCustomPreviewPages;
class TrpExportFilter;

class TrpPreviewForm : public TForm, public TrpCustomPreviewForm {
    DECLARE_CLASS_INFO
public:
    static constexpr int StartClientWidth = 803;
    static constexpr int StartClientHeight = 584;

    explicit TrpPreviewForm(TComponent* owner);
    ~TrpPreviewForm() override;

    TrpPreview* Preview() const { return preview_; }
    TCustomForm& Form() override { return *this; }
    TrpCustomPreview& PreviewControl() override;
    // Attaches the preview to the report's pages and applies its options.
    void ShowPages(TrpReport* report, TrpCustomPreviewPages* pages) override;
    void ApplyOptions();
    void EnableButtons();
    // Panel 1 takes a text, panel 2 a hint (an empty hint clears a shown one only).
    void SetStatusText(const std::string& text, bool hint) override;
    void PutStatusText(const std::string& text, bool hint) override;
    // Takes effect when the window's handle is made.
    void SetAppWindow(bool value) override { appWindow_ = value; }
    bool AppWindow() const { return appWindow_; }
    void ToggleFullScreen();
    bool FullScreen() const { return fullScreen_; }
    // The zoom box's text taken as a zoom ("150 %" is 1.5) or a zoom mode.
    void ZoomBoxChosen();
    // The page edit's number becomes the current page.
    void PageEditChosen();
    // The zoom written into the zoom box as a percentage.
    void ShowZoom();

    TToolBar* ToolBar = nullptr;
    TToolButton *PrintB = nullptr, *OpenB = nullptr, *SaveB = nullptr, *ExportB = nullptr, *PdfB = nullptr,
                *EmailB = nullptr, *FindB = nullptr, *Sep1 = nullptr, *ZoomPlusB = nullptr, *Sep3Place = nullptr,
                *ZoomMinusB = nullptr, *FullScreenBtn = nullptr, *Sep2 = nullptr, *OutlineB = nullptr,
                *ThumbB = nullptr, *PageSettingsB = nullptr, *DesignerB = nullptr, *Sep5 = nullptr,
                *FirstB = nullptr, *PriorB = nullptr, *Sep4Place = nullptr, *NextB = nullptr, *LastB = nullptr,
                *ClosePlace = nullptr;
    // Panels laid over their places in the tool bar: the zoom box, the page edit, spacing.
    TrpTBPanel *Sep3 = nullptr, *Sep4 = nullptr, *frTBPanel1 = nullptr;
    TrpComboBox* ZoomCB = nullptr;
    TEdit* PageE = nullptr;
    TSpeedButton* CancelB = nullptr;
    TStatusBar* StatusBar = nullptr;
    TPopupMenu *ExportPopup = nullptr, *RightMenu = nullptr, *HiddenMenu = nullptr;
    TMenuItem *CollapseMI = nullptr, *ExpandMI = nullptr, *N1 = nullptr, *Showtemplate1 = nullptr;
    // The registered filters the PDF and e-mail buttons export through; none until found.
    TrpExportFilter *PdfFilter = nullptr, *EmailFilter = nullptr;
    // The menu item mirroring a tool button in RightMenu.
    TMenuItem* MirrorOf(TToolButton* button) const;

protected:
    void CreateParams(TCreateParams& params) override;
    // Coming back while the application is minimised brings the application
    // back; a modal window of its own minimises the whole application.
    void Dispatch(TMessage& message) override;
    bool DoKeyDown(platform::WORD& key, TShiftState shift) override;
    bool DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) override;
    void Resize() override;

private:
    void BuildToolBar();
    TToolButton* AddButton(int imageIndex, const std::string& caption, const std::string& hint,
                           std::function<void()> action);
    TToolButton* AddSpace(int width);
    void PlaceToolPanels();
    void PageChanged(int pageNo);
    void CancelClick();
    void BuildMenus();
    // Gives the components their published names.
    void NameComponents();
    void BuildExportMenu();
    void MirrorToolBar();
    // Every drill-down group of the report closed or opened, and the pages made again.
    void FoldDrillDown(bool expand);
    void DesignerMouseDown(TMouseButton button);

    TrpPreview* preview_ = nullptr;
    std::map<TToolButton*, TMenuItem*> mirrors_;
    bool fullScreen_ = false;
    bool appWindow_ = false;
    TFormBorderStyle savedBorder_ = TFormBorderStyle::bsSizeable;
    TWindowState savedState_ = TWindowState::wsNormal;
};
