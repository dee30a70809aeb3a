/*
 * Provides the main screen and its size and scale. An installed provider is asked first, with one
 * shared default screen as fallback. A single mutex guards the provider and the dimensions of all
 * screens.
 */
#include <px/ui/Screen.h>

#include <atomic>
#include <mutex>

namespace px::ui {

namespace {
std::mutex gMutex;
Screen::Provider gProvider;

struct MadeScreen : Screen {};

// Created on first use with the default arguments of create, then reused.
ScreenRef defaultScreen() {
    static ScreenRef s = Screen::create();
    return s;
}
}  // namespace

ScreenRef Screen::create(Size size, double scale) {
    auto s = std::make_shared<MadeScreen>();
    s->size_ = size;
    s->scale_ = scale;
    return s;
}

ScreenRef Screen::mainScreen() {
    Provider p;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        // The provider is copied under the lock but called without it: one that reads or sets a
        // screen's size would otherwise lock the same mutex twice and hang.
        p = gProvider;
    }
    if (p) {
        if (auto s = p()) return s;
    }
    return defaultScreen();
}

void Screen::setMainScreenProvider(Provider provider) {
    std::lock_guard<std::mutex> lock(gMutex);
    gProvider = std::move(provider);
}

// Resets the shared default screen only; an installed provider stays in place. The screen is
// fetched before locking.
void Screen::resetDefaultScreen() {
    auto s = defaultScreen();
    std::lock_guard<std::mutex> lock(gMutex);
    s->size_ = {375, 667};
    s->scale_ = 2;
}

Rect Screen::bounds() const {
    std::lock_guard<std::mutex> lock(gMutex);
    return Rect(Point(), size_);
}

double Screen::scale() const {
    std::lock_guard<std::mutex> lock(gMutex);
    return scale_;
}

void Screen::setSize(Size size) {
    std::lock_guard<std::mutex> lock(gMutex);
    size_ = size;
}

void Screen::setScale(double scale) {
    std::lock_guard<std::mutex> lock(gMutex);
    // Zero, negative and NaN scales become 1, as none of them compares greater than 0.
    scale_ = scale > 0 ? scale : 1;
}

}  // namespace px::ui
