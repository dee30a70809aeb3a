#pragma once
#include <memory>

#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>
#include <px/ui/ScrollView.h>

#include "commonui/UI/Views/QXWalletRefresh/QXWalletRefreshStatusView.h"

namespace qxw {

class QXWalletRefreshTableFooterView;
using QXWalletRefreshTableFooterViewRef = std::shared_ptr<QXWalletRefreshTableFooterView>;

// What the footer asks its delegate; each is sent only when the delegate answers it.
class QXWalletRefreshTableFooterDelegate_QXWalletRefreshTableFooterDataSourceIsLoading {
public:
    virtual ~QXWalletRefreshTableFooterDelegate_QXWalletRefreshTableFooterDataSourceIsLoading() = default;
    virtual bool QXWalletRefreshTableFooterDataSourceIsLoading(const QXWalletRefreshTableFooterViewRef& view) = 0;
};
class QXWalletRefreshTableFooterDelegate_QXWalletRefreshTableFooterDidTriggerRefresh {
public:
    virtual ~QXWalletRefreshTableFooterDelegate_QXWalletRefreshTableFooterDidTriggerRefresh() = default;
    virtual void QXWalletRefreshTableFooterDidTriggerRefresh(const QXWalletRefreshTableFooterViewRef& view) = 0;
};
class QXWalletRefreshTableFooterDelegate_QXWalletRefreshTableFooterClick {
public:
    virtual ~QXWalletRefreshTableFooterDelegate_QXWalletRefreshTableFooterClick() = default;
    virtual void QXWalletRefreshTableFooterClick(const QXWalletRefreshTableFooterViewRef& view) = 0;
};

// Load-more below a list's content: pulled 65 points past the end while
// dragging it asks its delegate to load and holds a 65-point bottom inset;
// it can also be tapped. The owner forwards its scroll-view events.
class QXWalletRefreshTableFooterView : public QXWalletRefreshStatusView {
    PX_CLASS("QXWalletRefreshTableFooterView")
    enum State : long {
        kPulling = 0,
        kNormal = 1,
        kAllLoaded = 2,
        kNoData = 3,
        kLoading = 4,
        kCustom = 5,
        kCustomLoadable = 6,
        kEmpty = 7
    };

    static QXWalletRefreshTableFooterViewRef createWithFrame(const px::ui::Rect& frame);
    void initWithFrame(const px::ui::Rect& frame) override;

    void setState(long state) override;
    bool canClickFooter() const { return canClickFooter_; }
    void setCanClickFooter(bool v) { canClickFooter_ = v; }
    px::ui::ButtonRef button() const { return button_; }

    void QXWalletRefreshScrollViewDidScroll(const px::ui::ScrollViewRef& scrollView);
    void QXWalletRefreshScrollViewDataSourceDidFinishedLoadingWithState(const px::ui::ScrollViewRef& scrollView,
                                                                        long state);
    void QXWalletRefreshScrollViewDataSourceDidFinishedLoadingWithStateWithScrollResetAnimation(
        const px::ui::ScrollViewRef& scrollView, long state, bool resetAnimation);
    void clickButton(const px::ObjectRef& sender);

protected:
    QXWalletRefreshTableFooterView() = default;
    friend struct px::ui::UiAccess;

private:
    bool delegateIsLoading();
    bool canClickFooter_ = false;
    px::ui::ButtonRef button_;
};

}  // namespace qxw
