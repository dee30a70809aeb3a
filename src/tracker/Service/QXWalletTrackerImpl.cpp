#include "tracker/Service/QXWalletTrackerImpl.h"

#include <px/base/Log.h>
#include <px/system/Session.h>

#include "foundation/Utils/Context/QXWalletContext.h"
#include "tracker/Service/QXWalletTrackerRuleFile.h"
#include "tracker/Utils/QXWalletTrackerSupport.h"

namespace qxw {

std::shared_ptr<QXWalletTrackerImpl> QXWalletTrackerImpl::create() {
    auto t = std::shared_ptr<QXWalletTrackerImpl>(new QXWalletTrackerImpl());
    t->initForSingleton();
    return t;
}

std::shared_ptr<QXWalletTrackerImpl> QXWalletTrackerImpl::sharedManager() {
    return px::system::session().singleton<QXWalletTrackerImpl>();
}

QXWalletTrackerImpl::~QXWalletTrackerImpl() { hooks_.removeAll(); }

void QXWalletTrackerImpl::initForSingleton() {
    trackerQueue_ = px::dispatch::Queue::createSerial(kQXWalletTrackerQueueLabel);
}

bool QXWalletTrackerImpl::closed() const { return !trackerManager_ || trackerManager_->isClosedTracker(); }

void QXWalletTrackerImpl::start() {
    {
        std::lock_guard<std::recursive_mutex> lock(stateMutex_);
        if (started_) return;
        started_ = true;
        basicInfo_ = QXWalletTrackerBaseInfoModel::create();
        trackerManager_ = QXWalletTrackerManager::create();
        requestDic_.clear();
    }
    basicInfo_->initInfo();
    if (!trackerManager_->isClosedTracker()) dealEvent();
    std::weak_ptr<QXWalletTrackerImpl> weak = self<QXWalletTrackerImpl>();
    const auto guard = launch_;
    trackerQueue_->async([weak, guard] {
        auto s = weak.lock();
        if (!s || !guard.current()) return;
        if (auto context = QXWalletContextGet()) context->registerServiceForName(s, kQXWalletTrackerServiceName);
    });
}

void QXWalletTrackerImpl::dealEvent() { trackerrules::applyRuleFile(*this); }

QXWalletTrackerPageRef QXWalletTrackerImpl::tmpVistedPage() const {
    std::lock_guard<std::recursive_mutex> lock(stateMutex_);
    return tmpVistedPage_;
}

QXWalletTrackerPageRef QXWalletTrackerImpl::currentPage() const {
    std::lock_guard<std::recursive_mutex> lock(stateMutex_);
    return currentPage_;
}

QXWalletTrackerPageRef QXWalletTrackerImpl::preVisitedPage() const {
    std::lock_guard<std::recursive_mutex> lock(stateMutex_);
    return preVisitedPage_;
}

QXWalletTrackerContextRef QXWalletTrackerImpl::context() const {
    std::lock_guard<std::recursive_mutex> lock(stateMutex_);
    return context_;
}

px::Array QXWalletTrackerImpl::configRequestMaps() const {
    std::lock_guard<std::recursive_mutex> lock(stateMutex_);
    return configRequestMaps_;
}

std::size_t QXWalletTrackerImpl::requestsInFlight() const {
    std::lock_guard<std::recursive_mutex> lock(stateMutex_);
    return requestDic_.size();
}

}  // namespace qxw
