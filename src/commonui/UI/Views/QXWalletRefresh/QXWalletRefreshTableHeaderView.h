#pragma once
#include <memory>

#include <px/rt/ClassRegistry.h>
#include <px/ui/ScrollView.h>

#include "commonui/UI/Views/QXWalletRefresh/QXWalletRefreshStatusView.h"

namespace qxw {

class QXWalletRefreshTableHeaderView;
using QXWalletRefreshTableHeaderViewRef = std::shared_ptr<QXWalletRefreshTableHeaderView>;

// What the header asks its delegate; each is sent only when the delegate answers it.
class QXWalletRefreshTableHeaderDelegate_QXWalletRefreshTableHeaderDataSourceIsLoading {
public:
    virtual ~QXWalletRefreshTableHeaderDelegate_QXWalletRefreshTableHeaderDataSourceIsLoading() = default;
    virtual bool QXWalletRefreshTableHeaderDataSourceIsLoading(const QXWalletRefreshTableHeaderViewRef& view) = 0;
};
class QXWalletRefreshTableHeaderDelegate_QXWalletRefreshTableHeaderDidTriggerRefresh {
public:
    virtual ~QXWalletRefreshTableHeaderDelegate_QXWalletRefreshTableHeaderDidTriggerRefresh() = default;
    virtual void QXWalletRefreshTableHeaderDidTriggerRefresh(const QXWalletRefreshTableHeaderViewRef& view) = 0;
};

// Pull-to-refresh above a list's content: pulled 65 points past the top and
// released, it asks its delegate to refresh and holds a 60-point inset while
// loading. The owner forwards its scroll-view events.
class QXWalletRefreshTableHeaderView : public QXWalletRefreshStatusView {
    PX_CLASS("QXWalletRefreshTableHeaderView")
    enum State : long { kPulling = 0, kNormal = 1, kAllLoaded = 2, kNoData = 3, kLoading = 4 };

    static QXWalletRefreshTableHeaderViewRef createWithFrame(const px::ui::Rect& frame);
    void initWithFrame(const px::ui::Rect& frame) override;

    void setState(long state) override;
    bool canPushToGetMore() const { return canPushToGetMore_; }
    void setCanPushToGetMore(bool v) { canPushToGetMore_ = v; }

    void QXWalletRefreshScrollViewDidScroll(const px::ui::ScrollViewRef& scrollView);
    void QXWalletRefreshScrollViewDidEndDragging(const px::ui::ScrollViewRef& scrollView);
    void QXWalletRefreshScrollViewDataSourceDidFinishedLoading(const px::ui::ScrollViewRef& scrollView);

protected:
    QXWalletRefreshTableHeaderView() = default;
    friend struct px::ui::UiAccess;

private:
    bool delegateIsLoading();
    bool canPushToGetMore_ = false;
};

}  // namespace qxw
