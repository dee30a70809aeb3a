#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressIndicator.h"

#include <px/ui/Layer.h>
#include <px/ui/Make.h>

#include "commonui/Utils/UIColor+CommonUI.h"

namespace qxw {

using namespace px::ui;

std::shared_ptr<QXWalletProgressIndicator> QXWalletProgressIndicator::create() {
    return createWithFrame(Rect(0, 0, 30, 7));
}

std::shared_ptr<QXWalletProgressIndicator> QXWalletProgressIndicator::createWithFrame(const Rect& frame) {
    auto v = make<QXWalletProgressIndicator>();
    v->initWithFrame(frame);
    v->dotCount_ = 3;
    v->setupViews();
    return v;
}

QXWalletProgressIndicator::~QXWalletProgressIndicator() { stopAnimation(); }

void QXWalletProgressIndicator::setupViews() {
    dotColors_ = {CommonUI::colorWithStr("ffffff"), CommonUI::colorWithStr("a5a5a5"), CommonUI::colorWithStr("818181")};
    for (auto& d : dotViews_) d->removeFromSuperview();
    dotViews_.clear();
    for (unsigned i = 0; i < dotCount_; ++i) {
        auto dot = View::createWithFrame(Rect(12.0 * i, 0, 6, 6));
        dot->layer()->setCornerRadius(3);
        dot->setClipsToBounds(true);
        dot->setBackgroundColor(i < dotColors_.size() ? dotColors_[i] : Color::clearColor());
        addSubview(dot);
        dotViews_.push_back(dot);
    }
}

void QXWalletProgressIndicator::startAnimation() {
    if (timer_) timer_->invalidate();
    std::weak_ptr<QXWalletProgressIndicator> weak =
        std::static_pointer_cast<QXWalletProgressIndicator>(shared_from_this());
    timer_ = DisplayLink::displayLinkWithTarget(weak, [weak](const DisplayLinkRef& link) {
        if (auto self = weak.lock()) self->updateDots(link);
    });
    timer_->setFrameInterval(15);
    timer_->addToRunLoop();
}

void QXWalletProgressIndicator::stopAnimation() {
    if (!timer_) return;
    timer_->invalidate();
    timer_ = nullptr;
}

void QXWalletProgressIndicator::updateDots(const DisplayLinkRef&) {
    if (dotViews_.empty()) return;
    auto saved = dotViews_.back()->backgroundColor();
    for (std::size_t j = dotViews_.size() - 1; j >= 1; --j)
        dotViews_[j]->setBackgroundColor(dotViews_[j - 1]->backgroundColor());
    dotViews_[0]->setBackgroundColor(saved);
}

}  // namespace qxw
