#pragma once
#include <px/base/Object.h>

namespace qxw {

// A long-lived service published in the context's registry or run once at start.
class QXWalletService {
public:
    virtual ~QXWalletService() = default;
    virtual void start() = 0;
};

// Optional messages of a service (nothing sends them today).
class QXWalletService_didCreate {
public:
    virtual ~QXWalletService_didCreate() = default;
    virtual void didCreate() = 0;
};

class QXWalletService_willDestroy {
public:
    virtual ~QXWalletService_willDestroy() = default;
    virtual void willDestroy() = 0;
};

inline constexpr const char* kQXWalletServiceProtocol = "QXWalletService";

}  // namespace qxw
