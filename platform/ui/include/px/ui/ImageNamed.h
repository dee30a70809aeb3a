#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include <px/base/Error.h>
#include <px/base/URL.h>
#include <px/net/HTTPClient.h>
#include <px/ui/Image.h>
#include <px/ui/ImageView.h>

namespace px::ui {

// An image by name from the main bundle, then the resource bundle "TulvanWallet_Portal".
// A name with its own "@2x"/"@3x" or extension is looked up as given (extension "png" when none);
// a bare name tries the screen scale's variant first, then the plain file, then the others.
// The image's scale is the variant's. Nil when no file is found or it does not decode.
// Images are cached per session by name.
ImageRef imageNamed(const String& name);
// The image in a file (scale from an "@2x"/"@3x" suffix of the name); nil when unreadable.
ImageRef imageWithContentsOfFile(const String& path);

// Downloads images over the HTTP client with a memory cache by URL (the session's instance).
class ImageDownloader : public Object {
public:
    using Completion = std::function<void(const ImageRef& image, const ErrorRef& error, const String& url)>;
    static std::shared_ptr<ImageDownloader> create();
    static std::shared_ptr<ImageDownloader> shared();

    // Only http and https URLs are fetched; others fail at once (on the main queue) with
    // "NSURLErrorDomain" -1002. A cached image answers on the main queue without fetching.
    // The completion runs on the main queue. Answers a cancel function (the completion does not run after it).
    std::function<void()> downloadImageWithURL(const String& url, Completion completion);
    // The same fetch, always over the network, delivering the downloaded bytes with the image
    // (for a caller that keeps the file as it came).
    using DataCompletion = std::function<void(const ImageRef& image, const Data& data, const ErrorRef& error)>;
    std::function<void()> downloadImageDataWithURL(const String& url, DataCompletion completion);
    ImageRef cachedImageForURL(const String& url) const;
    void clearMemory();

    void setClient(net::HTTPClientRef client) { client_ = std::move(client); }
    String className() const override { return "PXImageDownloader"; }

protected:
    ImageDownloader() = default;

private:
    mutable std::mutex mu_;
    std::map<std::string, ImageRef> cache_;
    net::HTTPClientRef client_;
};
using ImageDownloaderRef = std::shared_ptr<ImageDownloader>;

// Shows `placeholder` at once, then the downloaded image; a later call for the same view
// cancels the earlier download. The completion (optional) runs on the main queue.
void sd_setImageWithURL(const ImageViewRef& view, const String& url, const ImageRef& placeholder,
                        ImageDownloader::Completion completion = nullptr);

}  // namespace px::ui
