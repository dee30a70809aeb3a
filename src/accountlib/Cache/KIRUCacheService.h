#pragma once
#include <functional>
#include <memory>
#include <mutex>

#include <px/base/Data.h>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/URL.h>
#include <px/base/Value.h>
#include <px/dispatch/Queue.h>

namespace qxw {

// The account library's configuration sync and offline login pages. Once per launch it fetches
// the configuration the account service publishes, hands its switches to the login parameters,
// the main manager and the user defaults, and keeps the listed web modules as files checked
// against their MD5; the account web view shows a kept page instead of loading it.
class KIRUCacheService : public px::Object {
public:
    using Block = std::function<void()>;

    static std::shared_ptr<KIRUCacheService> create();
    static std::shared_ptr<KIRUCacheService> sharedInstance();

    // The serial queue the sync runs on ("com.tulvan.kiru.cache.net").
    const px::dispatch::QueueRef& cacheQueue() const { return cacheQueue_; }

    // The sync over https. Exactly one of the blocks (either may be empty) runs, on the main
    // queue, when the sync ends; none when the service is gone.
    void syncCacheStatusOnCompletionError(Block completion, Block error);
    // With https NO the second CDN's file is asked for (also over https).
    void syncCacheStatusWithHTTPSOnCompletionError(bool https, Block completion, Block error);

    // The page text of a module (from memory, its file or the app bundle), nil when none.
    px::String loadCachePage(const px::String& moduleId);
    // Loads the page of every stored module into memory.
    void syncCachePage();
    void clearCachePage();
    // Downloads one module (on the calling thread); YES when its MD5 matched and it was kept.
    bool syncWebContentByDownloadUrlModuleHash(const px::URLRef& url, const px::String& moduleId,
                                               const px::String& hash);
    // Downloads every module of the latest status, dropping those that fail.
    void syncAllWebContent();
    // Injects the app's style sheet into a page and keeps it in memory.
    void setPageInfoValueModuleId(const px::String& page, const px::String& moduleId);
    // Creates the folders of a file path when nothing exists there.
    static void createFileIfDoesntExist(const px::String& path);
    // Every fourth failed sync in the online environment (counted across launches) may try the
    // second CDN.
    bool canRetryConfigUseHTTP();
    void sendHTTPSFailureLogWithConnectionError(const px::ErrorRef& error);

    // The configuration in a reply's bytes: a JSON object, else nil (an error page, a portal's
    // sign-in page, a cut file).
    static px::Value readConfiguration(const px::Data& data);
    // The reply's modules as they are kept: records whose id stays inside the page folder, in
    // the reply's order, without their server reference.
    static px::Array latestModulesOfReply(const px::Value& reply);

    // The configuration file's URL for the environment, the 5-minute bucket and "di".
    px::String configURLWithHTTPS(bool https) const;
    // True for a download URL the library may fetch modules from (https, a configured host).
    static bool isAllowedModuleURL(const px::URLRef& url);

    px::String className() const override { return "KIRUCacheService"; }

protected:
    KIRUCacheService() = default;
    virtual void init();

private:
    void fetchAndApply(const px::String& url, bool https, Block completion, Block error);
    // False when the reply is no configuration (nothing changed then).
    bool applyReply(const px::Value& reply);
    static px::String marker();

    px::dispatch::QueueRef cacheQueue_;
    // Only touched on the cache queue while a reply is applied.
    std::mutex statusMutex_;
    px::Dictionary localCacheStatusInfo_, latestCacheStatusInfo_;
    // module id → page text (after injection).
    mutable std::recursive_mutex pageMutex_;
    std::shared_ptr<px::MutableDictionary> cachePageInfo_;
};

}  // namespace qxw
