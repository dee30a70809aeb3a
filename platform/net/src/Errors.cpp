#include <px/net/Errors.h>

#include <px/base/Format.h>

#include "UrlParts.h"

namespace px::net {

namespace {

String pretending(const char* lead, const String& host) {
    return format(
        "%s You might be connecting to a server that is pretending to be \u201c%@\u201d which could put "
        "your confidential information at risk.",
        lead, host.isEmpty() ? String("this server") : host);
}

String describe(long code, const String& host) {
    String h = host.isEmpty() ? String("this server") : host;
    switch (code) {
    case URLErrorCancelled:
        return "cancelled";
    case URLErrorBadURL:
        return "bad URL";
    case URLErrorTimedOut:
        return "The request timed out.";
    case URLErrorUnsupportedURL:
        return "unsupported URL";
    case URLErrorCannotFindHost:
        return "A server with the specified hostname could not be found.";
    case URLErrorCannotConnectToHost:
        return "Could not connect to the server.";
    case URLErrorNetworkConnectionLost:
        return "The network connection was lost.";
    case URLErrorHTTPTooManyRedirects:
        return "too many HTTP redirects";
    case URLErrorNotConnectedToInternet:
        return "The Internet connection appears to be offline.";
    case URLErrorBadServerResponse:
        return "The server returned a bad response.";
    case URLErrorAppTransportSecurityRequiresSecureConnection:
        return "The resource could not be loaded because the App Transport Security policy requires the use of a "
               "secure connection.";
    case URLErrorDataLengthExceedsMaximum:
        return "resource exceeds maximum size";
    case URLErrorSecureConnectionFailed:
        return "An SSL error has occurred and a secure connection to the server cannot be made.";
    case URLErrorServerCertificateHasBadDate:
        return pretending("The certificate for this server has expired.", host);
    case URLErrorServerCertificateUntrusted:
        return pretending("The certificate for this server is invalid.", host);
    case URLErrorServerCertificateHasUnknownRoot:
        return pretending("The certificate for this server was signed by an unknown certifying authority.", host);
    case URLErrorServerCertificateNotYetValid:
        return pretending("The certificate for this server is not yet valid.", host);
    case URLErrorClientCertificateRejected:
        return format("The server \u201c%@\u201d did not accept the certificate.", h);
    case URLErrorClientCertificateRequired:
        return format("The server \u201c%@\u201d requires a client certificate.", h);
    default:
        return "unknown error";
    }
}

}  // namespace

String urlErrorDescription(long code) { return describe(code, String()); }

ErrorRef makeURLError(long code, const String& failingURL, long streamCode, long streamDomain, const String& message) {
    Dictionary info;
    info.set(kLocalizedDescriptionKey, describe(code, String(detail::hostOf(failingURL.utf8()))));
    if (!failingURL.isNil()) {
        info.set(kErrorFailingURLStringKey, failingURL);
        info.set(kErrorFailingURLKey, failingURL);
    }
    if (streamCode != 0) {
        info.set(kStreamErrorCodeKey, Value(streamCode));
        info.set(kStreamErrorDomainKey, Value(streamDomain));
        Dictionary under;
        if (streamDomain == kStreamErrorDomainSSL) under.set(kSSLErrorOriginalValueKey, Value(streamCode));
        under.set(kStreamErrorCodeKey, Value(streamCode));
        under.set(kStreamErrorDomainKey, Value(streamDomain));
        info.set(kUnderlyingErrorKey, Value(Error::create(kCFNetworkErrorDomain, code, under)));
    }
    if (!message.isEmpty()) info.set("_pxTransportMessage", message);
    return Error::create(kURLErrorDomain, code, info);
}

long streamErrorCode(const ErrorRef& error) {
    if (!error) return 0;
    long c = error->userInfo()[kStreamErrorCodeKey].integerValue();
    if (c != 0) return c;
    if (auto u = error->underlyingError()) return u->userInfo()[kStreamErrorCodeKey].integerValue();
    return 0;
}

}  // namespace px::net
