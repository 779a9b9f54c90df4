#pragma once
// A data module: a component that only holds other, non-visual components;
// scripts reach them through it as through a form.

#include "ui/core/Component.h"

class TDataModule : public TComponent {
    DECLARE_CLASS_INFO
public:
    using TComponent::TComponent;
};
