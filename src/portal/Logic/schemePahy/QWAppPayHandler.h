#pragma once
#include <memory>

#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "appconnection/Logic/Connection/Server/QWAppHandler.h"
#include "portal/Logic/schemePahy/QXWalletSchemePayInfo.h"

namespace qxw {

// Serves "pay" requests of other applications: the request's order is paid
// through the main manager and the result goes back to the calling app.
class QWAppPayHandler : public QWAppHandler {
    PX_CLASS("QWAppPayHandler")
    static std::shared_ptr<QWAppPayHandler> create();

    px::String handlerSelectorForAction(const px::String& method) const override;

    // The host's SDK delegate (QXWalletSDKMainManagerDelegate), held weakly.
    px::ObjectRef sdkDelegate() const { return sdkDelegate_.lock(); }
    void setSdkDelegate(const px::ObjectRef& d) { sdkDelegate_ = d; }
    // The request being paid.
    QXWalletSchemePayInfoRef schamePayInfo;

    // "pay:": hands the request to a handler of its own (with the caller's answer block), which
    // keeps the request, records the enter event and starts the pay.
    void pay(const px::Dictionary& params);
    void doPay();
    // Answers to the calling application.
    void userCancelPay();
    void payFinishFaildInfos(const px::ErrorRef& error, const px::Value& infos);
    void payFinishSuccess(const px::Dictionary& result);

protected:
    QWAppPayHandler() = default;

private:
    void startPay(const px::Dictionary& params);
    void answer(const px::Value& content, const px::ErrorRef& error);
    std::weak_ptr<px::Object> sdkDelegate_;
};

using QWAppPayHandlerRef = std::shared_ptr<QWAppPayHandler>;

}  // namespace qxw
