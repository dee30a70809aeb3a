#include "commonlogic/Logic/Manager/QXWalletSDKMainManagerLink.h"

#include <mutex>

namespace qxw {

namespace {
struct Links {
    std::mutex mutex;
    QXWalletSDKMainManagerLink::RootSource root;
    QXWalletSDKMainManagerLink::StyleSource style;
    QXWalletSDKMainManagerLink::PayFailedSink payFailed;
    QXWalletSDKMainManagerLink::LookCopier look;
};
Links& links() {
    static Links l;
    return l;
}
}  // namespace

px::ui::ViewControllerRef QXWalletSDKMainManagerLink::rootViewController() {
    RootSource source;
    {
        std::lock_guard<std::mutex> lock(links().mutex);
        source = links().root;
    }
    return source ? source() : nullptr;
}

int64_t QXWalletSDKMainManagerLink::oldStatusBarStyle() {
    StyleSource source;
    {
        std::lock_guard<std::mutex> lock(links().mutex);
        source = links().style;
    }
    return source ? source() : 1;
}

void QXWalletSDKMainManagerLink::payFailed(const px::Value& data) {
    PayFailedSink sink;
    {
        std::lock_guard<std::mutex> lock(links().mutex);
        sink = links().payFailed;
    }
    if (sink) sink(data);
}

void QXWalletSDKMainManagerLink::copyNavigationLook() {
    LookCopier copier;
    {
        std::lock_guard<std::mutex> lock(links().mutex);
        copier = links().look;
    }
    if (copier) copier();
}

void QXWalletSDKMainManagerLink::setNavigationLookCopier(LookCopier copier) {
    std::lock_guard<std::mutex> lock(links().mutex);
    links().look = std::move(copier);
}

void QXWalletSDKMainManagerLink::setRootViewControllerSource(RootSource source) {
    std::lock_guard<std::mutex> lock(links().mutex);
    links().root = std::move(source);
}

void QXWalletSDKMainManagerLink::setOldStatusBarStyleSource(StyleSource source) {
    std::lock_guard<std::mutex> lock(links().mutex);
    links().style = std::move(source);
}

void QXWalletSDKMainManagerLink::setPayFailedSink(PayFailedSink sink) {
    std::lock_guard<std::mutex> lock(links().mutex);
    links().payFailed = std::move(sink);
}

}  // namespace qxw
