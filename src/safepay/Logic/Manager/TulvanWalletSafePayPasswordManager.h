#pragma once
#include <functional>
#include <memory>

#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class ModifyMobilePasswordInfo;
class TulvanWalletRealnameCheckPasswordRequest;

// The payment-password service: checks the old password, verifies, modifies and resets the
// password (with card data or an SMS token), checks the PC-site password and sets the payment
// password with it, and repairs the real-name information. Each operation sends one fresh
// request through the first-generation network client and calls its block once on the main
// queue: (nil, result) on success, (error, nil) on failure with the client's error. A block may
// be empty.
//
// Passwords leave the device only as upper-case MD5 chains, salted with a fresh seed where they
// are checked or confirmed, and encrypted for the server. The request takes its own copy of the
// password info, builds its parameters at once (on the calling thread) and forgets the typed
// passwords of that copy; the caller's info is left as it was. Call it on the main thread.
class TulvanWalletSafePayPasswordManager : public px::Object {
    PX_CLASS("TulvanWalletSafePayPasswordManager")
    using ErrorBlock = std::function<void(const px::ErrorRef& error)>;
    using InfoBlock =
        std::function<void(const px::ErrorRef& error, const std::shared_ptr<ModifyMobilePasswordInfo>& result)>;
    using TextBlock = std::function<void(const px::ErrorRef& error, const px::String& result)>;
    using AnswerBlock = std::function<void(const px::ErrorRef& error, const px::Value& answer)>;

    static std::shared_ptr<TulvanWalletSafePayPasswordManager> create();
    static void registerClass();
    virtual void init();

    // The result carries the session key ("sess_key") that a modify sends back.
    void checkMobilePasswordBlock(const std::shared_ptr<ModifyMobilePasswordInfo>& info, InfoBlock block);
    void verifyMobilePasswordBlock(const std::shared_ptr<ModifyMobilePasswordInfo>& info, AnswerBlock block);
    void modifyMobilePasswordBlock(const std::shared_ptr<ModifyMobilePasswordInfo>& info, AnswerBlock block);
    void resetMobilePasswordBlock(const std::shared_ptr<ModifyMobilePasswordInfo>& info, AnswerBlock block);
    void resetMobileBySMSPasswordBlock(const std::shared_ptr<ModifyMobilePasswordInfo>& info, AnswerBlock block);
    // The session key of the answer, or nil.
    void checkPCPasswordBlock(const std::shared_ptr<ModifyMobilePasswordInfo>& info, TextBlock block);
    void setPasswordWithPCPasswordBlock(const std::shared_ptr<ModifyMobilePasswordInfo>& info, AnswerBlock block);
    // Sends a request the caller filled; on success the current real-name user is updated from
    // the answer before the block is called with nil.
    void realnameCheckPasswordwithRequestWithBlock(
        const std::shared_ptr<TulvanWalletRealnameCheckPasswordRequest>& request, ErrorBlock block);

    // The running request of that path calls nothing back.
    void cancelCheckPCPassword();
    void cancelRealNameCheckPassword();

protected:
    TulvanWalletSafePayPasswordManager() = default;
};

using TulvanWalletSafePayPasswordManagerRef = std::shared_ptr<TulvanWalletSafePayPasswordManager>;

}  // namespace qxw
