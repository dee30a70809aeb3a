#include "commonui/UI/Views/QXWalletRefresh/QXWalletRefreshTableHeaderView.h"

#include <algorithm>

#include <px/rt/Responds.h>

namespace qxw {

using namespace px::ui;

namespace {
constexpr double kLoadingInset = 60;
}  // namespace

QXWalletRefreshTableHeaderViewRef QXWalletRefreshTableHeaderView::createWithFrame(const Rect& frame) {
    auto view = make<QXWalletRefreshTableHeaderView>();
    view->initWithFrame(frame);
    return view;
}

void QXWalletRefreshTableHeaderView::initWithFrame(const Rect& frame) {
    QXWalletRefreshStatusView::initWithFrame(frame);
    setState(kNormal);
}

void QXWalletRefreshTableHeaderView::setState(long state) {
    switch (state) {
    case kPulling:
        statusLabel_->setText("松开即可刷新");  // the spinner is left as it is
        break;
    case kNormal:
        showStatus(isPullToGetMore_ ? "下拉加载更多" : "下拉可以刷新", false);
        break;
    case kAllLoaded:
        showStatus("已全部加载", false);
        break;
    case kNoData:
        showStatus("无数据", false);
        break;
    case kLoading:
        showStatus(isPullToGetMore_ ? "加载中……" : "正在刷新...", true);
        break;
    default:
        break;
    }
    state_ = state;
}

bool QXWalletRefreshTableHeaderView::delegateIsLoading() {
    auto d = px::rt::responds<QXWalletRefreshTableHeaderDelegate_QXWalletRefreshTableHeaderDataSourceIsLoading>(
        delegate_.lock());
    return d && d->QXWalletRefreshTableHeaderDataSourceIsLoading(self<QXWalletRefreshTableHeaderView>());
}

void QXWalletRefreshTableHeaderView::QXWalletRefreshScrollViewDidScroll(const ScrollViewRef& scrollView) {
    const double y = scrollView->contentOffset().y;
    if (state_ == kLoading) {
        const double top = std::clamp(-y, 0.0, kLoadingInset);
        scrollView->setContentInset(EdgeInsets(top, 0, 0, 0));
    } else if (scrollView->isDragging()) {
        const bool loading = delegateIsLoading();
        if (state_ == kPulling && y > -kTriggerOffset && y < 0 && !loading) {
            setState(kNormal);
        } else if (state_ == kNormal && y < -kTriggerOffset && !loading) {
            setState(kPulling);
        }
        if (scrollView->contentInset().top != 0) scrollView->setContentInset(EdgeInsets());
    }
}

void QXWalletRefreshTableHeaderView::QXWalletRefreshScrollViewDidEndDragging(const ScrollViewRef& scrollView) {
    if (delegateIsLoading() || scrollView->contentOffset().y > -kTriggerOffset) return;
    if (auto d = px::rt::responds<QXWalletRefreshTableHeaderDelegate_QXWalletRefreshTableHeaderDidTriggerRefresh>(
            delegate_.lock())) {
        d->QXWalletRefreshTableHeaderDidTriggerRefresh(self<QXWalletRefreshTableHeaderView>());
    }
    setState(kLoading);
    View::animateWithDurationAnimations(
        0.2, [scrollView] { scrollView->setContentInset(EdgeInsets(kLoadingInset, 0, 0, 0)); });
}

void QXWalletRefreshTableHeaderView::QXWalletRefreshScrollViewDataSourceDidFinishedLoading(
    const ScrollViewRef& scrollView) {
    View::animateWithDurationAnimations(0.3, [scrollView] { scrollView->setContentInset(EdgeInsets()); });
    setState(kNormal);
}

}  // namespace qxw
