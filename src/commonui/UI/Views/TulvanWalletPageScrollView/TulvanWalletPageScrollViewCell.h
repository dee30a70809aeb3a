/*
 * A page cell that keeps its reuse identifier, an index and a link to its scroll view. The
 * identifier is stored by the init and has no setter, while index and owner are set separately.
 */
#pragma once
#include <memory>

#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/View.h>

namespace qxw {

// Declared forward because the scroll view's header includes this one, so including it here would
// be circular.
class TulvanWalletPageScrollView;

// A reusable page of a page scroll view. Touches on it pause the owner's
// auto-scroll; a touch that ends reports the page as selected.
class TulvanWalletPageScrollViewCell : public px::ui::View {
    PX_CLASS("TulvanWalletPageScrollViewCell")
    static std::shared_ptr<TulvanWalletPageScrollViewCell> createWithReuseIdentifier(const px::String& identifier);
    virtual void initWithReuseIdentifier(const px::String& identifier);

    const px::String& reuseIdentifie() const { return reuseIdentifie_; }
    unsigned long index() const { return index_; }
    void setIndex(unsigned long i) { index_ = i; }
    std::shared_ptr<TulvanWalletPageScrollView> pageScrollView() const { return pageScrollView_.lock(); }
    void setPageScrollView(const std::weak_ptr<TulvanWalletPageScrollView>& v) { pageScrollView_ = v; }

    void touchesBeganWithEvent(const px::ui::TouchSet& touches, const px::ui::EventRef& event) override;
    void touchesEndedWithEvent(const px::ui::TouchSet& touches, const px::ui::EventRef& event) override;
    void touchesCancelledWithEvent(const px::ui::TouchSet& touches, const px::ui::EventRef& event) override;

protected:
    TulvanWalletPageScrollViewCell() = default;
    friend struct px::ui::UiAccess;

private:
    px::String reuseIdentifie_;
    // Unsigned, while the scroll view counts in signed long: a negative index would wrap to a huge
    // value.
    unsigned long index_ = 0;
    // Weak because the scroll view holds its cells strongly in its visible list and reuse pool; a
    // strong link back would form a cycle.
    std::weak_ptr<TulvanWalletPageScrollView> pageScrollView_;
};
using TulvanWalletPageScrollViewCellRef = std::shared_ptr<TulvanWalletPageScrollViewCell>;

}  // namespace qxw
