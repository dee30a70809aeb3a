#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// One row of the popover menu: a title and an icon, either a bundle image name or a URL.
class QXPopoverCellInfo : public px::Object {
    PX_CLASS("QXPopoverCellInfo")
    static std::shared_ptr<QXPopoverCellInfo> create();
    static std::shared_ptr<QXPopoverCellInfo> create(const px::String& titleName, const px::String& iconName,
                                                     const px::String& iconUrl = px::String());

    px::String iconUrl;
    px::String iconName;
    px::String titleName;

protected:
    QXPopoverCellInfo() = default;
};
using QXPopoverCellInfoRef = std::shared_ptr<QXPopoverCellInfo>;

}  // namespace qxw
