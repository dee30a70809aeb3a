#include "portal/Logic/schemePahy/QWAppPayHandler.h"

namespace qxw {

std::shared_ptr<QWAppPayHandler> QWAppPayHandler::create() {
    return std::shared_ptr<QWAppPayHandler>(new QWAppPayHandler());
}

px::String QWAppPayHandler::handlerSelectorForAction(const px::String& method) const {
    return method == "pay" ? px::String("pay:") : px::String();
}

}  // namespace qxw
