#pragma once
#include <functional>
#include <memory>

#include <px/base/String.h>
#include <px/base/Value.h>
#include <sandbox/PaymentRoutes.h>
#include <sandbox/Server.h>

namespace sandbox {

// What the wallet route sets share: the envelope they answer, the route whose handler runs once
// the common parameters checked out, and the SDK settings files the sandbox signs with.

// What a wallet route handler gets: the request, its field decryption with the session key it
// sent (nil for an absent or unreadable field), and the payment routes (keys, users).
struct WalletCall {
    const Request& request;
    CommonParameters common;
    const PaymentRoutes& payment;

    String decrypted(const char* field) const;
    // A text encrypted with the local key (an answer's "..._ec" field).
    String localEncrypted(const String& plain) const { return payment.crypto().encryptWithLocalKey(plain); }
    // The login's user entry of the test data ({"user": ..., "cards": [...]}), empty when unknown.
    Dictionary userEntry() const;
};

// Adds a route whose handler runs only after the common parameters checked out (the forms' own
// empty "imei" is accepted); otherwise ret "40001" with the first problem as message.
void addWalletRoute(Server& server, const std::weak_ptr<PaymentRoutes>& payment, const char* method, const char* path,
                    std::function<Reply(const WalletCall&)> handler);
// Records an accepted operation of the call's user (their user_id; the login token for a user the
// data does not know) on the server's records (Server.h).
void recordCall(const WalletCall& call, const char* what, const String& method, const String& card = String(),
                const String& amount = String(), const String& order = String(), const String& merchant = String());
// The envelope {"ret", "msg", "content"}.
Reply walletAnswer(const char* ret, const String& msg, const Value& content = Dictionary());

// The top-level values of a settings file of the SDK's resource bundle "TulvanWallet_Portal"
// (for instance "payment.plist"); empty when it cannot be read.
Dictionary portalBundleSettings(const char* plistName);

}  // namespace sandbox
