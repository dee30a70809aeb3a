/*
 * Checks that reachability starts from the device profile's status text and is made anew by a
 * relaunch, and that the server binary works as a separate process. The process test runs in a
 * fixed order: spawn with standard output on a pipe, read the first line, cut the URL out of it,
 * send one request, signal, and wait for exit status 0.
 */
#include <csignal>
#include <cstdio>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <px/net/HTTPClient.h>
#include <px/net/Reachability.h>
#include <sandbox/LoopbackServer.h>
#include <px/testing/TestSession.h>

extern char** environ;

using namespace px;
using namespace px::net;

namespace {

class OfflineDevice : public px::testing::SessionTest {
protected:
    px::testing::TestSessionOptions sessionOptions() const override {
        px::testing::TestSessionOptions o;
        o.profile = Dictionary{{kProfileNetworkStatus, "none"}};
        return o;
    }
};

TEST_F(OfflineDevice, ReachabilityStartsFromTheDeviceProfile) {
    auto reach = Reachability::shared();
    EXPECT_EQ(reach->currentReachabilityStatus(), NetworkStatus::NotReachable);
    EXPECT_FALSE(reach->isReachable());
    EXPECT_EQ(Reachability::shared(), reach);
    relaunch();
    EXPECT_NE(Reachability::shared(), reach);
    EXPECT_EQ(Reachability::shared()->currentReachabilityStatus(), NetworkStatus::NotReachable);
    // The padded, mixed-case " WiFi " pins down that surrounding spaces and letter case do not
    // matter.
    struct Case {
        const char* text;
        NetworkStatus status;
    } cases[] = {{"wwan", NetworkStatus::ReachableViaWWAN},
                 {" WiFi ", NetworkStatus::ReachableViaWiFi},
                 {"none", NetworkStatus::NotReachable},
                 {"", NetworkStatus::ReachableViaWiFi}};
    for (auto& c : cases) EXPECT_EQ(Reachability::statusFromProfileText(c.text), c.status) << c.text;
}

// The server program as a child process: it prints its URL, serves, and ends on SIGTERM.
TEST(SandboxServerProgram, PrintsItsURLServesAndStopsOnSigterm) {
    std::string program = std::string(QXW_BINARY_DIR) + "/apps/sandbox-server/sandbox-server";
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0) << program;
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its own write end. While it stayed open, fgets below would never see end
    // of file and would hang if the child died before printing.
    close(out[1]);
    struct Reaper {  // ends the child when an assertion leaves early
        pid_t pid;
        ~Reaper() {
            if (pid > 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
    } reaper{pid};
    FILE* in = fdopen(out[0], "r");
    char line[256] = {0};
    ASSERT_NE(fgets(line, sizeof line, in), nullptr);
    std::string first(line);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(first.rfind("listening https://127.0.0.1:", 0), 0u) << first;
    std::string base = first.substr(10, first.find_last_not_of("\r\n") - 9);

    auto trust = TrustStore::create();
    ASSERT_TRUE(trust->addCertificateAuthorityFile(sandbox::LoopbackServer::caPath()));
    auto client = HTTPClient::create(
        {nullptr, trust, storage::CookieStorage::create(String()), Reachability::create(), HostMap::create()});
    HTTPURLResponseRef response;
    ErrorRef error;
    client->sendSynchronousRequest(URLRequest::create(String(base + "/health")), &response, &error);
    EXPECT_EQ(error, nullptr);
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->statusCode(), 200);

    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The child is already reaped, so the destructor must not signal or wait for that pid again.
    reaper.pid = 0;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    fclose(in);
}

}  // namespace
