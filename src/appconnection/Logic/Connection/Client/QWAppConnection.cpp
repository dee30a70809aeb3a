#include "appconnection/Logic/Connection/Client/QWAppConnection.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <px/crypto/Random.h>
#include <px/system/Session.h>
#include <px/ui/ApplicationServices.h>

#include "appconnection/Logic/Connection/Base/QWAppConnectionConstants.h"
#include "appconnection/Logic/Connection/Base/QXWalletSchemeCoder.h"

namespace qxw {

namespace {

// The waiting connections of one launch, under one lock.
struct QWConnectionShareCache {
    static std::shared_ptr<QWConnectionShareCache> create() { return std::make_shared<QWConnectionShareCache>(); }
    std::mutex mutex;
    std::vector<QWAppConnectionRef> connections;

    std::vector<QWAppConnectionRef> snapshot() {
        std::lock_guard lock(mutex);
        return connections;
    }
};

std::shared_ptr<QWConnectionShareCache> shareCache() {
    return px::system::session().singleton<QWConnectionShareCache>();
}

// A positive id no waiting connection has.
int64_t nextConnectionID() {
    for (;;) {
        px::Data bytes = px::crypto::secureRandomBytes(sizeof(uint64_t));
        uint64_t raw = 0;
        if (!bytes.isNil() && bytes.length() == sizeof raw) std::memcpy(&raw, bytes.bytes(), sizeof raw);
        else raw = (uint64_t(px::crypto::random32()) << 32) | px::crypto::random32();
        auto id = int64_t(raw & uint64_t(INT64_MAX));
        if (id != 0 && !QWConnectionFromCache(id)) return id;
    }
}

px::ErrorRef connectionError(long code, const char* message) {
    return px::Error::withDescription(kQWConnectionErrorDomain, code, message);
}

}  // namespace

std::shared_ptr<QWAppConnection> QWAppConnection::create() {
    return std::shared_ptr<QWAppConnection>(new QWAppConnection());
}

int64_t QWAppConnection::connectionID() const {
    std::lock_guard lock(mutex_);
    return connectionID_;
}

int QWAppConnection::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

px::String QWAppConnection::aimScheme() const {
    std::lock_guard lock(mutex_);
    return aimScheme_;
}

void QWAppConnection::connectionWithAimSchemeMethodParamtersResponse(const px::String& scheme, const px::String& method,
                                                                     const px::Dictionary& params,
                                                                     ResponseCallback response) {
    if (status() == kWaiting) {
        if (response) response(nullptr, connectionError(kQWConnectionBusyCode, kQWConnectionBusyMessage));
        return;
    }
    px::Dictionary sent = params;
    int64_t id = nextConnectionID();
    sent.set(kQWConnectionID, px::Value(static_cast<long long>(id)));
    px::ErrorRef error;
    px::URLRef url = QXWalletSchemeCoder::encodeWithSchemeMethodParamsError(scheme, method, sent, &error);
    if (!url) {
        if (response) response(nullptr, error);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        connectionID_ = id;
        aimScheme_ = scheme;
        response_ = std::move(response);
        // Waiting from before the URL leaves: an answer may arrive as soon as it is opened.
        status_ = kWaiting;
    }
    auto self = std::static_pointer_cast<QWAppConnection>(shared_from_this());
    QWCacheConnection(self);
    if (!px::ui::ApplicationServices::shared()->openURL(url)) {
        ResponseCallback callback;
        {
            std::lock_guard lock(mutex_);
            status_ = kIdle;
            callback = std::move(response_);
        }
        {
            auto cache = shareCache();
            std::lock_guard lock(cache->mutex);
            std::erase(cache->connections, self);
        }
        if (callback) callback(nullptr, connectionError(kQWConnectionCannotOpenCode, kQWConnectionCannotOpenMessage));
    }
}

void QWAppConnection::hanldeResponse(const QWAppResponseRef& response) {
    ResponseCallback callback;
    {
        std::lock_guard lock(mutex_);
        status_ = kIdle;
        callback = response_;
    }
    px::ErrorRef error;
    if (response && response->retCode() != 0) {
        px::String message = response->message();
        if (message.isNil() || message.isEmpty()) message = kQWUnknownPeerErrorMessage;
        error = px::Error::withDescription(kQWPeerErrorDomain, response->retCode(), message);
    }
    if (callback) callback(response, error);
}

void QWCacheConnection(const QWAppConnectionRef& connection) {
    if (!connection) return;
    auto cache = shareCache();
    std::lock_guard lock(cache->mutex);
    if (std::find(cache->connections.begin(), cache->connections.end(), connection) == cache->connections.end())
        cache->connections.push_back(connection);
}

QWAppConnectionRef QWConnectionFromCache(int64_t connectionID) {
    for (const auto& c : shareCache()->snapshot())
        if (c->connectionID() == connectionID) return c;
    return nullptr;
}

bool QWHandleResponse(const QWAppResponseRef& response, int64_t connectionID) {
    QWAppConnectionRef connection = QWConnectionFromCache(connectionID);
    if (!connection) return false;
    connection->hanldeResponse(response);
    // The callback may have sent a new request on the same connection (cached again under a
    // new id): that one still waits for its own answer.
    auto cache = shareCache();
    std::lock_guard lock(cache->mutex);
    if (connection->connectionID() == connectionID) std::erase(cache->connections, connection);
    return true;
}

}  // namespace qxw
