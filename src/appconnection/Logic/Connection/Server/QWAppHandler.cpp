#include "appconnection/Logic/Connection/Server/QWAppHandler.h"

namespace qxw {

std::shared_ptr<QWAppHandler> QWAppHandler::create() { return std::shared_ptr<QWAppHandler>(new QWAppHandler()); }

px::String QWAppHandler::identifier() const { return px::rt::classNameOf(*this); }

px::String QWAppHandler::handlerSelectorForAction(const px::String&) const { return {}; }

void QWAppHandler::setResponseBlock(ResponseBlock block) {
    std::lock_guard lock(mutex_);
    responseBlock_ = std::move(block);
}

QWAppHandler::ResponseBlock QWAppHandler::responseBlock() const {
    std::lock_guard lock(mutex_);
    return responseBlock_;
}

void QWAppHandler::responseToClientError(const px::Value& content, const px::ErrorRef& error) {
    if (auto block = responseBlock()) block(content, error);
}

}  // namespace qxw
