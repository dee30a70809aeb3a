#pragma once
#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

namespace px::testing {

// Makes `name` the process locale (C and C++) for its lifetime and restores the one before.
// `ok()` is false when the locale is not installed; nothing is changed then.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) {
        const char* before = std::setlocale(LC_ALL, nullptr);
        before_ = before ? before : "C";
        cxxBefore_ = std::locale();
        try {
            std::locale::global(std::locale(name));
            ok_ = true;
        } catch (const std::runtime_error&) {
            ok_ = false;
        }
        // std::locale::global sets the C locale too, but only for a named locale.
        if (ok_ && !std::setlocale(LC_ALL, name)) ok_ = false;
        if (!ok_) restore();
    }
    ~ScopedLocale() { restore(); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    bool ok() const { return ok_; }
    // The decimal separator the C library writes under this locale.
    static char decimalPoint() {
        const std::lconv* c = std::localeconv();
        return c && c->decimal_point && *c->decimal_point ? *c->decimal_point : '.';
    }

private:
    void restore() {
        std::locale::global(cxxBefore_);
        std::setlocale(LC_ALL, before_.c_str());
    }

    std::string before_;
    std::locale cxxBefore_;
    bool ok_ = false;
};

// The locale the number tests run under: German, whose decimal separator is a comma
// (scripts/bootstrap.sh makes it).
inline constexpr const char* kDecimalCommaLocale = "de_DE.UTF-8";

}  // namespace px::testing
