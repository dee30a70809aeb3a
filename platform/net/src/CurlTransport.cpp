// The production transport: one libcurl easy handle per exchange, driven by a private multi
// handle on the calling thread so that cancellation can wake it at once.
#include <px/net/Transport.h>

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>

#include <px/base/Format.h>
#include <px/net/Errors.h>

#include "UrlParts.h"

namespace px::net {

// Carries out one HTTP exchange: it checks the URL, sets up libcurl, runs a poll loop until the
// answer ends, the deadline passes or the task is cancelled, then turns the outcome into one URL
// error or nullptr. During the loop libcurl calls back into the header, body and progress
// functions, which share one Exchange record and pass the head and then the bytes to the sink. For
// https the handshake goes through sslContext and verifyChain, which note their verdict in a
// TlsState that the error mapping reads afterwards. Both records live on the stack of perform(),
// so the easy handle must be gone before it returns. Across exchanges the process shares the
// certificate stores, built on first use and kept.
double steadyClockSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The flag is set before the lock is taken, and setWaker() reads it under the lock. Whichever of
// the two calls gets the mutex first, the waker runs: here if it was installed already, otherwise
// in setWaker().
void Cancellation::cancel() {
    cancelled_ = true;
    std::lock_guard<std::mutex> lock(mutex_);
    // Runs with the mutex held, so setWaker(nullptr) on another thread waits for a running waker
    // to finish. The waker must not call back into cancel() or setWaker(), as the mutex is not
    // recursive.
    if (waker_) waker_();
}

void Cancellation::setWaker(std::function<void()> waker) {
    std::lock_guard<std::mutex> lock(mutex_);
    waker_ = std::move(waker);
    if (waker_ && cancelled_) waker_();
}

namespace {

double steadyNow() { return steadyClockSeconds(); }

// What the certificate check saw, for the error mapping.
struct TlsState {
    // Sorted as the request lists them; the list as a whole is the key of the store cache.
    std::vector<std::string> caFiles;
    std::vector<std::string> pins;
    // Stays X509_V_OK until verifyChain() rejects a chain for a reason of its own, such as a date.
    // A chain refused because of pins sets pinMismatch instead.
    int x509Error = X509_V_OK;
    bool pinMismatch = false;
};

// The pin is the base64 text of the SHA-256 over the DER form of the certificate's public key
// info, so a renewed certificate with the same key keeps its pin. A 32-byte digest gives 44
// characters. Answers an empty string when the key cannot be encoded.
std::string spkiPin(X509* cert) {
    unsigned char* der = nullptr;
    // With a null output pointer OpenSSL allocates the buffer itself, hence the OPENSSL_free
    // below.
    int len = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(cert), &der);
    if (len <= 0) return {};
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int mdLen = 0;
    EVP_Digest(der, std::size_t(len), md, &mdLen, EVP_sha256(), nullptr);
    OPENSSL_free(der);
    // Base64 turns every 3 bytes, rounded up, into 4 characters, and EVP_EncodeBlock adds a
    // terminating zero. For the largest digest of 64 bytes that is 4 * 22 + 1 = 89.
    unsigned char b64[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
    int n = EVP_EncodeBlock(b64, md, int(mdLen));
    return std::string(reinterpret_cast<char*>(b64), std::size_t(n));
}

bool pinned(const TlsState& st, X509* cert) {
    return cert && std::find(st.pins.begin(), st.pins.end(), spkiPin(cert)) != st.pins.end();
}

// A match at any position counts: leaf, intermediate or root.
bool chainCarriesPin(const TlsState& st, STACK_OF(X509) * chain) {
    if (!chain) return false;
    for (int i = 0; i < sk_X509_num(chain); ++i)
        if (pinned(st, sk_X509_value(chain, i))) return true;
    return false;
}

// The errors that mean no path to a trusted root was found. For a pinned host verifyChain() goes
// on to try the pinned certificates after one of these; any other error ends the check.
bool isTrustAnchorError(int e) {
    return e == X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT || e == X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN ||
           e == X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY || e == X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT ||
           e == X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE || e == X509_V_ERR_CERT_UNTRUSTED;
}

// Verifies the peer's chain again with one certificate it sent, a pinned one, as the only trust
// anchor: OpenSSL's own checks (signatures, dates, constraints, purpose) then decide. Answers the
// verification error (X509_V_OK when the chain verified).
int verifyToPinnedAnchor(X509_STORE_CTX* ctx, X509* anchor) {
    // A fresh store holding just the anchor keeps the system and extra CAs out of this second
    // check.
    X509_STORE* store = X509_STORE_new();
    X509_STORE_CTX* pinCtx = X509_STORE_CTX_new();
    int err = X509_V_ERR_UNSPECIFIED;
    // The leaf and the untrusted certificates are borrowed from the handshake's context, which
    // must outlive this call.
    if (store && pinCtx && X509_STORE_add_cert(store, anchor) == 1 &&
        X509_STORE_CTX_init(pinCtx, store, X509_STORE_CTX_get0_cert(ctx), X509_STORE_CTX_get0_untrusted(ctx)) == 1) {
        X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(pinCtx);
        // Takes over the settings of the handshake's check, so that this second run is judged by
        // the same parameters where it has none of its own.
        X509_VERIFY_PARAM_inherit(param, X509_STORE_CTX_get0_param(ctx));
        // The pinned certificate need not be self-signed to anchor the chain.
        X509_VERIFY_PARAM_set_flags(param, X509_V_FLAG_PARTIAL_CHAIN);
        err = X509_verify_cert(pinCtx) == 1 ? X509_V_OK : X509_STORE_CTX_get_error(pinCtx);
    }
    // The context refers to the store without owning it, so it goes first. Both calls accept null,
    // which covers a failed allocation above.
    X509_STORE_CTX_free(pinCtx);
    X509_STORE_free(store);
    return err;
}

// Replaces OpenSSL's chain check to record its verdict and to apply pins. A pinned host is
// trusted only on a chain that verifies, to a trusted root or to a pinned certificate the server
// sent as anchor, and one certificate of that verified chain must carry a pinned key.
int verifyChain(X509_STORE_CTX* ctx, void* arg) {
    // The TlsState that sslContext() registered. Returning 1 lets the handshake go on, 0 ends it.
    auto* st = static_cast<TlsState*>(arg);
    int ok = X509_verify_cert(ctx);
    int err = X509_STORE_CTX_get_error(ctx);
    // Without pins OpenSSL's verdict stands as it is; the error is kept because libcurl's result
    // code alone would not tell an expired certificate from an unknown root.
    if (st->pins.empty()) {
        if (ok != 1) st->x509Error = err;
        return ok == 1 ? 1 : 0;
    }
    if (ok == 1) {
        // Looks at the verified chain, not at what the server sent: a pinned certificate that was
        // sent along but plays no part in the chain does not count.
        if (chainCarriesPin(*st, X509_STORE_CTX_get0_chain(ctx))) return 1;
        st->pinMismatch = true;
        // The chain itself verified, so the context holds no error at this point; this one records
        // why the handshake is refused.
        X509_STORE_CTX_set_error(ctx, X509_V_ERR_APPLICATION_VERIFICATION);
        return 0;
    }
    // A pin can stand in for a missing root but does not excuse any other fault, such as an
    // expired certificate.
    if (!isTrustAnchorError(err)) {
        st->x509Error = err;
        return 0;
    }
    // No trusted root: try each pinned certificate the server sent as the anchor.
    std::vector<X509*> anchors;
    // The leaf is tried first. It can also be among the certificates sent, so the loop below skips
    // it to avoid a second try.
    X509* leaf = X509_STORE_CTX_get0_cert(ctx);
    if (pinned(*st, leaf)) anchors.push_back(leaf);
    if (STACK_OF(X509)* sent = X509_STORE_CTX_get0_untrusted(ctx))
        for (int i = 0; i < sk_X509_num(sent); ++i)
            if (X509* c = sk_X509_value(sent, i); c != leaf && pinned(*st, c)) anchors.push_back(c);
    if (anchors.empty()) {
        st->pinMismatch = true;
        X509_STORE_CTX_set_error(ctx, X509_V_ERR_APPLICATION_VERIFICATION);
        return 0;
    }
    // Keeps the error of the first anchor that failed, which is the leaf's when the leaf is
    // pinned. X509_V_OK can mark "none yet" because a success returns at once.
    int firstError = X509_V_OK;
    for (X509* anchor : anchors) {
        int e = verifyToPinnedAnchor(ctx, anchor);
        if (e == X509_V_OK) {
            // Clears the error left by the first check. The handshake takes its verify result from
            // this context, and libcurl would reject the connection on the old value.
            X509_STORE_CTX_set_error(ctx, X509_V_OK);
            return 1;
        }
        if (firstError == X509_V_OK) firstError = e;
    }
    // Dates and other faults of the chain keep their own code; a chain that does not link up
    // to the pinned certificate is an invalid chain.
    if (firstError == X509_V_ERR_CERT_HAS_EXPIRED || firstError == X509_V_ERR_CERT_NOT_YET_VALID)
        st->x509Error = firstError;
    else st->pinMismatch = true;
    X509_STORE_CTX_set_error(ctx, firstError);
    return 0;
}

// The system CA bundle libcurl was built to use.
const std::string& systemBundlePath() {
    // Worked out once, on first use. A short-lived easy handle is needed to ask libcurl, so global
    // initialisation must have happened; Transport::curl() sees to the order.
    static const std::string path = [] {
        std::string p;
        if (CURL* e = curl_easy_init()) {
            char* info = nullptr;
            if (curl_easy_getinfo(e, CURLINFO_CAINFO, &info) == CURLE_OK && info) p = info;
            curl_easy_cleanup(e);
        }
        return p.empty() ? std::string("/etc/ssl/certs/ca-certificates.crt") : p;
    }();
    return path;
}

// The system bundle (144 certificates here, some 20 ms to read) is read once per process, and
// only when a chain needs an issuer that the configured CA files do not hold: a request to a host
// the configured CA covers never waits for it. Validation is the same either way: OpenSSL asks
// this lookup for issuers by subject while it builds the chain.
std::atomic<bool> gSystemBundleLoaded{false};

// The function-local static makes the first caller read the file while concurrent callers wait.
// The store is kept until the process ends.
X509_STORE* systemStore() {
    static X509_STORE* store = [] {
        X509_STORE* s = X509_STORE_new();
        if (s) X509_STORE_load_file(s, systemBundlePath().c_str());
        gSystemBundleLoaded = true;
        return s;
    }();
    return store;
}

// Adds every system certificate with the asked subject to the asking store (so that OpenSSL's own
// search of that store finds all candidates) and answers the first.
int systemIssuersBySubject(X509_LOOKUP* lookup, X509_LOOKUP_TYPE type, const X509_NAME* name, X509_OBJECT* ret) {
    // Only certificates are answered here; a search for revocation lists gets 0, "not found".
    if (type != X509_LU_X509 || !name) return 0;
    X509_STORE* sys = systemStore();
    if (!sys) return 0;
    std::vector<X509*> found;
    X509_STORE_lock(sys);
    STACK_OF(X509_OBJECT)* objects = X509_STORE_get0_objects(sys);
    for (int i = 0; i < sk_X509_OBJECT_num(objects); ++i) {
        X509* cert = X509_OBJECT_get0_X509(sk_X509_OBJECT_value(objects, i));
        // The extra reference keeps each certificate alive once the store is unlocked; the loop at
        // the end gives these references back.
        if (cert && X509_NAME_cmp(X509_get_subject_name(cert), name) == 0 && X509_up_ref(cert) == 1)
            found.push_back(cert);
    }
    X509_STORE_unlock(sys);
    if (found.empty()) return 0;
    // The asking store is one from storeFor(), so what is added here stays there, and later
    // exchanges with the same CA files find it without coming back to this lookup.
    X509_STORE* into = X509_LOOKUP_get_store(lookup);
    for (X509* cert : found)
        if (into) X509_STORE_add_cert(into, cert);
    int ok = X509_OBJECT_set1_X509(ret, found.front());
    for (X509* cert : found) X509_free(cert);
    return ok;
}

// One method table serves all stores. It can be null when the allocation failed, which storeFor()
// checks.
X509_LOOKUP_METHOD* systemBundleLookup() {
    static X509_LOOKUP_METHOD* method = [] {
        X509_LOOKUP_METHOD* m = X509_LOOKUP_meth_new("px system bundle, read on first need");
        if (m) X509_LOOKUP_meth_set_get_by_subject(m, systemIssuersBySubject);
        return m;
    }();
    return method;
}

// One certificate store per set of extra CA files (those, with the system bundle behind them),
// made once: reading the files for every exchange would cost more than the exchange itself.
struct StoreCache {
    // Held while a store is being built too, so two exchanges asking for the same files do not
    // both read them.
    std::mutex mutex;
    // The key is the list in its given order: {a, b} and {b, a} get separate stores. A CA file
    // changed on disk after its store was made is not read again.
    std::map<std::vector<std::string>, X509_STORE*> stores;
    ~StoreCache() {
        for (auto& [files, store] : stores) X509_STORE_free(store);
    }
};

X509_STORE* storeFor(const std::vector<std::string>& caFiles) {
    static StoreCache cache;
    auto& stores = cache.stores;
    std::lock_guard<std::mutex> lock(cache.mutex);
    auto it = stores.find(caFiles);
    if (it != stores.end()) return it->second;
    X509_STORE* store = X509_STORE_new();
    if (!store) return nullptr;
    for (auto& f : caFiles) {
        // One unreadable file fails the whole set. Nothing is cached then, so the next exchange
        // tries the files again.
        if (X509_STORE_load_file(store, f.c_str()) != 1) {
            X509_STORE_free(store);
            return nullptr;
        }
    }
    if (!systemBundleLookup() || !X509_STORE_add_lookup(store, systemBundleLookup())) {
        X509_STORE_free(store);
        return nullptr;
    }
    stores.emplace(caFiles, store);
    return store;
}

// Called by libcurl for each new TLS context, before the handshake. An error returned here stops
// the connection, and mapError() reports it as a failed secure connection.
CURLcode sslContext(CURL*, void* sslctx, void* arg) {
    auto* st = static_cast<TlsState*>(arg);
    auto* ctx = static_cast<SSL_CTX*>(sslctx);
    X509_STORE* store = storeFor(st->caFiles);
    if (!store) return CURLE_SSL_CACERT_BADFILE;
    // The set1 form takes a reference of its own, so freeing the context leaves the cached store
    // alive.
    SSL_CTX_set1_cert_store(ctx, store);
    SSL_CTX_set_cert_verify_callback(ctx, verifyChain, st);
    return CURLE_OK;
}

// State of one exchange, shared by the callbacks below. They run inside curl_multi_perform(), thus
// on the thread of perform().
struct Exchange {
    TransportSink* sink = nullptr;
    std::string url;
    std::atomic<double> lastActivity{0};
    long status = 0;
    std::vector<std::pair<String, String>> headers;
    // Guards the rule that the sink gets one head per exchange and gets it before any body bytes.
    bool headDelivered = false;
    curl_off_t uploaded = 0;
    Cancellation* cancellation = nullptr;
    std::size_t maxBody = 0;  // 0: no limit
    std::size_t received = 0;
    bool tooLong = false;

    void touch() { lastActivity = steadyNow(); }

    String resolve(const std::string& location) const {
        CURLU* u = curl_url();
        String out;
        char* full = nullptr;
        if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
            curl_url_set(u, CURLUPART_URL, location.c_str(), 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_URL, &full, 0) == CURLUE_OK) {
            out = String(full);
        }
        curl_free(full);
        curl_url_cleanup(u);
        return out;
    }

    // Called from the blank line after the head, from the first body chunk and at the end of
    // perform(); the first call wins. Headers are copied at that moment, so trailer fields
    // arriving later do not reach the sink. With several Location fields the last one decides.
    void deliverHead() {
        if (headDelivered) return;
        headDelivered = true;
        TransportResponse head;
        head.statusCode = status;
        head.headers = headers;
        if (status >= 300 && status < 400)
            for (auto& [k, v] : headers)
                if (detail::iequals(k.utf8(), "Location")) head.redirectURL = resolve(v.trim().utf8());
        sink->onResponse(head);
    }
};

size_t onHeader(char* data, size_t size, size_t n, void* arg) {
    auto* ex = static_cast<Exchange*>(arg);
    // Every path must return this length; libcurl takes any other number as a failure and aborts
    // the transfer.
    std::size_t len = size * n;
    ex->touch();
    std::string line(data, len);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // A status line starts a new head, so the fields of an interim one are dropped. "HTTP/1.1 200
    // OK" has its first space at index 8, and atol reads 200 from there and stops at the next
    // space. Without a space the status is 0.
    if (line.rfind("HTTP/", 0) == 0) {
        ex->headers.clear();
        std::size_t sp = line.find(' ');
        ex->status = sp == std::string::npos ? 0 : std::atol(line.c_str() + sp + 1);
        return len;
    }
    if (line.empty()) {
        // Interim answers (1xx) are not delivered; their blank line is passed over and the next
        // status line starts afresh.
        if (ex->status >= 200) ex->deliverHead();
        return len;
    }
    std::size_t colon = line.find(':');
    // A line without a colon is skipped, not treated as an error.
    if (colon == std::string::npos) return len;
    std::string name = line.substr(0, colon);
    std::string value = line.substr(colon + 1);
    // Strips blanks before the value: " text/html" becomes "text/html". A value of blanks alone
    // becomes empty.
    std::size_t b = value.find_first_not_of(" \t");
    value = b == std::string::npos ? std::string() : value.substr(b);
    ex->headers.emplace_back(String(name), String(value));
    return len;
}

size_t onBody(char* data, size_t size, size_t n, void* arg) {
    auto* ex = static_cast<Exchange*>(arg);
    std::size_t len = size * n;
    ex->touch();
    ex->deliverHead();
    // Written without adding received and len, which could overflow. With a limit of 10 and 6
    // received, 4 more pass (6 > 6 is false) and 5 more fail (6 > 5). The first test keeps the
    // subtraction from wrapping when one chunk alone exceeds the limit.
    if (ex->maxBody && (len > ex->maxBody || ex->received > ex->maxBody - len)) {
        ex->tooLong = true;
        // Makes curl_multi_perform() end the transfer with a write error. perform() tests tooLong
        // before it maps result codes, so the caller sees the length error. Chunks accepted
        // earlier have already reached the sink.
        return CURL_WRITEFUNC_ERROR;
    }
    ex->received += len;
    if (len) ex->sink->onData(reinterpret_cast<const uint8_t*>(data), len);
    return len;
}

int onProgress(void* arg, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow) {
    auto* ex = static_cast<Exchange*>(arg);
    // libcurl calls this regularly, also when nothing moved, so only a changed upload count is
    // taken as activity.
    if (ulnow != ex->uploaded) {
        ex->uploaded = ulnow;
        ex->touch();
    }
    // A non-zero answer aborts the transfer. It catches a cancellation while libcurl is busy
    // inside one call, where the waker alone would not interrupt it.
    return ex->cancellation->isCancelled() ? 1 : 0;
}

bool contains(const std::string& hay, const char* needle) { return hay.find(needle) != std::string::npos; }

ErrorRef tlsError(const TlsState& st, const std::string& message, const String& url) {
    // These defaults stand for a pin mismatch and for errors without a case of their own; the
    // cases below override the parts that differ.
    long code = URLErrorServerCertificateUntrusted;
    long ssl = errSSLXCertChainInvalid;
    if (st.pinMismatch) {
        ssl = errSSLXCertChainInvalid;
    } else {
        switch (st.x509Error) {
        case X509_V_ERR_CERT_HAS_EXPIRED:
            code = URLErrorServerCertificateHasBadDate;
            ssl = errSSLCertExpired;
            break;
        case X509_V_ERR_CERT_NOT_YET_VALID:
            code = URLErrorServerCertificateNotYetValid;
            ssl = errSSLCertNotYetValid;
            break;
        case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
        case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
            ssl = errSSLNoRootCert;
            break;
        case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
        case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
        case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
            code = URLErrorServerCertificateHasUnknownRoot;
            ssl = errSSLUnknownRootCert;
            break;
        case X509_V_ERR_HOSTNAME_MISMATCH:
        case X509_V_ERR_IP_ADDRESS_MISMATCH:
            ssl = errSSLHostNameMismatch;
            break;
        default:
            // libcurl compares the host name after the chain was accepted, so x509Error is still
            // X509_V_OK for such a failure and just the message text tells it apart.
            if (contains(message, "subject name") || contains(message, "host name")) ssl = errSSLHostNameMismatch;
            break;
        }
    }
    return makeURLError(code, url, ssl, kStreamErrorDomainSSL, String(message));
}

// TLS alerts about the client's certificate, else nullptr.
ErrorRef clientCertificateError(const std::string& message, const String& url) {
    // libcurl has no separate code for most of these alerts, so OpenSSL's wording in the error
    // buffer is searched.
    if (contains(message, "alert certificate required"))
        return makeURLError(URLErrorClientCertificateRequired, url, errSSLPeerCertUnknown, kStreamErrorDomainSSL,
                            String(message));
    if (contains(message, "alert bad certificate") || contains(message, "alert unknown ca") ||
        contains(message, "alert certificate unknown") || contains(message, "alert handshake failure"))
        return makeURLError(URLErrorClientCertificateRejected, url, errSSLBadCert, kStreamErrorDomainSSL,
                            String(message));
    return nullptr;
}

ErrorRef mapError(CURLcode rc, CURL* easy, const TlsState& st, const std::string& message, const String& url,
                  bool isHttps) {
    const String msg(message.empty() ? std::string(curl_easy_strerror(rc)) : message);
    // Comes before the result code: a refused chain surfaces as one of several libcurl codes,
    // while the TlsState holds the actual reason.
    if (st.pinMismatch || st.x509Error != X509_V_OK) return tlsError(st, message, url);
    switch (rc) {
    case CURLE_UNSUPPORTED_PROTOCOL:
        return makeURLError(URLErrorUnsupportedURL, url, 0, 0, msg);
    case CURLE_URL_MALFORMAT:
        return makeURLError(URLErrorBadURL, url, 0, 0, msg);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return makeURLError(URLErrorCannotFindHost, url, 0, 0, msg);
    case CURLE_COULDNT_CONNECT: {
        long os = 0;
        // The errno of the failed connect, such as ECONNREFUSED, is passed on as the underlying
        // POSIX error.
        curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &os);
        return makeURLError(URLErrorCannotConnectToHost, url, os, kStreamErrorDomainPOSIX, msg);
    }
    case CURLE_OPERATION_TIMEDOUT:
        return makeURLError(URLErrorTimedOut, url, kStreamErrorTimedOut, kStreamErrorDomainNetwork, msg);
    case CURLE_ABORTED_BY_CALLBACK:
        return makeURLError(URLErrorCancelled, url, 0, 0, msg);
    case CURLE_TOO_MANY_REDIRECTS:
        return makeURLError(URLErrorHTTPTooManyRedirects, url, 0, 0, msg);
    case CURLE_PEER_FAILED_VERIFICATION:
        return tlsError(st, message, url);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
        if (auto e = clientCertificateError(message, url)) return e;
        return makeURLError(URLErrorSecureConnectionFailed, url, errSSLClosedAbort, kStreamErrorDomainSSL, msg);
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        // In TLS 1.3 the client finishes its handshake before the server has judged the client
        // certificate, so the alert can arrive as a failed read or write later on.
        if (isHttps)
            if (auto e = clientCertificateError(message, url)) return e;
        return makeURLError(URLErrorNetworkConnectionLost, url, 0, 0, msg);
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return makeURLError(URLErrorNetworkConnectionLost, url, 0, 0, msg);
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP3:
        return makeURLError(URLErrorBadServerResponse, url, 0, 0, msg);
    default:
        return makeURLError(URLErrorUnknown, url, 0, 0, msg);
    }
}

class CurlTransport : public Transport {
public:
    ErrorRef perform(const TransportRequest& request, TransportSink& sink, Cancellation& cancellation) override;
    String className() const override { return "PXCurlTransport"; }
};

struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

// Reads the flag without triggering the load.
bool detail::systemTrustBundleLoaded() { return gSystemBundleLoaded; }

std::shared_ptr<Transport> Transport::curl() {
    // curl_global_init() must run once before any other libcurl use, and systemBundlePath() below
    // already makes a handle. Finding the path here does not read the bundle, and it spares the
    // first handshake that work.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    static std::shared_ptr<Transport> instance = std::make_shared<CurlTransport>();
    systemBundlePath();
    return instance;
}

ErrorRef CurlTransport::perform(const TransportRequest& request, TransportSink& sink, Cancellation& cancellation) {
    const String& url = request.url;
    std::string scheme = detail::schemeOf(url.utf8());
    if (scheme.empty() || detail::hostOf(url.utf8()).empty()) {
        // A missing host is a bad URL for http, https or no scheme at all. With another scheme the
        // check below answers "unsupported" instead, host or not.
        if (scheme.empty() || scheme == "http" || scheme == "https") return makeURLError(URLErrorBadURL, url);
    }
    if (scheme != "http" && scheme != "https") return makeURLError(URLErrorUnsupportedURL, url);
    {
        // Lets libcurl's own parser judge the text before any handle is set up, so a malformed URL
        // is reported without touching the network.
        CURLU* u = curl_url();
        CURLUcode uc = curl_url_set(u, CURLUPART_URL, url.c_str(), 0);
        curl_url_cleanup(u);
        if (uc != CURLUE_OK) return makeURLError(URLErrorBadURL, url);
    }
    if (cancellation.isCancelled()) return makeURLError(URLErrorCancelled, url);

    CURL* easy = curl_easy_init();
    if (!easy) return makeURLError(URLErrorUnknown, url);
    char errbuf[CURL_ERROR_SIZE] = {0};
    Exchange ex;
    ex.sink = &sink;
    ex.url = url.utf8();
    ex.cancellation = &cancellation;
    ex.maxBody = request.maxBodyLength;
    // Must come before the deadline is worked out, which takes this time as the start of the
    // exchange.
    ex.touch();
    // The whole exchange has one deadline: a server that keeps dripping bytes does not extend it.
    double deadline = request.deadline;
    // A deadline given by the request wins over the time-out. Otherwise a start at 1000 s and a
    // time-out of 60 s give 1060. When neither is positive, deadline stays 0 and the loop below
    // runs without a time limit.
    if (deadline <= 0 && request.timeoutInterval > 0) deadline = ex.lastActivity + request.timeoutInterval;
    TlsState tls;
    for (auto& f : request.extraCAFiles) tls.caFiles.push_back(f.utf8());
    for (auto& p : request.pinnedKeys) tls.pins.push_back(p.utf8());

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for time-outs, which would disturb a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errbuf);
    // Redirects are left to the client: the sink gets the 3xx head with its resolved target.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    std::string noProxy = "localhost,127.0.0.1,::1";
    std::unique_ptr<curl_slist, SlistDeleter> connectTo;
    if (!request.connectAddress.isEmpty()) {
        // A mapped host: libcurl connects to the address, and still names the host in the
        // Host field, SNI and the certificate check. The connection never goes to a proxy.
        const std::string host = detail::hostOf(url.utf8());
        std::string address = request.connectAddress.utf8();
        // An IPv6 literal needs brackets, as the entry is split at colons. Host h, address ::1 and
        // port 8443 give "h::[::1]:8443"; the empty part after the host matches any port of the
        // URL, and an empty last part keeps the URL's port.
        if (address.find(':') != std::string::npos) address = "[" + address + "]";
        std::string line =
            host + "::" + address + ":" + (request.connectPort ? std::to_string(request.connectPort) : "");
        connectTo.reset(curl_slist_append(nullptr, line.c_str()));
        curl_easy_setopt(easy, CURLOPT_CONNECT_TO, connectTo.get());
        noProxy += "," + host;
    }
    curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &ex);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &ex);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &ex);
    // Certificate validation is always on.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 asks for a full comparison of the certificate's name with the host. It is separate from
    // the chain check, so it also holds for a chain accepted through a pin.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, sslContext);
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &tls);
    // The store comes from storeFor(); libcurl loads none of its own.
    curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    // At least 1 ms, because 0 would select libcurl's default connect time-out. With 2.5 s left
    // the value is 2500.
    if (deadline > 0)
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(std::max(1.0, (deadline - steadyNow()) * 1000)));
    // Rejects an answer whose announced length is over the limit before its body is read. onBody()
    // counts the bytes for answers that announce none.
    if (request.maxBodyLength > 0) curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBodyLength));

    const std::string method = request.method.isEmpty() ? std::string("GET") : request.method.utf8();
    const Data& body = request.body;
    if (method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        // Without this libcurl would wait for the body that the Content-Length of a HEAD answer
        // announces.
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        if (method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
        } else {
            // Replaces just the method word. The transfer behaves like a POST when a body is set
            // below and like a GET when not.
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        }
        if (method == "POST" || !body.isEmpty()) {
            // The explicit length lets a body contain zero bytes. libcurl does not copy the data,
            // so request.body must stay unchanged until the handle is cleaned up.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.length()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                             body.isEmpty() ? "" : reinterpret_cast<const char*>(body.bytes()));
        }
    }
    curl_slist* list = nullptr;
    for (auto& [k, v] : request.headers) {
        // In libcurl's syntax "Name;" sends a field with an empty value, while "Name:" would
        // remove the field.
        std::string line = v.isEmpty() ? k.utf8() + ";" : k.utf8() + ": " + v.utf8();
        list = curl_slist_append(list, line.c_str());
    }
    // Suppresses the "Expect: 100-continue" libcurl may add to larger uploads, which would hold
    // the body back until the server answers or a wait runs out.
    list = curl_slist_append(list, "Expect:");
    std::unique_ptr<curl_slist, SlistDeleter> headerList(list);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);

    CURLM* multi = curl_multi_init();
    curl_multi_add_handle(multi, easy);
    // curl_multi_wakeup() is the multi function that may be called from another thread. A wake-up
    // sent while no poll is running makes the next poll return at once, so it is not lost between
    // the check and the poll.
    cancellation.setWaker([multi] { curl_multi_wakeup(multi); });

    bool timedOut = false;
    int running = 1;
    CURLcode result = CURLE_OK;
    while (true) {
        if (cancellation.isCancelled()) break;
        CURLMcode mc = curl_multi_perform(multi, &running);
        if (mc != CURLM_OK) {
            // Stands for any failure of the multi handle itself; mapError() turns it into the
            // unknown error unless a certificate verdict was recorded.
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
        if (!running) {
            int left = 0;
            // The transfer's own result comes through the message queue; the return code of
            // curl_multi_perform() does not carry it.
            while (CURLMsg* m = curl_multi_info_read(multi, &left))
                if (m->msg == CURLMSG_DONE) result = m->data.result;
            break;
        }
        double left = deadline > 0 ? deadline - steadyNow() : 0;
        if (deadline > 0 && left <= 0) {
            timedOut = true;
            break;
        }
        int waitMs = 1000;
        // The cast cuts off fractions, so 1 is added: 0.4 ms left gives 1 instead of a busy loop
        // with 0, and 250 ms gives 251. The upper bound of 1000 has the loop look at the flag and
        // the clock at least once a second.
        if (deadline > 0) waitMs = std::clamp(int(left * 1000) + 1, 1, 1000);
        curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
    }
    // Must precede curl_multi_cleanup(): the waker holds the multi handle, and this call waits for
    // one that is running.
    cancellation.setWaker(nullptr);

    ErrorRef error;
    // Cancellation is tested first, so it hides any other outcome, even a transfer that had just
    // completed.
    if (cancellation.isCancelled()) {
        error = makeURLError(URLErrorCancelled, url);
    } else if (timedOut) {
        error = makeURLError(URLErrorTimedOut, url, kStreamErrorTimedOut, kStreamErrorDomainNetwork);
    } else if (ex.tooLong || result == CURLE_FILESIZE_EXCEEDED) {
        error = makeURLError(URLErrorDataLengthExceedsMaximum, url, 0, 0,
                             String("the answer is longer than " + std::to_string(request.maxBodyLength) + " bytes"));
    } else if (result != CURLE_OK) {
        error = mapError(result, easy, tls, errbuf, url, scheme == "https");
    } else {
        ex.deliverHead();  // a response without body bytes
    }
    // libcurl wants this order: detach the easy handle, free it, then free the multi handle. The
    // header lists and the error buffer are still alive here, as the easy handle refers to them.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    return error;
}

}  // namespace px::net
