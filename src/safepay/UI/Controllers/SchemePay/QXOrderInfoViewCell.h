#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/TableViewCell.h>

#include "safepay/UI/Controllers/SchemePay/QXInfoModelLayout.h"

namespace qxw {

// A row of an order information page: the title label on the left, the detail beside it, placed
// at the frames of its row layout. Both labels are system font 15 in #999999 at first.
class QXOrderInfoViewCell : public px::ui::TableViewCell {
    PX_CLASS("QXOrderInfoViewCell")
    static std::shared_ptr<QXOrderInfoViewCell> createWithStyleReuseIdentifier(px::ui::TableViewCellStyle style,
                                                                               const px::String& reuseIdentifier);
    static void registerClass();
    void initWithStyleReuseIdentifier(px::ui::TableViewCellStyle style, const px::String& reuseIdentifier) override;

    const QXInfoModelLayoutRef& infoLayout() const { return infoLayout_; }
    // Takes the row's texts when it is another row; a remark row's detail is one line whose font
    // shrinks to fit, any other's any number of lines; then the row styles the cell.
    void setInfoLayout(const QXInfoModelLayoutRef& layout);
    void layoutSubviews() override;

protected:
    QXOrderInfoViewCell() = default;
    friend struct px::ui::UiAccess;

private:
    QXInfoModelLayoutRef infoLayout_;
};

}  // namespace qxw
