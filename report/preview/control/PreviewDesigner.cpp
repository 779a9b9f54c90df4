/*
 * Keeps the designer in a function-local static, built at the first call.
 */
#include "report/preview/control/PreviewDesigner.h"

TrpPreviewDesigner& rpPreviewDesigner() {
    static TrpPreviewDesigner designer;
    return designer;
}
