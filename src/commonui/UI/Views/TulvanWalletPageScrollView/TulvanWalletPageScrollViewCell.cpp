/*
 * Builds page cells and passes their touches on to the page scroll view they belong to. Each touch
 * override runs the base View handling first, then locks the weak owner link and calls the
 * matching owner method with the cell itself; without a living owner only the base handling
 * happens.
 */
#include "commonui/UI/Views/TulvanWalletPageScrollView/TulvanWalletPageScrollViewCell.h"

#include "commonui/UI/Views/TulvanWalletPageScrollView/TulvanWalletPageScrollView.h"

namespace qxw {

using namespace px::ui;

std::shared_ptr<TulvanWalletPageScrollViewCell> TulvanWalletPageScrollViewCell::createWithReuseIdentifier(
    const px::String& identifier) {
    auto cell = make<TulvanWalletPageScrollViewCell>();
    cell->initWithReuseIdentifier(identifier);
    return cell;
}

void TulvanWalletPageScrollViewCell::initWithReuseIdentifier(const px::String& identifier) {
    initWithFrame(Rect());
    reuseIdentifie_ = identifier;
    // Content larger than the page is cut at its bounds, so it can't draw over a neighbouring
    // page.
    setClipsToBounds(true);
}

void TulvanWalletPageScrollViewCell::touchesBeganWithEvent(const TouchSet& touches, const EventRef& event) {
    View::touchesBeganWithEvent(touches, event);
    // The locked pointer keeps the owner alive until its handler returns.
    if (auto owner = pageScrollView()) owner->cellTouchBegan(self<TulvanWalletPageScrollViewCell>());
}

void TulvanWalletPageScrollViewCell::touchesEndedWithEvent(const TouchSet& touches, const EventRef& event) {
    View::touchesEndedWithEvent(touches, event);
    if (auto owner = pageScrollView()) owner->cellTouchEnded(self<TulvanWalletPageScrollViewCell>());
}

void TulvanWalletPageScrollViewCell::touchesCancelledWithEvent(const TouchSet& touches, const EventRef& event) {
    View::touchesCancelledWithEvent(touches, event);
    if (auto owner = pageScrollView()) owner->cellTouchCancelled(self<TulvanWalletPageScrollViewCell>());
}

}  // namespace qxw
