#include "commonui/UI/Views/QXWalletRefresh/QXWalletRefreshTableFooterView.h"

#include <px/rt/Responds.h>

namespace qxw {

using namespace px::ui;

QXWalletRefreshTableFooterViewRef QXWalletRefreshTableFooterView::createWithFrame(const Rect& frame) {
    auto view = make<QXWalletRefreshTableFooterView>();
    view->initWithFrame(frame);
    return view;
}

void QXWalletRefreshTableFooterView::initWithFrame(const Rect& frame) {
    QXWalletRefreshStatusView::initWithFrame(frame);
    button_ = Button::createWithFrame(bounds());
    button_->addTargetActionForControlEvents(self<QXWalletRefreshTableFooterView>(),
                                             &QXWalletRefreshTableFooterView::clickButton, ControlEventTouchUpInside,
                                             "clickButton");
    addSubview(button_);
    setState(kNormal);
}

void QXWalletRefreshTableFooterView::setState(long state) {
    switch (state) {
    case kNormal:
        showStatus(isPullToGetMore_ ? "上拉刷新" : "上拉加载更多", false);
        break;
    case kAllLoaded:
        showStatus("已全部加载", false);
        break;
    case kNoData:
        showStatus("无数据", false);
        break;
    case kLoading:
        showStatus("加载中...", true);
        break;
    case kCustom:
    case kCustomLoadable:
        showStatus(customString_, false);
        break;
    case kEmpty:
        showStatus("", false);
        break;
    default:
        break;
    }
    state_ = state;
}

bool QXWalletRefreshTableFooterView::delegateIsLoading() {
    auto d = px::rt::responds<QXWalletRefreshTableFooterDelegate_QXWalletRefreshTableFooterDataSourceIsLoading>(
        delegate_.lock());
    return d && d->QXWalletRefreshTableFooterDataSourceIsLoading(self<QXWalletRefreshTableFooterView>());
}

void QXWalletRefreshTableFooterView::QXWalletRefreshScrollViewDidScroll(const ScrollViewRef& scrollView) {
    const double y = scrollView->contentOffset().y;
    const double h = scrollView->frame().size.height;
    const double s = scrollView->contentSize().height;
    if (state_ == kLoading) {
        scrollView->setContentInset(EdgeInsets(0, 0, kTriggerOffset, 0));
    } else if (scrollView->isDragging()) {
        const bool loading = delegateIsLoading();
        if (state_ == kPulling && y + h < s + kTriggerOffset && y > 0 && !loading) {
            setState(kNormal);
        } else if ((state_ == kNormal || state_ == kCustomLoadable) && !loading && y + h > s + kTriggerOffset) {
            if (auto d =
                    px::rt::responds<QXWalletRefreshTableFooterDelegate_QXWalletRefreshTableFooterDidTriggerRefresh>(
                        delegate_.lock())) {
                d->QXWalletRefreshTableFooterDidTriggerRefresh(self<QXWalletRefreshTableFooterView>());
            }
            setState(kLoading);
        }
        if (scrollView->contentInset().bottom != 0) scrollView->setContentInset(EdgeInsets());
    }
}

void QXWalletRefreshTableFooterView::QXWalletRefreshScrollViewDataSourceDidFinishedLoadingWithState(
    const ScrollViewRef& scrollView, long state) {
    QXWalletRefreshScrollViewDataSourceDidFinishedLoadingWithStateWithScrollResetAnimation(scrollView, state, true);
}

void QXWalletRefreshTableFooterView::
    QXWalletRefreshScrollViewDataSourceDidFinishedLoadingWithStateWithScrollResetAnimation(
        const ScrollViewRef& scrollView, long state, bool resetAnimation) {
    if (resetAnimation) {
        View::animateWithDurationAnimations(0.3, [scrollView] { scrollView->setContentInset(EdgeInsets()); });
    }
    setState(state);
}

void QXWalletRefreshTableFooterView::clickButton(const px::ObjectRef& sender) {
    (void)sender;
    if (!canClickFooter_) return;
    if (auto d =
            px::rt::responds<QXWalletRefreshTableFooterDelegate_QXWalletRefreshTableFooterClick>(delegate_.lock())) {
        d->QXWalletRefreshTableFooterClick(self<QXWalletRefreshTableFooterView>());
    }
}

}  // namespace qxw
