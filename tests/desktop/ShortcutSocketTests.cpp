#include "platform/desktop/ShortcutSocket.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/MainQueuePump.h"
#include "tests/support/ManualMainLoop.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace {

namespace fs = std::filesystem;
using platform::desktop::ShortcutSocket;

// A private runtime folder with the game listening in it.
class ShortcutSocketTests : public ::testing::Test {
protected:
    void SetUp() override {
        chmod(runtime.path().c_str(), 0700);
        path = ShortcutSocket::defaultPath();
        ASSERT_FALSE(path.empty());
        server = std::make_unique<ShortcutSocket>(
            path, [this](const std::string& type) { received.push_back(type); });
        ASSERT_TRUE(server->listen());
    }

    // Sends raw bytes as another program would.
    static void sendRaw(const fs::path& to, const std::string& bytes) {
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, to.c_str());
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
        close(fd);
    }

    testsupport::ManualMainLoop loop;
    testsupport::ConsoleCapture console;
    testsupport::TemporaryFolder runtime;
    testsupport::ScopedEnvironment xdg{"XDG_RUNTIME_DIR", runtime.path().c_str()};
    fs::path path;
    std::unique_ptr<ShortcutSocket> server;
    std::vector<std::string> received;
};

TEST_F(ShortcutSocketTests, ARunningGameReceivesTheTypeOnTheMainQueue) {
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    char* argv[] = {const_cast<char*>("zorbello"), const_cast<char*>("--shortcut"),
                    const_cast<char*>("delete_app"), nullptr};
    EXPECT_TRUE(platform::desktop::handOffShortcutToRunningGame(3, argv));
    ASSERT_TRUE(testsupport::pumpMainQueueUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, std::vector<std::string>{"delete_app"});

    // Without the argument nothing is handed on; with nobody listening the game starts itself.
    char* plain[] = {const_cast<char*>("zorbello"), nullptr};
    EXPECT_FALSE(platform::desktop::handOffShortcutToRunningGame(1, plain));
    server.reset();
    EXPECT_FALSE(fs::exists(path)) << "the socket goes with the game";
    EXPECT_FALSE(platform::desktop::handOffShortcutToRunningGame(3, argv));
}

TEST_F(ShortcutSocketTests, MalformedRequestsAreIgnoredWithOneLineEach) {
    const char* const bad[] = {"", "\n", "two words\n", "delete_app\nmore\n", "../../etc\n", "x;rm -rf\n"};
    for (const char* bytes : bad)
        sendRaw(path, bytes);
    sendRaw(path, std::string(5000, 'a'));
    sendRaw(path, "delete_app\n");
    ASSERT_TRUE(testsupport::pumpMainQueueUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, std::vector<std::string>{"delete_app"});
    int ignored = 0;
    for (const auto& line : console.lines)
        ignored += line.find("malformed") != std::string::npos;
    EXPECT_EQ(ignored, 7);
}

TEST_F(ShortcutSocketTests, PeersOfAnotherUserAreRefused) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to connect as another user";
    // The folder is the test's; let the other user reach the socket so that only the peer check stands.
    chmod(runtime.path().c_str(), 0711);
    chmod(path.c_str(), 0666);
    // The child reaches the socket from inside the folder, so that the folders above it (the
    // temporary root may be closed to other users) play no part. Made before the fork: the child
    // of a threaded program allocates nothing.
    const std::string name = path.filename().string();
    pid_t child = fork();
    if (child == 0) {
        if (chdir(runtime.path().c_str()) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        // The game may hang up before the bytes are written; reaching it is what counts here.
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, name.c_str());
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            _exit(1);
        [[maybe_unused]] auto sent = ::send(fd, "delete_app\n", 11, MSG_NOSIGNAL);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the other user could not connect at all";
    // The listener prints from its own thread.
    ASSERT_TRUE(testsupport::pumpMainQueueUntil([&] {
        for (const auto& line : console.snapshot())
            if (line.find("another user") != std::string::npos)
                return true;
        return false;
    }));
    RunLoop::main().advance(0);
    EXPECT_TRUE(received.empty());
}

TEST(ShortcutSocketPlaces, OnlyAPrivateRuntimeFolderOfThisUserIsUsed) {
    testsupport::ConsoleCapture console;
    {
        testsupport::ScopedEnvironment unset("XDG_RUNTIME_DIR", nullptr);
        EXPECT_TRUE(ShortcutSocket::defaultPath().empty());
    }
    testsupport::TemporaryFolder open;
    chmod(open.path().c_str(), 0777);
    testsupport::ScopedEnvironment shared("XDG_RUNTIME_DIR", open.path().c_str());
    EXPECT_TRUE(ShortcutSocket::defaultPath().empty());
    EXPECT_EQ(console.lines.size(), 2u);
}

TEST(ShortcutSocketPlaces, ALeftOverSocketIsReplacedAndALiveGameIsLeftAlone) {
    testsupport::ManualMainLoop loop;
    testsupport::ConsoleCapture console;
    testsupport::TemporaryFolder runtime;
    const fs::path path = runtime / "game.sock";
    {
        // A socket file nobody listens on any more.
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path.c_str());
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        close(fd);
    }
    ShortcutSocket first(path, [](const std::string&) {});
    EXPECT_TRUE(first.listen());
    ShortcutSocket second(path, [](const std::string&) {});
    EXPECT_FALSE(second.listen());
    EXPECT_TRUE(ShortcutSocket::send(path, "delete_app")) << "the first game still listens";

    const fs::path plainFile = runtime.write("not-a-socket", "data");
    ShortcutSocket third(plainFile, [](const std::string&) {});
    EXPECT_FALSE(third.listen());
    EXPECT_TRUE(fs::exists(plainFile));
}

} // namespace
