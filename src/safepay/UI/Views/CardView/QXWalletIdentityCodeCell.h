#pragma once
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/GestureRecognizer.h>
#include <px/ui/ImageView.h>

#include "commonui/UI/Views/QXWalletInputCell/QXWalletInputCell.h"

namespace qxw {

// The identity cell's delegate: asked to let the user choose another identity type.
class QXWalletIdentityCellDelegate {
public:
    virtual ~QXWalletIdentityCellDelegate() = default;
    virtual void didPressedChooseIdentityType() = 0;
};

// The card form's row for the holder's identity number: an input cell whose title names the
// chosen identity type. With two or more accepted types a small hint mark follows the title and
// a tap on the title asks the identity delegate to let the user choose another type. The types
// are fixed at creation; the chosen one is kept by the form (the cell only shows its name).
class QXWalletIdentityCodeCell : public QXWalletInputCell {
    PX_CLASS("QXWalletIdentityCodeCell")
    // types: QXWalletIdentityTypeItem objects, or nil.
    static std::shared_ptr<QXWalletIdentityCodeCell> createWithStyleReuseIdentifierIdentityTypes(
        px::ui::TableViewCellStyle style, const px::String& reuseIdentifier,
        const std::shared_ptr<px::MutableArray>& types);

    std::shared_ptr<px::MutableArray> identityTypes() const { return identityTypes_; }
    px::ObjectRef identitityDelegate() const { return identitityDelegate_.lock(); }
    void setIdentitityDelegate(const std::weak_ptr<px::Object>& d) { identitityDelegate_ = d; }
    px::ui::ImageViewRef multiIdentityTypesView() const { return multiIdentityTypesView_; }

    // The hint mark after the title and the title's tap.
    void showMultiIdentityTypes();
    void tapMultiIdentityTypes(const px::ui::GestureRecognizerRef& tap);
    // The title's text, laid out at once.
    void setTitleText(const px::String& text);
    void layoutSubviews() override;

protected:
    QXWalletIdentityCodeCell() = default;
    friend struct px::ui::UiAccess;

private:
    std::shared_ptr<px::MutableArray> identityTypes_;
    std::weak_ptr<px::Object> identitityDelegate_;
    px::ui::ImageViewRef multiIdentityTypesView_;
};

using QXWalletIdentityCodeCellRef = std::shared_ptr<QXWalletIdentityCodeCell>;

}  // namespace qxw
