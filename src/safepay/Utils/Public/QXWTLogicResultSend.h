#pragma once
#include <functional>
#include <utility>

#include <px/dispatch/Queue.h>

namespace qxw {

// Runs `fn` on the main thread: at once when called there, else synchronously on the main queue.
inline void QXWTLogicRunOnMain(const std::function<void()>& fn) {
    if (!fn) return;
    if (px::dispatch::isMainThread()) {
        fn();
    } else {
        px::dispatch::Queue::main()->sync(fn);
    }
}

// Hands one value to the completion on the main thread; nothing for an empty completion.
template <class Completion, class T>
void QXWTLogicSimpleResultSend(const Completion& completion, T&& value) {
    if (!completion) return;
    QXWTLogicRunOnMain([&] { completion(std::forward<T>(value)); });
}

// Hands (value, nothing) to the completion on the main thread.
template <class Completion, class T>
void QXWTLogicResultSendSuccessObject(const Completion& completion, T&& value) {
    if (!completion) return;
    QXWTLogicRunOnMain([&] { completion(std::forward<T>(value), nullptr); });
}

// Hands (nothing, error) to the completion on the main thread.
template <class Completion, class E>
void QXWTLogicResultSendFailed(const Completion& completion, E&& error) {
    if (!completion) return;
    QXWTLogicRunOnMain([&] { completion(nullptr, std::forward<E>(error)); });
}

}  // namespace qxw
