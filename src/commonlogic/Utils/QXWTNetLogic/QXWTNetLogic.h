#pragma once
#include <memory>

#include <px/base/Error.h>
#include <px/base/String.h>
#include <px/base/Value.h>

#include "commonlogic/Utils/QXWTNetwork/QXWTRspModel.h"
#include "foundation/Utils/Network/QXWalletHttpRequest.h"

namespace qxw {

inline constexpr const char* kQXWTModelDecodeFailure = "模型解析出错";

// The wallet's user-agent text (see TulvanWalletUserAgent) with the SDK version and channel id
// of the user defaults as they are; made once per launch.
px::String QXWTClientUserAgent();
// The device block of both request generations: every value encrypted with the session key;
// "wmip" only for a known IPv4 address unless `alwaysSetWmip`.
px::Dictionary QXWTDeviceInfoBlock(bool alwaysSetWmip);
// The device block as pretty-printed JSON: every value encrypted with the session key, "wmip"
// always present.
px::String QXWTFetchSystemInfo();
// The login token of the user-info manager (asked on the main thread).
px::String QXWTGetQxuss();
// The device block as sent: percent-escaped Base64 of its JSON text.
px::String QXWTGetWcp();
// The login cookie text "QXUSS=<token>" (followed by ";stoken=<sToken>;tpl=<tpl>" when there is
// an sToken) encrypted with the session key: the "atbc" value of requests and wallet links.
px::String QXWTEncryptedLoginCookie(const px::String& loginToken, const px::String& sToken = px::String(),
                                    const px::String& tpl = px::String());
// Adds "ua" and, when the encrypted cookie text "QXUSS=<token>" and the wrapped session key are
// both made, "atbc", "key", "wcp" and "imei" (replacing entries of those names).
void QXWTLoadCommonParamters(px::MutableDictionary& paramters);
// The same with a login token and user agent read before (a send on another thread than the
// main thread).
void QXWTLoadCommonParamters(px::MutableDictionary& paramters, const px::String& loginToken,
                             const px::String& userAgent);
// The entries of QXWTLoadCommonParamters that carry the login, the session key or device facts.
inline constexpr const char* kQXWTCredentialParamters[] = {"atbc", "key", "wcp", "imei"};
// Sends the login token as the "QXUSS" cookie of the payment host: a stored "QXUSS" cookie for
// the request's URL is brought up to date in the storage (QXWTStoreSessionCookie with its
// properties), else a new one (Secure, the https pay host, "/") is added to the request's own
// cookies.
void QXWTAttachSessionCookie(const QXWalletHttpRequestRef& http, const px::String& loginToken);
// The domain of the login cookie: the host of the https pay host (nil without one).
px::String QXWTSessionCookieDomain();
// Stores the login cookie "QXUSS" with the token in the shared cookie storage, Secure, for the
// https pay host, path "/", starting from `properties` (those of a cookie already held, or
// none). A login cookie that is not Secure and that the storage would send to either pay host
// goes first, so none is left to travel over plain http. Nothing for an empty token or without
// an https pay host.
void QXWTStoreSessionCookie(const px::String& loginToken, px::Dictionary properties = px::Dictionary());
// The HTTPS base URL of the payment API.
px::String QXWTNetHTTPSHots();
// That host joined with a path.
px::String QXWTNetURLByMethod(const px::String& path);
// nil when "ret" is 0; else an error with code "ret" and the message ("未知错误！" when the
// model has none) as domain and localized description.
px::ErrorRef QXWTDecodeError(const QXWTRspModelRef& model);
// The envelope of an already decoded answer; nil (and a -8888 "模型解析出错" error) when the
// value is not a dictionary. `error` (may be null) receives QXWTDecodeError of the model.
QXWTRspModelRef QXWTDecodeNetData(const px::Value& dictionary, px::ErrorRef* error);

}  // namespace qxw
