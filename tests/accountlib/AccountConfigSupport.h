#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sandbox/AccountConfigRoutes.h>
#include "AccountTestSupport.h"

namespace qxw::testsupport {

// The account server with the configuration file, the module pages, the statistics image and
// the version file.
class AccountConfigTest : public AccountServerTest {
protected:
    void SetUp() override {
        AccountServerTest::SetUp();
        configRoutes_ = sandbox::AccountConfigRoutes::install(server().server());
    }
    sandbox::AccountConfigRoutes& configRoutes() { return *configRoutes_; }

    // The statistics pings received, each as a map of its query.
    std::vector<std::map<std::string, std::string>> pings() const {
        std::vector<std::map<std::string, std::string>> out;
        for (const auto& q : configRoutes_->pings()) {
            std::map<std::string, std::string> m;
            for (const auto& [k, v] : q) m[k.utf8()] = v.utf8();
            out.push_back(m);
        }
        return out;
    }
    // Waits until `n` pings arrived.
    bool waitForPings(std::size_t n) {
        return runUntil([&] { return configRoutes_->pings().size() >= n; }, 30);
    }

private:
    std::shared_ptr<sandbox::AccountConfigRoutes> configRoutes_;
};

}  // namespace qxw::testsupport
