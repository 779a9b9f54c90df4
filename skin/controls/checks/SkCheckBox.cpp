/*
 * Builds the check box's class information once, adding image-list glyphs to the shared switch
 * properties.
 */
#include "skin/controls/checks/SkCheckBox.h"

#include "skin/controls/checks/SwitchProperties.h"

const TClassInfo& TSkCheckBox::StaticClass() {
    static const TClassInfo info =
        PublishImageListGlyphs(PublishSwitch(TPublished<TSkCheckBox>("TSkCheckBox", TCheckBox::StaticClass()))).Build();
    return info;
}
