#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <px/base/String.h>
#include <px/base/Value.h>
#include <sandbox/Server.h>

namespace sandbox {

// What the account library fetches besides its logins: the published configuration with its
// offline login pages, the statistics image and the SDK version file. Test data lives in
// data/kiru/: "config.json" is the configuration as published (each module names its page file
// under "modules/"; the answer carries instead the page's "download_url" and the lower-case MD5
// of its bytes as "hash"), and the module pages themselves ("login.html" is the main login page
// of AccountWebLoginRoutes, as it serves it).
//
//   GET static/static/appkiru/conf/config.txt?cdnversion=N&di=…       the configuration (online)
//   GET static/cdn2/static/appkiru/conf/config.txt?cdnversion=N&di=…  the same, second CDN
//   GET */export/kiru/kiru-config.txt?…  and  */static/appkiru/conf/config.txt?…  (RD and QA
//                                        test hosts) the same configuration
//   GET static/kiru/modules/NAME.html   a module page
//   GET statistics/v.gif?…              a statistics ping: 1×1 GIF; the query is recorded
//   GET */export/mobilesdk/update.txt   {"ios": the published SDK version} (404 when none is set)
//
// Every request adds a line to the log ("GET static.acct.sandbox.test /static/…"), also on
// stderr.
class AccountConfigRoutes {
public:
    static constexpr const char* kConfigPath = "/static/appkiru/conf/config.txt";
    static constexpr const char* kSecondConfigPath = "/cdn2/static/appkiru/conf/config.txt";
    static constexpr const char* kRDConfigPath = "/export/kiru/kiru-config.txt";
    static constexpr const char* kModulePrefix = "/kiru/modules/";
    static constexpr const char* kStatisticsPath = "/v.gif";
    static constexpr const char* kVersionPath = "/export/mobilesdk/update.txt";

    enum class ConfigFault {
        None,
        ServerError,    // HTTP 500 with a short text
        CaptivePortal,  // 200 with a hotel Wi-Fi sign-in page instead of the file
        Truncated,      // the JSON cut short
        Empty,          // 200 without a body
    };

    static std::shared_ptr<AccountConfigRoutes> install(Server& server);

    // The configuration as the server publishes it (modules with "download_url" and "hash").
    Dictionary publishedConfig() const;
    // Replaces the configuration (the form of config.json: modules name a "file", or carry
    // their own "download_url" and "hash").
    void setConfig(const Dictionary& config);
    // The fault of the next `times` configuration answers (-1: until set back to None).
    void setConfigFault(ConfigFault fault, int times = -1);
    // A module page's text (the file's, or the one set).
    String modulePage(const String& file) const;
    void setModulePage(const String& file, const String& text);
    // The published SDK version ("ios"); nil answers 404.
    void setPublishedVersion(const String& version);

    // The statistics pings received, each its query in order (percent-decoded).
    std::vector<std::vector<std::pair<String, String>>> pings() const;
    long configRequests() const;
    // The query of the last configuration request (percent-decoded).
    std::vector<std::pair<String, String>> lastConfigQuery() const;
    long moduleRequests() const;
    std::vector<String> log() const;

    // The lower-case MD5 of a text's bytes (the server's own digest).
    static String md5Of(const String& text);
    static String dataDirectory();

private:
    AccountConfigRoutes() = default;
    void note(const Request& r);
    Reply configReply(const Request& r);
    ConfigFault nextConfigFault();

    mutable std::mutex mutex_;
    Dictionary config_;
    std::map<String, String> pages_;
    ConfigFault fault_ = ConfigFault::None;
    int faultTimes_ = 0;
    String version_;
    std::vector<std::vector<std::pair<String, String>>> pings_;
    long configRequests_ = 0, moduleRequests_ = 0;
    std::vector<std::pair<String, String>> lastConfigQuery_;
    std::vector<String> log_;
};

}  // namespace sandbox
