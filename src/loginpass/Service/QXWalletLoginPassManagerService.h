#pragma once
#include <px/base/Object.h>

#include "foundation/Utils/Service/QXWalletService.h"

namespace qxw {

// The wallet's embedded login as a run-once service: present when the class is linked, and the
// object that answers the wallet's login questions.
class QXWalletLoginPassManagerService : public QXWalletService {
public:
    virtual bool checkLoginPassService() = 0;
    virtual px::ObjectRef getLoginDelegate() = 0;
};

// The name the shared instance is registered under in the runtime context.
inline constexpr const char* kQXWalletLoginPassManagerServiceName = "QXWalletLoginPassManagerService";

}  // namespace qxw
