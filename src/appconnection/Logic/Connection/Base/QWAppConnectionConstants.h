#pragma once

namespace qxw {

// The host name written into every app-to-app URL (receivers do not read it).
inline constexpr const char* kQWSchemeHost = "connect.vorrapay.com";
// The reserved method of answers.
inline constexpr const char* kQWResponseMethod = "response";

// Payload keys.
inline constexpr const char* kQWSourceApp = "kQWSourceApp";
inline constexpr const char* kQWParameters = "kQWParameters";
inline constexpr const char* kQWConnectionID = "connectionID";
inline constexpr const char* kQWOriginApp = "originApp";
inline constexpr const char* kQWAppRspCode = "kQWAppRspCode";
inline constexpr const char* kQWAppRspMessage = "kQWAppRspMessage";
inline constexpr const char* kQWAppRspContent = "kQWAppRspContent";

// Errors of the calling side, and the domain of failures the peer reports.
inline constexpr const char* kQWConnectionErrorDomain = "com.vorrapay.error";
inline constexpr const char* kQWPeerErrorDomain = "com.vorrapay.peer.error";
inline constexpr long kQWConnectionBusyCode = -99;
inline constexpr const char* kQWConnectionBusyMessage = "上次的请求没有结束，该链接不能重复使用";
inline constexpr long kQWConnectionCannotOpenCode = -922;
inline constexpr const char* kQWConnectionCannotOpenMessage = "无法发起支付请求！";
inline constexpr const char* kQWUnknownPeerErrorMessage = "未知错误";
inline constexpr const char* kQWSuccessMessage = "成功";

}  // namespace qxw
