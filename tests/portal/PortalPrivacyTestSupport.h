#pragma once
#include <memory>
#include <vector>

#include <px/base/Object.h>
#include <px/base/String.h>

#include "commonlogic/Service/QXWalletSecurityCenterPrivacyService.h"
#include "foundation/Utils/Context/QXWalletContext.h"

namespace qxw::testsupport {

// A privacy service that asks for the password, records its show-mark resets and counts how
// often its settings are cleared; the test sets the login id it answers.
class AskingPrivacy : public px::Object, public QXWalletSecurityCenterPrivacyService {
public:
    static std::shared_ptr<AskingPrivacy> create() { return std::shared_ptr<AskingPrivacy>(new AskingPrivacy()); }
    // Made and put in the context in place of the privacy service there.
    static std::shared_ptr<AskingPrivacy> install() {
        auto privacy = create();
        auto context = QXWalletContextGet();
        context->unregisterServiceForName(kQXWalletSecurityCenterPrivacyServiceName);
        context->registerServiceForName(privacy, kQXWalletSecurityCenterPrivacyServiceName);
        return privacy;
    }
    void start() override {}
    px::String fetchLoginID() override { return loginID; }
    px::String privacyOpenKey() override { return "k"; }
    void setPrivacyOpen(bool) override {}
    bool isPrivacyOpen() override { return true; }
    bool isTurnOnPrivacySecurity() override { return true; }
    bool showPasswordMark() override { return true; }
    void resetShowMark(bool mark) override { resets.push_back(mark); }
    void clearPrivacySecurity() override { ++clears; }
    bool showPasswordVC() override { return true; }
    void resetPrivacySecurity(bool) override {}
    bool isFirstEnterTradeList() override { return false; }
    bool isFirstEnterBalance() override { return false; }

    px::String loginID = "u1";
    std::vector<bool> resets;
    int clears = 0;
};

}  // namespace qxw::testsupport
