#pragma once
#include <chrono>
#include <thread>

namespace px::testing {

// For a test thread waiting on another thread (not on the run loop): yields until pred() holds
// (true) or `realSeconds` of real time pass (false), so a wait that never ends fails instead of
// hanging the test program.
template <class Pred>
bool spinUntil(Pred pred, double realSeconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// A condition-variable wait bounded the same way: true when pred() holds, false at the bound.
template <class Lock, class CondVar, class Pred>
bool waitBounded(CondVar& cv, Lock& lock, Pred pred, double realSeconds = 10) {
    return cv.wait_for(lock, std::chrono::duration<double>(realSeconds), pred);
}

}  // namespace px::testing
