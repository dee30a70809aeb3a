#pragma once
#include <functional>
#include <vector>

#include <px/base/Error.h>
#include <px/base/String.h>
#include <px/base/Value.h>

// The account library as a host application uses it without the wallet: its configuration, the
// password and dynamic-password logins of the host's own login form, the current and the team's shared accounts,
// stokens, confirming a PC's QR-code login, and face login. Every call is made on the main thread
// and answers there; errors carry the user-facing message as their domain.
namespace qxw::accountlibrary {

// An account as the library hands it to the host.
struct Account {
    px::String uid, uname, displayname, qxuss;
    bool isEmpty() const { return uid.isEmpty(); }
};
using AccountResult = std::function<void(const Account&, const px::ErrorRef&)>;
using Result = std::function<void(const px::ErrorRef&)>;

// The host app's identity at the account server (app id, app key, tpl, the name its users see)
// and the server environment (1 online, 2 and 3 the test environments).
void configure(const px::String& appid, const px::String& appkey, const px::String& tpl, const px::String& appName,
               int environment);

// Logs an account in by its account name or phone number and password. On success it is the
// current account, and shared with the team's other apps when sharing is on.
void loginWithNamePassword(const px::String& name, const px::String& password, AccountResult done);

// The dynamic-password login of the host's form: the server texts the phone a one-time password
// (`requestDynamicPassword`), which the user types in.
void requestDynamicPassword(const px::String& mobile, Result done);
void loginWithDynamicPassword(const px::String& mobile, const px::String& dynamicPassword, AccountResult done);

// Logs the current account out (the team's apps no longer share it).
void logout();

// The current account (empty when nobody is logged in).
Account currentAccount();
// The accounts the team's apps share through the keychain (newest first).
std::vector<Account> sharedAccounts();

// The stokens of a session for the given tpls: {tpl: stoken}.
void fetchStokens(const px::String& qxuss, const std::vector<px::String>& tpls,
                  std::function<void(const px::Dictionary&, const px::ErrorRef&)> done);

// Confirms the login of a PC whose QR code carries `cmd` and `sign`, as the current account.
void confirmPCLogin(const px::String& cmd, const px::String& sign, Result done);

// Face login. Pictures are Base64 texts of the host's camera shots.
struct FaceId {
    px::String uid, faceId, authsid;
    bool enrolled = false;
};
void enrolFace(const std::vector<px::String>& pictures, const px::String& qxuss, Result done);
// Account type 1: the name is a phone number, 2: an account name, 0: either.
void lookUpFaceId(const px::String& userName, int accountType,
                  std::function<void(const FaceId&, const px::ErrorRef&)> done);
// Logs the account of `faceId` in; on success it is the current account.
void loginWithFace(const std::vector<px::String>& pictures, const px::String& faceId, const px::String& authsid,
                   AccountResult done);

}  // namespace qxw::accountlibrary
