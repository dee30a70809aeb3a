/*
 * Finds images by resource name, loads them from paths, and downloads them by URL, optionally
 * straight into an image view. Named lookup tries scale variants in the main and then the resource
 * bundle, and remembers hits in a cache reached through the current session. A download first has
 * its scheme checked; the image-only call then tries the memory cache before the HTTP client, and
 * both calls store what they decode. Callbacks are directed to the main queue, which the unlocked
 * table of running view downloads depends on, while the two image caches are guarded by mutexes.
 */
#include <px/ui/ImageNamed.h>

#include <px/dispatch/Queue.h>
#include <px/storage/Bundle.h>
#include <px/storage/FileManager.h>
#include <px/system/Session.h>
#include <px/ui/Make.h>
#include <px/ui/Screen.h>

namespace px::ui {

namespace {

// mu guards images. Keys are names exactly as the caller gave them, so "icon" and "icon.png" take
// separate entries even when they lead to the same file.
struct NamedImageCache {
    static std::shared_ptr<NamedImageCache> create() { return std::make_shared<NamedImageCache>(); }
    std::mutex mu;
    std::map<std::string, ImageRef> images;
};

// Takes a name without its extension: "icon@3x" gives 3, "icon" gives 1. A bare "@2x" has nothing
// before the suffix and counts as scale 1.
double scaleOfName(const std::string& stem) {
    if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, "@3x") == 0) return 3;
    if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, "@2x") == 0) return 2;
    return 1;
}

ImageRef load(const String& path, double scale) {
    if (path.isNil()) return nullptr;
    Data d = storage::FileManager::defaultManager()->contentsAtPath(path);
    if (d.isNil()) return nullptr;
    return Image::imageWithDataScale(d, scale);
}

ImageRef find(const std::string& name) {
    std::string stem = name, ext = "png";
    auto slash = name.find_last_of('/');
    auto dot = name.find_last_of('.');
    // A dot counts as the start of an extension only after the last slash, so "set.1/icon" keeps
    // its whole name and the default png, while "set/icon.jpg" splits into "set/icon" and "jpg".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        stem = name.substr(0, dot);
        ext = name.substr(dot + 1);
    }
    std::vector<std::shared_ptr<storage::Bundle>> bundles;
    if (auto b = storage::Bundle::mainBundle()) bundles.push_back(b);
    if (auto b = storage::Bundle::resourceBundle()) bundles.push_back(b);
    std::vector<std::pair<std::string, double>> tries;
    // A name that already carries a scale suffix is tried as it stands, with no fallback to other
    // scales.
    if (scaleOfName(stem) != 1) {
        tries.emplace_back(stem, scaleOfName(stem));
    } else {
        // Fractional screen scales go to the nearest variant, with 3 as the largest. On a screen
        // of scale 2 the order is icon@2x, icon, icon@3x.
        int screen = Screen::mainScreen()->scale() >= 2.5 ? 3 : Screen::mainScreen()->scale() >= 1.5 ? 2 : 1;
        auto variant = [&](int s) { return s == 1 ? stem : stem + "@" + std::to_string(s) + "x"; };
        tries.emplace_back(variant(screen), screen);
        for (int s : {1, 2, 3})
            if (s != screen) tries.emplace_back(variant(s), s);
    }
    // Bundles form the outer loop, so a variant of the wrong scale in the first bundle wins over
    // an exact match in the second. A file that is found but gives no image does not stop the
    // search.
    for (auto& b : bundles)
        for (auto& [n, s] : tries)
            if (auto img = load(b->pathForResource(String(n), String(ext)), s)) return img;
    return nullptr;
}

}  // namespace

// The lock is not held while files are read, so two threads may load the same name at once and the
// later store wins. Failures are not remembered: a missing name is searched again on the next
// call. Without a session nothing is cached.
ImageRef imageNamed(const String& name) {
    if (name.isNil() || name.isEmpty()) return nullptr;
    std::shared_ptr<NamedImageCache> cache;
    if (auto s = system::Session::current()) cache = s->singleton<NamedImageCache>();
    if (cache) {
        std::lock_guard<std::mutex> lock(cache->mu);
        auto it = cache->images.find(name.str());
        if (it != cache->images.end()) return it->second;
    }
    ImageRef img = find(name.str());
    if (cache && img) {
        std::lock_guard<std::mutex> lock(cache->mu);
        cache->images[name.str()] = img;
    }
    return img;
}

ImageRef imageWithContentsOfFile(const String& path) {
    if (path.isNil()) return nullptr;
    std::string p = path.str();
    auto slash = p.find_last_of('/');
    std::string file = slash == std::string::npos ? p : p.substr(slash + 1);
    auto dot = file.find_last_of('.');
    return load(path, scaleOfName(dot == std::string::npos ? file : file.substr(0, dot)));
}

// -- downloader

ImageDownloaderRef ImageDownloader::create() { return std::shared_ptr<ImageDownloader>(new ImageDownloader()); }

ImageDownloaderRef ImageDownloader::shared() {
    if (auto s = system::Session::current()) return s->singleton<ImageDownloader>();
    // Used when there is no session. The pointer is allocated and not deleted, so the downloader
    // outlives static destruction at exit.
    static auto* fallback = new ImageDownloaderRef(create());
    return *fallback;
}

ImageRef ImageDownloader::cachedImageForURL(const String& url) const {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = cache_.find(url.isNil() ? std::string() : url.str());
    return it == cache_.end() ? nullptr : it->second;
}

void ImageDownloader::clearMemory() {
    std::lock_guard<std::mutex> lock(mu_);
    cache_.clear();
}

// Returns a function that cancels the download. Bad URLs and cache hits are also reported through
// the main queue instead of from inside this call, so the caller can store the cancel function
// first.
std::function<void()> ImageDownloader::downloadImageWithURL(const String& url, Completion completion) {
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    // The flag is read at delivery time, so cancelling also silences a result already queued; the
    // completion is then not called, not even with an error.
    auto finish = [cancelled, completion, url](const ImageRef& img, const ErrorRef& err) {
        if (!*cancelled && completion) completion(img, err, url);
    };
    auto parsed = url.isNil() ? nullptr : px::URL::URLWithString(url);
    String scheme = parsed ? parsed->scheme().lowercaseString() : String();
    if (scheme != "http" && scheme != "https") {
        dispatch::Queue::main()->async(
            [finish] { finish(nullptr, Error::withDescription("NSURLErrorDomain", -1002, "unsupported URL")); });
        return [cancelled] { *cancelled = true; };
    }
    if (auto img = cachedImageForURL(url)) {
        dispatch::Queue::main()->async([finish, img] { finish(img, nullptr); });
        return [cancelled] { *cancelled = true; };
    }
    // Captured by the response handler below, so the downloader and its cache stay alive until the
    // request is over.
    auto self = std::static_pointer_cast<ImageDownloader>(shared_from_this());
    auto client = client_ ? client_ : net::HTTPClient::shared();
    auto task = client->sendAsynchronousRequest(
        net::URLRequest::create(url), dispatch::Queue::main(),
        [self, finish, url](const net::HTTPURLResponseRef& response, const Data& data, const ErrorRef& error) {
            if (error) return finish(nullptr, error);
            ImageRef img = (response && response->statusCode() < 400) ? Image::imageWithData(data) : nullptr;
            if (!img)
                return finish(nullptr,
                              Error::withDescription("PXImageErrorDomain", 0, "Downloaded image could not be decoded"));
            {
                std::lock_guard<std::mutex> lock(self->mu_);
                self->cache_[url.str()] = img;
            }
            finish(img, nullptr);
        });
    // The flag is set before the task is cancelled, so an error the task may report for the
    // cancellation does not reach the completion.
    return [cancelled, task] {
        *cancelled = true;
        task->cancel();
    };
}

// Works like downloadImageWithURL but skips the cache lookup, because the cache holds decoded
// images and this completion also wants the received bytes. It still fills the cache for later
// image requests.
std::function<void()> ImageDownloader::downloadImageDataWithURL(const String& url, DataCompletion completion) {
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    auto finish = [cancelled, completion](const ImageRef& img, const Data& data, const ErrorRef& err) {
        if (!*cancelled && completion) completion(img, data, err);
    };
    auto parsed = url.isNil() ? nullptr : px::URL::URLWithString(url);
    String scheme = parsed ? parsed->scheme().lowercaseString() : String();
    if (scheme != "http" && scheme != "https") {
        dispatch::Queue::main()->async([finish] {
            finish(nullptr, Data(), Error::withDescription("NSURLErrorDomain", -1002, "unsupported URL"));
        });
        return [cancelled] { *cancelled = true; };
    }
    auto self = std::static_pointer_cast<ImageDownloader>(shared_from_this());
    auto client = client_ ? client_ : net::HTTPClient::shared();
    auto task = client->sendAsynchronousRequest(
        net::URLRequest::create(url), dispatch::Queue::main(),
        [self, finish, url](const net::HTTPURLResponseRef& response, const Data& data, const ErrorRef& error) {
            if (error) return finish(nullptr, Data(), error);
            ImageRef img = (response && response->statusCode() < 400) ? Image::imageWithData(data) : nullptr;
            if (!img)
                return finish(nullptr, Data(),
                              Error::withDescription("PXImageErrorDomain", 0, "Downloaded image could not be decoded"));
            {
                std::lock_guard<std::mutex> lock(self->mu_);
                self->cache_[url.str()] = img;
            }
            finish(img, data, nullptr);
        });
    return [cancelled, task] {
        *cancelled = true;
        task->cancel();
    };
}

namespace {
// The raw pointer serves as a key and is not dereferenced, so an entry may outlast its view until
// the download reports back.
std::map<const ImageView*, std::function<void()>>& viewDownloads() {
    static auto* m = new std::map<const ImageView*, std::function<void()>>();  // main thread only
    return *m;
}
}  // namespace

void sd_setImageWithURL(const ImageViewRef& view, const String& url, const ImageRef& placeholder,
                        ImageDownloader::Completion completion) {
    if (!view) return;
    auto& downloads = viewDownloads();
    const ImageView* key = view.get();
    if (auto it = downloads.find(key); it != downloads.end()) {
        // Moved out and erased before it is called, so the table no longer holds the old entry
        // while cancelling runs. Once cancelled, a slow earlier download cannot replace the newer
        // image of a reused view.
        auto cancel = std::move(it->second);
        downloads.erase(it);
        if (cancel) cancel();
    }
    view->setImage(placeholder);
    std::weak_ptr<ImageView> weak = view;
    auto cancel = ImageDownloader::shared()->downloadImageWithURL(
        url, [weak, key, completion](const ImageRef& img, const ErrorRef& err, const String& u) {
            // Erased before the completion runs, so a completion that starts another download for
            // the same view keeps its new entry. This happens even if the view is gone, and the
            // completion is still called then.
            viewDownloads().erase(key);
            auto v = weak.lock();
            if (v && img) {
                v->setImage(img);
                v->setNeedsLayout();
            }
            if (completion) completion(img, err, u);
        });
    // Relies on the callback arriving after this line. If it ran inside the call above, its erase
    // would come first and a finished download would stay in the table.
    downloads[key] = std::move(cancel);
}

}  // namespace px::ui
