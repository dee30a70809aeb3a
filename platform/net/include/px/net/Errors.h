#pragma once
#include <px/base/Error.h>
#include <px/base/String.h>

namespace px::net {

// Codes of the "NSURLErrorDomain" errors the client reports.
enum URLErrorCode : long {
    URLErrorUnknown = -1,
    URLErrorCancelled = -999,
    URLErrorBadURL = -1000,
    URLErrorTimedOut = -1001,
    URLErrorUnsupportedURL = -1002,
    URLErrorCannotFindHost = -1003,
    URLErrorCannotConnectToHost = -1004,
    URLErrorNetworkConnectionLost = -1005,
    URLErrorHTTPTooManyRedirects = -1007,
    URLErrorNotConnectedToInternet = -1009,
    URLErrorBadServerResponse = -1011,
    URLErrorAppTransportSecurityRequiresSecureConnection = -1022,
    URLErrorDataLengthExceedsMaximum = -1103,
    URLErrorSecureConnectionFailed = -1200,
    URLErrorServerCertificateHasBadDate = -1201,
    URLErrorServerCertificateUntrusted = -1202,
    URLErrorServerCertificateHasUnknownRoot = -1203,
    URLErrorServerCertificateNotYetValid = -1204,
    URLErrorClientCertificateRejected = -1205,
    URLErrorClientCertificateRequired = -1206,
};

// The TLS layer's status codes, carried as the stream error code of TLS failures.
enum SSLErrorCode : long {
    errSSLClosedAbort = -9806,
    errSSLXCertChainInvalid = -9807,
    errSSLBadCert = -9808,
    errSSLUnknownRootCert = -9812,
    errSSLNoRootCert = -9813,
    errSSLCertExpired = -9814,
    errSSLCertNotYetValid = -9815,
    errSSLPeerCertUnknown = -9829,
    errSSLHostNameMismatch = -9843,
};

// User-info keys of transport errors.
inline constexpr const char* kErrorFailingURLStringKey = "NSErrorFailingURLStringKey";
inline constexpr const char* kErrorFailingURLKey = "NSErrorFailingURLKey";
inline constexpr const char* kStreamErrorCodeKey = "_kCFStreamErrorCodeKey";
inline constexpr const char* kStreamErrorDomainKey = "_kCFStreamErrorDomainKey";
inline constexpr const char* kSSLErrorOriginalValueKey = "_kCFNetworkCFStreamSSLErrorOriginalValue";
inline constexpr const char* kCFNetworkErrorDomain = "kCFErrorDomainCFNetwork";
// Stream error domains: POSIX 1, TLS 3, network 4 (time-outs -2102).
inline constexpr long kStreamErrorDomainPOSIX = 1;
inline constexpr long kStreamErrorDomainSSL = 3;
inline constexpr long kStreamErrorDomainNetwork = 4;
inline constexpr long kStreamErrorTimedOut = -2102;

// The localized description the platform gives each code.
String urlErrorDescription(long code);

// An "NSURLErrorDomain" error for `failingURL`: its localized description, the failing URL
// (text and URL keys), and, when `streamErrorCode` is not 0, "_kCFStreamErrorCodeKey" and
// "_kCFStreamErrorDomainKey" plus an underlying "kCFErrorDomainCFNetwork" error with the same
// code whose user info repeats the stream code (for TLS errors also as
// "_kCFNetworkCFStreamSSLErrorOriginalValue"). `message` (the transport's own message) is kept
// under "_pxTransportMessage" for diagnostics.
ErrorRef makeURLError(long code, const String& failingURL, long streamErrorCode = 0,
                      long streamErrorDomain = kStreamErrorDomainSSL, const String& message = String());

// The stream error code of a transport error (the outer "_kCFStreamErrorCodeKey", else the
// underlying error's), 0 when it has none.
long streamErrorCode(const ErrorRef& error);

}  // namespace px::net
