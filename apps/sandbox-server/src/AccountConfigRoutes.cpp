#include <sandbox/AccountConfigRoutes.h>

#include <cstdio>

#include <px/base/Json.h>

#include <sandbox/AccountWebLoginRoutes.h>
#include <sandbox/Digests.h>

using namespace px;

namespace sandbox {

namespace {
const char kGif[] =
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff\x21\xf9\x04\x01\x00\x00\x00\x00\x2c"
    "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b";

const char kCaptivePortal[] =
    "<!DOCTYPE html><html><head><title>Hotel Wi-Fi</title></head><body><h1>Welcome</h1>"
    "<p>Please accept the terms to use the Internet.</p><form action=\"/accept\"><button>Accept</button>"
    "</form></body></html>";
}  // namespace

String AccountConfigRoutes::dataDirectory() { return String(PX_SANDBOX_DATA_DIR) + "/kiru"; }

String AccountConfigRoutes::md5Of(const String& text) { return String(md5Hex(text.utf8())); }

std::shared_ptr<AccountConfigRoutes> AccountConfigRoutes::install(Server& server) {
    std::shared_ptr<AccountConfigRoutes> routes(new AccountConfigRoutes());
    routes->config_ =
        JSONSerialization::JSONObjectWithString(String(readFile((dataDirectory() + "/config.json").utf8())))
            .dictionary();
    std::weak_ptr<AccountConfigRoutes> weak = routes;
    auto config = [weak](const Request& r) {
        auto self = weak.lock();
        if (!self) return Reply::text("gone", 503);
        return self->configReply(r);
    };
    server.routeForHost(kStaticHost, "GET", kConfigPath, config);
    server.routeForHost(kStaticHost, "GET", kSecondConfigPath, config);
    // The test environments' files, on their own hosts.
    server.route("GET", kRDConfigPath, config);
    server.route("GET", kConfigPath, config);

    for (const char* file : {"login.html", "reg.html", "extra.html"}) {
        const String name = file;
        server.routeForHost(kStaticHost, "GET", String(kModulePrefix) + name, [weak, name](const Request& r) {
            auto self = weak.lock();
            if (!self) return Reply::text("gone", 503);
            self->note(r);
            {
                std::lock_guard<std::mutex> lock(self->mutex_);
                ++self->moduleRequests_;
            }
            const String page = self->modulePage(name);
            if (page.isEmpty()) return Reply::text("not found", 404);
            return Reply::text(page, 200, "text/html; charset=utf-8");
        });
    }

    server.routeForHost(kStatisticsHost, "GET", kStatisticsPath, [weak](const Request& r) {
        auto self = weak.lock();
        if (!self) return Reply::text("gone", 503);
        self->note(r);
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            self->pings_.push_back(r.query);
        }
        Reply reply;
        reply.contentType = "image/gif";
        reply.body = Data(kGif, sizeof kGif - 1);
        return reply;
    });

    server.route("GET", kVersionPath, [weak](const Request& r) {
        auto self = weak.lock();
        if (!self) return Reply::text("gone", 503);
        self->note(r);
        std::lock_guard<std::mutex> lock(self->mutex_);
        if (self->version_.isNil()) return Reply::text("not found", 404);
        return Reply::json(Dictionary{{"ios", self->version_}});
    });
    return routes;
}

Dictionary AccountConfigRoutes::publishedConfig() const {
    Dictionary out;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        out = config_;
    }
    Value cache = out["cache"];
    if (!cache.isDictionary()) return out;
    Array modules;
    for (const Value& m : cache["modules"].array()) {
        Dictionary module = m.dictionary();
        const String file = module["file"].string();
        if (!file.isNil()) {
            module.removeObjectForKey("file");
            if (!module.contains("download_url"))
                module.setObjectForKey(String("https://") + kStaticHost + kModulePrefix + file, "download_url");
            if (!module.contains("hash")) module.setObjectForKey(md5Of(modulePage(file)), "hash");
        }
        modules.addObject(module);
    }
    Dictionary c = cache.dictionary();
    c.setObjectForKey(modules, "modules");
    out.setObjectForKey(c, "cache");
    return out;
}

void AccountConfigRoutes::setConfig(const Dictionary& config) {
    std::lock_guard<std::mutex> lock(mutex_);
    config_ = config;
}

void AccountConfigRoutes::setConfigFault(ConfigFault fault, int times) {
    std::lock_guard<std::mutex> lock(mutex_);
    fault_ = fault;
    faultTimes_ = times;
}

AccountConfigRoutes::ConfigFault AccountConfigRoutes::nextConfigFault() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (fault_ == ConfigFault::None || faultTimes_ == 0) return ConfigFault::None;
    const ConfigFault f = fault_;
    if (faultTimes_ > 0 && --faultTimes_ == 0) fault_ = ConfigFault::None;
    return f;
}

Reply AccountConfigRoutes::configReply(const Request& r) {
    note(r);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++configRequests_;
        lastConfigQuery_ = r.query;
    }
    // The file is published behind a CDN: the client names the 5-minute bucket it wants.
    if (r.queryValue("cdnversion").isEmpty()) return Reply::text("missing cdnversion", 400);
    switch (nextConfigFault()) {
    case ConfigFault::ServerError:
        return Reply::text("server error", 500);
    case ConfigFault::CaptivePortal:
        return Reply::text(kCaptivePortal, 200, "text/html; charset=utf-8");
    case ConfigFault::Truncated:
        return Reply::text("{\"authorized_domains\":[\"acct.sand", 200, "text/plain");
    case ConfigFault::Empty:
        return Reply::text("", 200, "text/plain");
    case ConfigFault::None:
        break;
    }
    return Reply::text(JSONSerialization::stringWithJSONObject(publishedConfig()), 200, "text/plain; charset=utf-8");
}

String AccountConfigRoutes::modulePage(const String& file) const {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = pages_.find(file);
        if (it != pages_.end()) return it->second;
    }
    // The login module is the main login page as the web login routes serve it, so a login page
    // kept offline runs as the one from the network.
    if (file == "login.html") return String(accountLoginPage());
    return String(readFile((dataDirectory() + "/modules/" + file).utf8()));
}

void AccountConfigRoutes::setModulePage(const String& file, const String& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    pages_[file] = text;
}

void AccountConfigRoutes::setPublishedVersion(const String& version) {
    std::lock_guard<std::mutex> lock(mutex_);
    version_ = version;
}

std::vector<std::vector<std::pair<String, String>>> AccountConfigRoutes::pings() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pings_;
}

long AccountConfigRoutes::configRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return configRequests_;
}

std::vector<std::pair<String, String>> AccountConfigRoutes::lastConfigQuery() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastConfigQuery_;
}

long AccountConfigRoutes::moduleRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return moduleRequests_;
}

std::vector<String> AccountConfigRoutes::log() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

void AccountConfigRoutes::note(const Request& r) {
    const String line = r.method + " " + r.host + " " + r.path;
    std::fprintf(stderr, "account-config: %s\n", line.c_str());
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back(line);
}

}  // namespace sandbox
