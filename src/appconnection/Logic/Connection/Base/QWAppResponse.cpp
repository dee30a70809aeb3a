#include "appconnection/Logic/Connection/Base/QWAppResponse.h"

#include "appconnection/Logic/Connection/Base/QWAppConnectionConstants.h"

namespace qxw {

std::shared_ptr<QWAppResponse> QWAppResponse::create() { return std::shared_ptr<QWAppResponse>(new QWAppResponse()); }

std::shared_ptr<QWAppResponse> QWAppResponse::initWithDictionary(const px::Dictionary& d) {
    auto r = create();
    if (d.contains(kQWAppRspCode)) r->retCode_ = int32_t(d.objectForKey(kQWAppRspCode).intValue());
    px::Value message = d.objectForKey(kQWAppRspMessage);
    if (message.isString()) r->message_ = message.string();
    r->setContent(d.objectForKey(kQWAppRspContent));
    return r;
}

px::Dictionary QWAppResponse::jsonDictionary() const {
    px::Dictionary d;
    d.set(kQWAppRspCode, px::Value(int(retCode_)));
    d.set(kQWAppRspMessage, message_.isNil() ? px::String("") : message_);
    d.set(kQWAppRspContent, content_.isDictionary() ? content_ : px::Value::null());
    return d;
}

}  // namespace qxw
