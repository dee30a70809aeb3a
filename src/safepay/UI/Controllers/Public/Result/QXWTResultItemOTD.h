#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Color.h>

namespace qxw {

// What one row of the result page shows: a label, an amount text and the amount's colour. A row
// with all three empty is a blank row.
class QXWTResultItemOTD : public px::Object {
    PX_CLASS("QXWTResultItemOTD")
    static std::shared_ptr<QXWTResultItemOTD> create();
    static void registerClass();

    px::String title;
    px::String detail;
    px::ui::ColorRef textColor;

protected:
    QXWTResultItemOTD() = default;
};

using QXWTResultItemOTDRef = std::shared_ptr<QXWTResultItemOTD>;

}  // namespace qxw
