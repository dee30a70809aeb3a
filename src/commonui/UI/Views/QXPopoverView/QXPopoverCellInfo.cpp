/*
 * Makes the plain data objects for the menu rows; the three-text form starts from an empty object
 * and fills in its fields, which stay open to change afterwards.
 */
#include "commonui/UI/Views/QXPopoverView/QXPopoverCellInfo.h"

namespace qxw {

std::shared_ptr<QXPopoverCellInfo> QXPopoverCellInfo::create() {
    return std::shared_ptr<QXPopoverCellInfo>(new QXPopoverCellInfo());
}

std::shared_ptr<QXPopoverCellInfo> QXPopoverCellInfo::create(const px::String& titleName, const px::String& iconName,
                                                             const px::String& iconUrl) {
    auto info = create();
    info->titleName = titleName;
    info->iconName = iconName;
    info->iconUrl = iconUrl;
    return info;
}

}  // namespace qxw
