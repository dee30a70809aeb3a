#include "safepay/UI/Views/CardView/QXWalletIdentityCodeCell.h"

#include <algorithm>
#include <cmath>
#include <px/rt/Responds.h>
#include <px/ui/Screen.h>

#include "commonui/Utils/UIImage+CommonUI.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

namespace qxw {

using namespace px::ui;

namespace {
float s(float k) { return std::ceil(k * QXWalletScreenWidth() / 320.0f); }
}  // namespace

std::shared_ptr<QXWalletIdentityCodeCell> QXWalletIdentityCodeCell::createWithStyleReuseIdentifierIdentityTypes(
    TableViewCellStyle style, const px::String& reuseIdentifier, const std::shared_ptr<px::MutableArray>& types) {
    auto cell = TableViewCell::createAs<QXWalletIdentityCodeCell>(style, reuseIdentifier);
    cell->identityTypes_ = types;
    if (types && types->count() >= 2) cell->showMultiIdentityTypes();
    return cell;
}

void QXWalletIdentityCodeCell::showMultiIdentityTypes() {
    auto title = titleLabel();
    const Rect t = title->frame();
    multiIdentityTypesView_ = ImageView::createWithFrame(Rect(t.width() - 5, t.height() - 5, 5, 5));
    multiIdentityTypesView_->setAutoresizingMask(ViewAutoresizingFlexibleLeftMargin |
                                                 ViewAutoresizingFlexibleTopMargin);
    multiIdentityTypesView_->setImage(CommonUI::qxw_bundleFileImageNamed("tulvan_wallet_multiIdentityType_hint@3x"));
    title->addSubview(multiIdentityTypesView_);
    std::weak_ptr<QXWalletIdentityCodeCell> weak =
        std::static_pointer_cast<QXWalletIdentityCodeCell>(shared_from_this());
    auto tap = TapGestureRecognizer::create();
    tap->addTarget(weak, [weak](const GestureRecognizerRef& g) {
        auto self = weak.lock();
        if (self && g->state() == GestureRecognizerState::Ended) self->tapMultiIdentityTypes(g);
    });
    title->addGestureRecognizer(tap);
    title->setUserInteractionEnabled(true);
}

void QXWalletIdentityCodeCell::tapMultiIdentityTypes(const GestureRecognizerRef&) {
    if (auto d = px::rt::responds<QXWalletIdentityCellDelegate>(identitityDelegate()))
        d->didPressedChooseIdentityType();
}

void QXWalletIdentityCodeCell::setTitleText(const px::String& text) {
    QXWalletInputCell::setTitleText(text);
    setNeedsLayout();
    layoutIfNeeded();
}

void QXWalletIdentityCodeCell::layoutSubviews() {
    QXWalletInputCell::layoutSubviews();
    auto title = titleLabel();
    Rect t = title->frame();
    const Size text = QXWalletPaySDKPublic::stringSizeWithFontWithSizeWithString(
        title->font(), Size(QXWalletScreenWidth(), t.height()), title->text());
    const float tw = static_cast<float>(text.width), th = static_cast<float>(text.height);
    if (multiIdentityTypesView_)
        multiIdentityTypesView_->setFrame(Rect(tw + 4, (t.height() - th) / 2 + th - 7.5, 5, 5));
    title->setFrame(Rect(t.x(), t.y(), std::max(tw, s(75)), t.height()));
    t = title->frame();
    auto field = detailTextField();
    if (!field) return;
    const Rect f = field->frame();
    const float standardWidth =
        std::ceil((QXWalletScreenWidth() - (s(75) + t.x()) - t.x() - 18) * QXWalletScreenWidth() / 320.0f);
    if (tw + 19 > s(75) + 15) {
        const double left = t.maxX() + 19;
        const double right = (s(75) + 15) + standardWidth;  // the field's right edge stays put
        field->setFrame(Rect(left, f.y(), right - left, f.height()));
    } else {
        field->setFrame(Rect(s(75) + 15, f.y(), standardWidth, f.height()));
    }
}

}  // namespace qxw
