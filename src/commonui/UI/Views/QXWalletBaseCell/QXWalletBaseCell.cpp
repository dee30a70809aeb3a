#include "commonui/UI/Views/QXWalletBaseCell/QXWalletBaseCell.h"

namespace qxw {

std::shared_ptr<QXWalletBaseCell> QXWalletBaseCell::createWithStyleReuseIdentifier(px::ui::TableViewCellStyle style,
                                                                                   const px::String& reuseIdentifier) {
    return TableViewCell::createAs<QXWalletBaseCell>(style, reuseIdentifier);
}

float QXWalletBaseCell::cellHeight(const px::ObjectRef&) { return 0; }

void QXWalletBaseCell::setModel(const px::ObjectRef&) {}

}  // namespace qxw
