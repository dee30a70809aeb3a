// The demo host's answers to options it cannot use: each bad input ends the run at once with a
// message that names it and an exit code, never an abort; and a run right after another does not
// wait for an analytics upload the SDK will not send.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <sandbox/Server.h>

namespace {

namespace fs = std::filesystem;

struct Ended {
    int rc = -1;
    std::string output;  // stdout and stderr together
};

// Runs the demo host with the arguments and answers how it ended.
Ended runDemo(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        std::vector<char*> argv{const_cast<char*>(DEMO_HOST)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(DEMO_HOST, argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    Ended e;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) e.output.append(buffer, std::size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    e.rc = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return e;
}

// A folder of its own for each case, removed afterwards.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "demo-host-inputs-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A bad input: the options (with "{dir}" for the case's own folder, "{server}" for a server whose
// health check answers without "ret" and "{ca}" for that server's CA), the exit code and what the
// message says.
struct BadInput {
    const char* name;
    std::vector<std::string> args;
    int rc;
    const char* says;
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

const BadInput kBadInputs[] = {
    {"MissingProfileFolder",
     {"--profile", "{dir}/no-such-profile"},
     1,
     "the profile folder {dir}/no-such-profile does not exist or is not a folder"},
    {"ProfileFolderWithoutInfo", {"--profile", "{dir}"}, 1, "the profile folder {dir} has no readable Info.plist"},
    {"StateFolderUnderAFile", {"--state", "{dir}/a-file/state"}, 1, "cannot use the state folder {dir}/a-file/state: "},
    {"StateFolderIsAFile", {"--state", "{dir}/a-file"}, 1, "cannot use the state folder {dir}/a-file: "},
    {"CaWithoutServer", {"--ca", "{ca}"}, 2, "--ca names the CA of a --server URL"},
    {"UnreadableCaFile",
     {"--server", "{server}", "--ca", "{dir}/no-such-ca.pem"},
     1,
     "cannot read the CA file {dir}/no-such-ca.pem"},
    {"CaFileWithoutACertificate",
     {"--server", "{server}", "--ca", "{dir}/a-file"},
     1,
     "the CA file {dir}/a-file holds no readable certificate"},
    {"ServerWithoutRet",
     {"--server", "{server}", "--ca", "{ca}", "--state", "{dir}/state"},
     1,
     "{server} answered its health check without a \"ret\": not a payment server"},
};

class DemoHostBadInput : public testing::TestWithParam<BadInput> {
protected:
    static void SetUpTestSuite() {
        server_ = new sandbox::Server();
        // Up, but not in the payment server's envelope.
        server_->route("GET", "/health", [](const sandbox::Request&) {
            return sandbox::Reply::json(px::Dictionary{{"up", true}});
        });
        ASSERT_TRUE(server_->start());
    }
    static void TearDownTestSuite() {
        server_->stop();
        delete server_;
        server_ = nullptr;
    }
    static std::string fill(std::string text, const fs::path& dir) {
        const std::pair<std::string, std::string> marks[] = {{"{dir}", dir.string()},
                                                             {"{server}", server_->baseURL().utf8()},
                                                             {"{ca}", sandbox::Server::caCertificatePath().utf8()}};
        for (const auto& [mark, value] : marks)
            for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), value);
        return text;
    }
    static sandbox::Server* server_;
};
sandbox::Server* DemoHostBadInput::server_ = nullptr;

TEST_P(DemoHostBadInput, EndsWithAMessageAndItsExitCode) {
    const BadInput& c = GetParam();
    Scratch scratch;
    ASSERT_FALSE(scratch.path().empty());
    std::ofstream(scratch.path() / "a-file") << "not a folder, not a certificate\n";
    std::vector<std::string> args;
    for (const auto& a : c.args) args.push_back(fill(a, scratch.path()));
    const Ended e = runDemo(args);
    EXPECT_EQ(e.rc, c.rc) << e.output;
    EXPECT_NE(e.output.find("demo-host: " + fill(c.says, scratch.path())), std::string::npos) << e.output;
    EXPECT_EQ(e.output.find("terminate called"), std::string::npos) << e.output;
}

INSTANTIATE_TEST_SUITE_P(Table, DemoHostBadInput, testing::ValuesIn(kBadInputs),
                         [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

// Two runs in the same state folder, one right after the other: the second pays too, and it does
// not sit out the wait for an upload that the SDK's spacing of uploads holds back; it says that
// none was sent, or it saw one (a slow machine may take longer than the spacing).
TEST(DemoHostAgain, ARunRightAfterAnotherDoesNotWaitForASpacedOutUpload) {
    Scratch scratch;
    const std::string state = (scratch.path() / "state").string();
    const Ended first = runDemo({"--state", state});
    ASSERT_EQ(first.rc, 0) << first.output;
    const Ended second = runDemo({"--state", state});
    EXPECT_EQ(second.rc, 0) << second.output;
    EXPECT_EQ(second.output.find("(no upload arrived)"), std::string::npos) << second.output;
    const bool said =
        second.output.find("analytics: none sent this run: the SDK spaces its uploads 5 s apart") != std::string::npos;
    const bool delivered = second.output.find(" delivered") != std::string::npos;
    EXPECT_TRUE(said || delivered) << second.output;
}

}  // namespace
