#include "commonlogic/Utils/QXWTNetwork/QXWTNetClient.h"

#include <px/system/Session.h>

namespace qxw {

std::shared_ptr<QXWTNetClient> QXWTNetClient::create() {
    auto c = std::shared_ptr<QXWTNetClient>(new QXWTNetClient());
    c->init();
    return c;
}

std::shared_ptr<QXWTNetClient> QXWTNetClient::shareClient() { return px::system::session().singleton<QXWTNetClient>(); }

void QXWTNetClient::registerClass() { px::rt::ClassBuilder<QXWTNetClient>("NSObject").registerClass(); }

void QXWTNetClient::init() {
    requestQueue_ = px::dispatch::OperationQueue::create();
    requestQueue_->setMaxConcurrentOperationCount(kQXWTMaxConcurrentRequests);
}

int64_t QXWTNetClient::getDataWithRequestSuccessBlockFailureBlock(const QXWTRequestRef& request,
                                                                  QXWTRequestOperation::SuccessBlock success,
                                                                  QXWTRequestOperation::FailureBlock failure) {
    auto op = QXWTRequestOperation::create(request);
    op->setSuccessBlock(std::move(success));
    op->setFailureBlock(std::move(failure));
    requestQueue_->addOperation(op);
    return op->requestID();
}

void QXWTNetClient::cancelRequest(int64_t) {}

}  // namespace qxw
