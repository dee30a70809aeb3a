#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>

#include "commonlogic/Service/QXWalletSecurityCenterPrivacyService.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "foundation/Utils/Service/QXWalletServiceManager.h"

namespace qxw::testsupport {

// A privacy service whose login id the test sets.
class FakePrivacy : public px::Object, public QXWalletSecurityCenterPrivacyService {
public:
    // Registered in the context under the privacy service's name.
    static std::shared_ptr<FakePrivacy> install() {
        auto privacy = std::make_shared<FakePrivacy>();
        QXWalletContextGet()->serviceManager()->registerServiceForName(privacy,
                                                                       kQXWalletSecurityCenterPrivacyServiceName);
        return privacy;
    }
    px::String loginId = "uid-1";
    void start() override {}
    px::String fetchLoginID() override { return loginId; }
    px::String privacyOpenKey() override { return px::String(); }
    void setPrivacyOpen(bool) override {}
    bool isPrivacyOpen() override { return false; }
    bool isTurnOnPrivacySecurity() override { return false; }
    bool showPasswordMark() override { return false; }
    void resetShowMark(bool) override {}
    void clearPrivacySecurity() override {}
    bool showPasswordVC() override { return false; }
    void resetPrivacySecurity(bool) override {}
    bool isFirstEnterTradeList() override { return false; }
    bool isFirstEnterBalance() override { return false; }
};

}  // namespace qxw::testsupport
