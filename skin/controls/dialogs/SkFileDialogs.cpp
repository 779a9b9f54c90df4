/*
 * Gives two dialog classes their class information, by which form data can name them and set their
 * properties. The open dialog adds one enumeration to what its base class publishes.
 */
#include "skin/controls/dialogs/SkFileDialogs.h"

#include "ui/core/PublishedProperties.h"

namespace {

const TEnumInfo& ZipShowingInfo() {
    static const TEnumInfo info("TSkZipShowing", {"zsAsFolder", "zsAsFile"});
    return info;
}

}  // namespace

const TClassInfo& TSkOpenDialog::StaticClass() {
    // Built on the first call and kept from then on. The last value given for the property,
    // zsAsFolder, matches the field's initial value.
    static const TClassInfo info =
        TPublished<TSkOpenDialog>("TSkOpenDialog", TOpenDialog::StaticClass())
            .Enumeration("ZipShowing", ZipShowingInfo(), &TSkOpenDialog::ZipShowing, &TSkOpenDialog::SetZipShowing,
                         static_cast<std::int64_t>(TSkZipShowing::zsAsFolder))
            .Build();
    return info;
}

TSkOpenDialog::TSkOpenDialog(TComponent* owner) : TOpenDialog(owner) {}

const TClassInfo& TSkSaveDialog::StaticClass() {
    static const TClassInfo info = TPublished<TSkSaveDialog>("TSkSaveDialog", TSaveDialog::StaticClass()).Build();
    return info;
}
