#pragma once
// The base of a template's non-visual objects (data sets, connections):
// it owns a class-library component and shows, at design time, as a 28 × 28
// box with its name below. Its place travels as the defined properties
// "pLeft" and "pTop".

#include "report/objects/ReportComponent.h"

#include <memory>

class TrpDialogComponent : public TrpReportComponent {
    DECLARE_CLASS_INFO
public:
    static constexpr int kBoxSize = 28;

    explicit TrpDialogComponent(TComponent* owner);
    ~TrpDialogComponent() override;

    // The wrapped component; none until a kind makes one.
    TComponent* Component() const { return component_.get(); }

    // "pLeft" and "pTop", written only for an object of a report.
    void DefineProperties(TFiler& filer) override;
    // The box and the name; scales and offsets are not used.
    void Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;

protected:
    void SetComponent(std::unique_ptr<TComponent> component) { component_ = std::move(component); }

private:
    std::unique_ptr<TComponent> component_;
};
