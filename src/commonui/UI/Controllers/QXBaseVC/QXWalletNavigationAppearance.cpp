/*
 * Hands out appearance values through callbacks kept in one object per session. Setters store a
 * callback under its mutex; getters copy the callback out and run it. With no callback set,
 * callers get a default appearance or a null image.
 */
#include "commonui/UI/Controllers/QXBaseVC/QXWalletNavigationAppearance.h"

#include <mutex>
#include <px/system/Session.h>

namespace qxw {

namespace {
struct Sources {
    static std::shared_ptr<Sources> create() { return std::make_shared<Sources>(); }
    std::mutex mutex;
    QXWalletNavigationAppearance::Source appearance;
    QXWalletNavigationAppearance::ImageSource navBgImage;
};
std::shared_ptr<Sources> sources() { return px::system::session().singleton<Sources>(); }
}  // namespace

QXWalletNavigationAppearance QXWalletNavigationAppearance::current() {
    auto s = sources();
    Source source;
    {
        // The lock covers only the copy. The source runs after the release, so it may call
        // setSource() or current() itself without locking this non-recursive mutex twice.
        std::lock_guard<std::mutex> lock(s->mutex);
        source = s->appearance;
    }
    return source ? source() : QXWalletNavigationAppearance();
}

void QXWalletNavigationAppearance::setSource(Source source) {
    auto s = sources();
    std::lock_guard<std::mutex> lock(s->mutex);
    s->appearance = std::move(source);
}

px::ui::ImageRef QXWalletNavigationAppearance::mainManagerNavBgImage() {
    auto s = sources();
    ImageSource source;
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        source = s->navBgImage;
    }
    // The test is needed because calling an empty std::function throws.
    return source ? source() : nullptr;
}

void QXWalletNavigationAppearance::setMainManagerNavBgImageSource(ImageSource source) {
    auto s = sources();
    std::lock_guard<std::mutex> lock(s->mutex);
    s->navBgImage = std::move(source);
}

}  // namespace qxw
