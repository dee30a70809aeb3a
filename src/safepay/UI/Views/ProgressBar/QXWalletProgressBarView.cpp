/*
 * Keeps a row of section views in line with one number, currentSection_, which is both the count
 * of filled sections and the index of the next one to fill. Changing the section count rebuilds
 * the row, layout places it and fills it again, and the step methods move the number by one with
 * optional animation. The bar's colours are stored as well as passed on, so that rebuilt sections
 * get them too.
 */
#include "safepay/UI/Views/ProgressBar/QXWalletProgressBarView.h"

#include <algorithm>
#include <px/ui/Make.h>

namespace qxw {

std::shared_ptr<QXWalletProgressBarView> QXWalletProgressBarView::createWithFrameSections(const px::ui::Rect& frame,
                                                                                          unsigned sections) {
    auto v = px::ui::make<QXWalletProgressBarView>();
    v->initWithFrameSections(frame, sections);
    return v;
}

void QXWalletProgressBarView::initWithFrameSections(const px::ui::Rect& frame, unsigned sections) {
    // The qualified call matters: this class's own initWithFrame forwards to this method and would
    // recurse without end. The colours are set before the sections, which copy them on creation.
    px::ui::View::initWithFrame(frame);
    barColor_ = QXWalletProgressSecView::defaultSectionColor();
    fillColor_ = QXWalletProgressSecView::defaultFillColor();
    setNumberOfSections(sections);
}

void QXWalletProgressBarView::setNumberOfSections(unsigned sections) {
    for (auto& s : sectionViews_) s->removeFromSuperview();
    sectionViews_.clear();
    numberOfSections_ = sections;
    for (unsigned i = 0; i < sections; ++i) {
        auto s = QXWalletProgressSecView::create();
        s->setBgColor(barColor_);
        s->setFillColor(fillColor_);
        addSubview(s);
        sectionViews_.push_back(s);
    }
    // A smaller row pulls the position back, for example from 4 to 3. The new sections are still
    // empty here; the layout pass fills them.
    currentSection_ = std::min(currentSection_, numberOfSections_);
    setNeedsLayout();
}

void QXWalletProgressBarView::layoutSubviews() {
    const auto size = bounds().size;
    const std::size_t n = sectionViews_.size();
    // With no sections, n - 1 would wrap round and the width would be divided by zero.
    if (n > 0) {
        // The n - 1 gaps of 1 point come off first: 320 points and 4 sections give (320 - 3) / 4 =
        // 79.25, with sections starting at 0, 80.25, 160.5 and 240.75.
        const double width = (size.width - double(n - 1)) / double(n);
        for (std::size_t i = 0; i < n; ++i) {
            sectionViews_[i]->setFrame(px::ui::Rect{double(i) * (width + 1.0), 0, width, size.height});
        }
    }
    // A filling has the width its section had when it was filled, so it must be set again after
    // the frames change.
    setCurrentSection(currentSection_);
}

void QXWalletProgressBarView::setCurrentSection(unsigned k) {
    k = std::min(k, unsigned(sectionViews_.size()));
    // Only fills: sections from k on are left as they are. Emptying one is the work of
    // stepDecreaseCountWithAnimated.
    for (unsigned i = 0; i < k; ++i) sectionViews_[i]->fillWithAnimated(false);
    currentSection_ = k;
}

void QXWalletProgressBarView::setBarColor(const px::ui::ColorRef& color) {
    barColor_ = color;
    for (auto& s : sectionViews_) s->setBgColor(color);
}

void QXWalletProgressBarView::setFillColor(const px::ui::ColorRef& color) {
    fillColor_ = color;
    for (auto& s : sectionViews_) s->setFillColor(color);
}

void QXWalletProgressBarView::stepIncreaseCountWithAnimated(bool animated) {
    if (currentSection_ >= sectionViews_.size()) return;
    sectionViews_[currentSection_]->fillWithAnimated(animated);
    ++currentSection_;
}

void QXWalletProgressBarView::stepDecreaseCountWithAnimated(bool animated) {
    // At 3 this clears index 2 and moves to 2; at 1 or 0 it does nothing.
    if (currentSection_ <= 1) return;
    sectionViews_[currentSection_ - 1]->clearWithAnimated(animated);
    --currentSection_;
}

void QXWalletProgressBarView::registerClass() {
    px::rt::ClassBuilder<QXWalletProgressBarView>("UIView").registerClass();
}

}  // namespace qxw
