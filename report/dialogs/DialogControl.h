#pragma once
// The base of the visual controls of a dialog page: it owns a class-library
// control and keeps the control's bounds, font, parent, visibility, enabled
// state, hint and caption in step with the report object. A control kind
// makes its control in its constructor and hands it over with SetControl.
// While the object lies on no dialog page and no parent control, its
// control sits on the hidden parent window.

#include "report/objects/ReportComponent.h"

#include <functional>
#include <memory>
#include <string>

class TControl;
class TrpDialogPage;

class TrpDialogControl : public TrpReportComponent {
    DECLARE_CLASS_INFO
public:
    explicit TrpDialogControl(TComponent* owner);
    ~TrpDialogControl() override;

    TControl* Control() const { return control_.get(); }

    void SetLeft(double value) override;
    void SetTop(double value) override;
    void SetWidth(double value) override;
    void SetHeight(double value) override;
    void SetVisible(bool value) override;
    void SetParentFont(bool value) override;
    void SetParent(TrpComponent* parent) override;
    // A caption that still equals the old name follows the new one, unless
    // the template is being read.
    void SetName(const std::string& name) override;
    // The class name without its first "Trp" and its first "Control".
    std::string BaseName() const override;

    // Kept by the control itself; without a control they read as defaults.
    bool Enabled() const;
    void SetEnabled(bool value);
    std::string Hint() const;
    void SetHint(const std::string& value);
    bool ShowHint() const;
    void SetShowHint(bool value);
    // For control kinds that publish a caption.
    std::string Caption() const;
    void SetCaption(const std::string& value);
    // Focuses the control's window when it has one.
    void SetFocus();

    // Called by the dialog page when its window is activated; nothing in
    // the library assigns it.
    std::function<void(TrpDialogPage* page)> OnActivate;

    // The control painted off-screen and drawn at the object's place.
    void Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;

protected:
    void ApplyFontChange() override;
    // The kind's control: it takes the object's bounds, visibility, font and parent.
    void SetControl(std::unique_ptr<TControl> control);

private:
    void PlaceControl();

    std::unique_ptr<TControl> control_;
};
