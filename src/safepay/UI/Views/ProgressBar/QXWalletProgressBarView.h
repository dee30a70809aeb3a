#pragma once
#include <memory>
#include <vector>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Color.h>
#include <px/ui/View.h>

#include "safepay/UI/Views/ProgressBar/QXWalletProgressSecView.h"

namespace qxw {

// A thin bar of equal sections, 1 point apart; the sections before the current one are filled.
// The current section stays between 0 and the number of sections.
class QXWalletProgressBarView : public px::ui::View {
    PX_CLASS("QXWalletProgressBarView")
    static std::shared_ptr<QXWalletProgressBarView> createWithFrameSections(const px::ui::Rect& frame,
                                                                            unsigned sections);
    static std::shared_ptr<QXWalletProgressBarView> create() { return createWithFrameSections(px::ui::Rect{}, 0); }
    static std::shared_ptr<QXWalletProgressBarView> createWithFrame(const px::ui::Rect& frame) {
        return createWithFrameSections(frame, 0);
    }
    static std::shared_ptr<QXWalletProgressBarView> createWithSections(unsigned sections) {
        return createWithFrameSections(px::ui::Rect{}, sections);
    }
    static void registerClass();
    static double defaultHeight() { return 3.0; }
    virtual void initWithFrameSections(const px::ui::Rect& frame, unsigned sections);
    // A bar of no sections: the colours are set all the same.
    void initWithFrame(const px::ui::Rect& frame) override { initWithFrameSections(frame, 0); }

    unsigned numberOfSections() const { return numberOfSections_; }
    // Replaces the sections by that many new ones.
    void setNumberOfSections(unsigned sections);
    const std::vector<QXWalletProgressSecViewRef>& sectionViews() const { return sectionViews_; }
    unsigned currentSection() const { return currentSection_; }
    // Fills every section below k (at most the number of sections) without animation.
    void setCurrentSection(unsigned k);
    px::ui::ColorRef barColor() const { return barColor_; }
    void setBarColor(const px::ui::ColorRef& color);
    px::ui::ColorRef fillColor() const { return fillColor_; }
    void setFillColor(const px::ui::ColorRef& color);

    // Fills the current section and moves on; nothing once every section is filled.
    void stepIncreaseCountWithAnimated(bool animated);
    // Clears the section before the current one and moves back; the first stays filled.
    void stepDecreaseCountWithAnimated(bool animated);

    void layoutSubviews() override;

protected:
    QXWalletProgressBarView() = default;
    friend struct px::ui::UiAccess;

private:
    unsigned numberOfSections_ = 0;
    std::vector<QXWalletProgressSecViewRef> sectionViews_;
    unsigned currentSection_ = 0;
    px::ui::ColorRef barColor_;
    px::ui::ColorRef fillColor_;
};

using QXWalletProgressBarViewRef = std::shared_ptr<QXWalletProgressBarView>;

}  // namespace qxw
