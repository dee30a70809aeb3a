/*
 * Offers the account library to the app as free functions over the shared main manager and its
 * login service. They turn plain strings, vectors and structs into the library's types and back,
 * and fold the service's separate success and failure callbacks into the caller's single one,
 * where a null error means success. The functions keep no state of their own: the app's identity
 * and the current account are held by the manager.
 */
#include <qxwallet/QXWalletAccountLibrary.h>

#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Manager/KIRUMainManager.h"

namespace qxw::accountlibrary {

namespace {
std::shared_ptr<KIRUMainManager> manager() { return KIRUMainManager::sharedManager(); }
KIRULoginServiceRef service() { return manager()->loginService(); }

// A null model becomes an Account with default fields, so currentAccount() answers an empty
// account, not an error, when nobody is logged in.
Account accountOf(const KIRULoginModelRef& m) {
    if (!m) return {};
    return Account{m->uid(), m->uname(), m->displayname(), m->qxuss()};
}

px::Array pictureList(const std::vector<px::String>& pictures) {
    px::Array list;
    for (const auto& p : pictures) list.addObject(p);
    return list;
}
}  // namespace

void configure(const px::String& appid, const px::String& appkey, const px::String& tpl, const px::String& appName,
               int environment) {
    // Each call writes all five values, so a caller changing one has to pass the other four again.
    auto m = manager();
    m->setAppid(appid);
    m->setAppkey(appkey);
    m->setAppName(appName);
    m->setTpl(tpl);
    m->setEnvironmentType(environment);
}

// A success that carries no login model is still reported with a null error, together with an
// empty account; callers that need the account should look at its fields.
void loginWithNamePassword(const px::String& name, const px::String& password, AccountResult done) {
    service()->reloginWithUsernamePasswordSuccessFailure(
        name, password,
        [done](const px::Value& v) {
            if (done) done(accountOf(v.as<KIRULoginModel>()), nullptr);
        },
        [done](const px::ErrorRef& e) {
            if (done) done({}, e);
        });
}

// No captcha text is passed on. The service's failure callback also carries a value, which is
// dropped here, so the caller learns only the error.
void requestDynamicPassword(const px::String& mobile, Result done) {
    service()->getDpassWithMobileCaptchaSuccessFailure(
        mobile, px::String(),
        [done](const px::Value&) {
            if (done) done(nullptr);
        },
        [done](const px::Value&, const px::ErrorRef& e) {
            if (done) done(e);
        });
}

void loginWithDynamicPassword(const px::String& mobile, const px::String& dynamicPassword, AccountResult done) {
    service()->loginWithMobileDpassSuccessFailure(
        mobile, dynamicPassword,
        [done](const px::Value& v) {
            if (done) done(accountOf(v.as<KIRULoginModel>()), nullptr);
        },
        [done](const px::ErrorRef& e) {
            if (done) done({}, e);
        });
}

// Without a current account the service is not called at all.
void logout() {
    if (auto current = manager()->currentLoginModel()) service()->logout(current);
}

Account currentAccount() { return accountOf(manager()->currentLoginModel()); }

std::vector<Account> sharedAccounts() {
    std::vector<Account> out;
    // The manager may have no list, which gives an empty vector; otherwise the list's order is
    // kept.
    if (auto list = manager()->sharedLoginModelList())
        for (const auto& m : *list) out.push_back(accountOf(m));
    return out;
}

void fetchStokens(const px::String& qxuss, const std::vector<px::String>& tpls,
                  std::function<void(const px::Dictionary&, const px::ErrorRef&)> done) {
    px::Array list;
    for (const auto& t : tpls) list.addObject(t);
    service()->getStokenForQxussTargetTPLListSuccessFailure(
        qxuss, list,
        [done](const px::Dictionary& stokens) {
            if (done) done(stokens, nullptr);
        },
        [done](const px::ErrorRef& e) {
            if (done) done({}, e);
        });
}

void confirmPCLogin(const px::String& cmd, const px::String& sign, Result done) {
    auto s = service();
    // Both steps report failure as a dictionary, so it is turned into an error here: {"errno": 5,
    // "errmsg": "expired"} gives code 5 with the message "expired", and the whole dictionary goes
    // along. As the two steps share this callback, the caller is not told which one failed.
    auto failed = [done](const px::Dictionary& e) {
        if (done) done(px::Error::create(e["errmsg"].string(), long(e["errno"].integerValue()), e));
    };
    // The scan first (the PC shows it was scanned), then the login as the current account.
    s->confirmLoginWithAppToPCWithCmdSignOnCompletionOnError(
        cmd, sign,
        [s, cmd, sign, done, failed](const px::Dictionary&) {
            // Runs only after the scan step succeeded. The current account is read at this point,
            // not when confirmPCLogin was called, so an account switched in between is the one
            // that logs in on the PC.
            s->loginFromAppToPCwithLoginModelCmdSignOnCompletionOnError(
                manager()->currentLoginModel(), cmd, sign,
                [done](const px::Dictionary&) {
                    if (done) done(nullptr);
                },
                failed);
        },
        failed);
}

// Only the success side needs wrapping, since it has a dictionary to drop; the failure side
// already has the form of done and is handed over as it is.
void enrolFace(const std::vector<px::String>& pictures, const px::String& qxuss, Result done) {
    service()->faceRegisterWithImageArrayQxussSuccessFailure(
        pictureList(pictures), qxuss,
        [done](const px::Dictionary&) {
            if (done) done(nullptr);
        },
        done);
}

void lookUpFaceId(const px::String& userName, int accountType,
                  std::function<void(const FaceId&, const px::ErrorRef&)> done) {
    service()->getFaceIdWithUserNameAccountTypeSuccessFailure(
        userName, accountType,
        [done](const KIRUFaceInfoRef& info) {
            if (done) done(FaceId{info->uid, info->faceId, info->faceAuthsid, info->faceUser}, nullptr);
        },
        [done](const px::ErrorRef& e) {
            if (done) done({}, e);
        });
}

void loginWithFace(const std::vector<px::String>& pictures, const px::String& faceId, const px::String& authsid,
                   AccountResult done) {
    // The service hands over the login model itself here, so no conversion from a px::Value is
    // needed as in the password logins.
    service()->faceLoginWithImageArrayFaceIdAuthsidSuccessFailure(
        pictureList(pictures), faceId, authsid,
        [done](const KIRULoginModelRef& m) {
            if (done) done(accountOf(m), nullptr);
        },
        [done](const px::ErrorRef& e) {
            if (done) done({}, e);
        });
}

}  // namespace qxw::accountlibrary
