/*
 * Runs the defaults store against real files: typed values and their conversions, what a reopened
 * store reads back, and how damaged, unreadable, oversized or blocked files are handled. Each test
 * gets its own config home, and resetStandard stands in for a restart; it loads the file at once,
 * so a complaint is on the captured console when it returns. The exit and kill cases need a real
 * process: spawnChild starts this same program with a variable that picks a role, and the parent
 * then inspects the file the child left.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/DataFile.h"
#include "platform/foundation/DefaultsFile.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <limits>
#include <linux/capability.h>
#include <random>
#include <set>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using testsupport::TemporaryFolder;

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The crash and exit cases run in a copy of this test program, started with
// ZB_DEFAULTS_CHILD set; the copy plays its part before the tests would start.
constexpr const char* childRoleVariable = "ZB_DEFAULTS_CHILD";
constexpr std::size_t payloadSize = 64 * 1024;

// Byte k is the low eight bits of counter * 31 + k, so counter 2 gives 62, 63, 64 and so on,
// starting again at 0 after 255. A reader can thus check a whole record from its counter alone,
// and parts of two neighbouring records would not fit together.
Data payloadFor(std::int64_t counter) {
    Data data(payloadSize);
    for (std::size_t k = 0; k < data.size(); ++k)
        data[k] = static_cast<std::uint8_t>(counter * 31 + k);
    return data;
}

// Stores ever newer records, each a counter with a payload derived from it, and reports
// each one on standard output once it is set, until it is killed.
[[noreturn]] void writeUntilKilled(const char* file) {
    UserDefaults defaults(file);
    std::int64_t counter = 0;
    // Goes on from the counter an earlier child left in the file, so the numbers keep rising from
    // one round of the kill test to the next.
    if (auto record = defaults.dictionary("record"))
        counter = *record->at("counter").asInteger();
    for (;;) {
        ++counter;
        defaults.set(Dictionary{{"counter", counter}, {"payload", payloadFor(counter)}}, "record");
        std::printf("%lld\n", static_cast<long long>(counter));
        // Output to a pipe is held back until a buffer fills; without the flush the parent would
        // see lines late, and the kill would lose them.
        std::fflush(stdout);
    }
}

[[noreturn]] void setAndExit() {
    // There is no synchronize here, so the value reaches the disk only if the store saves during
    // std::exit.
    UserDefaults::standard().set(Value("saved at exit"), "exitValue");
    std::exit(0);
}

// The initialiser runs before main. Without the variable it returns false and the tests go ahead;
// with it, it never returns, as both roles and the fallback end the process.
[[maybe_unused]] const bool childRoleDone = [] {
    const char* role = std::getenv(childRoleVariable);
    if (!role)
        return false;
    if (std::strcmp(role, "kill") == 0)
        writeUntilKilled(std::getenv("ZB_DEFAULTS_CHILD_FILE"));
    if (std::strcmp(role, "exit") == 0)
        setAndExit();
    // An unknown role ends here with status 2 instead of going on to run the whole test program
    // inside the child.
    std::_Exit(2);
}();

// Starts the child role with extra environment variables; its standard output goes to a pipe.
pid_t spawnChild(const std::vector<std::string>& variables, int* output) {
    // The given variables come before the inherited ones, because getenv takes the first match; a
    // ZB_CONFIG_HOME already set outside would otherwise win.
    std::vector<std::string> environment(variables);
    for (char** e = environ; *e; ++e)
        environment.emplace_back(*e);
    std::vector<char*> envp;
    // Pointers are taken only once the vector is complete, since growing it would move the strings
    // and leave earlier pointers dangling.
    for (auto& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    // The link names the running program itself, so the child is the same binary whatever the
    // working directory.
    std::string exe = fs::read_symlink("/proc/self/exe").string();
    char* argv[] = {exe.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data()) != 0)
        pid = -1;
    // The parent gives up its own write end as well; while it stayed open, readLine would wait
    // forever instead of seeing the end of the child's output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    *output = pipeFds[0];
    return pid;
}

// Reads one line from the child; false at its end.
bool readLine(int fd, std::string& line) {
    line.clear();
    char c;
    // Reading byte by byte takes nothing beyond the newline, so the next call starts at the next
    // line. A last line cut off by the kill returns false and is not used as a number.
    while (::read(fd, &c, 1) == 1) {
        if (c == '\n')
            return true;
        line += c;
    }
    return false;
}

// Waits until the child has a file of `folder` open, which happens only while it saves;
// false if that is not seen within a bounded number of looks.
bool catchSaving(pid_t pid, const fs::path& folder) {
    auto fds = fs::path("/proc") / std::to_string(pid) / "fd";
    for (int look = 0; look < 100000; ++look) {
        std::error_code ec;
        for (fs::directory_iterator it(fds, ec), end; !ec && it != end; it.increment(ec)) {
            // A descriptor may be closed between listing it and reading its link. That sets ec for
            // this entry only; increment sets it anew, so the listing goes on.
            auto target = fs::read_symlink(it->path(), ec);
            if (!ec && target.parent_path() == folder)
                return true;
        }
    }
    return false;
}

} // namespace

class UserDefaultsTest : public ::testing::Test {
protected:
    // The folder is set before the reset, because the reset opens the file of the config home in
    // force at that moment.
    void SetUp() override {
        UserDefaults::setConfigHome(home.path());
        UserDefaults::resetStandard();
    }
    void TearDown() override { UserDefaults::resetStandard(); }
    UserDefaults& defaults() { return UserDefaults::standard(); }
    fs::path file() const { return UserDefaults::standardFilePath(); }
    // Simulates quitting and starting the program again.
    void restart() { UserDefaults::resetStandard(); }

    TemporaryFolder home;
    testsupport::ConsoleCapture capture;
    // Refers into capture and so has to be declared after it, as members are initialised in the
    // order of their declaration.
    std::vector<std::string>& console = capture.lines;
};

TEST_F(UserDefaultsTest, TheFileLivesInTheBundleIdentifierFolderOfTheConfigHome) {
    EXPECT_EQ(file(), home.path() / "org.zorbello.game" / "defaults.json");

    // With no folder set by the program the environment decides: ZB_CONFIG_HOME first, then
    // XDG_CONFIG_HOME if it is an absolute path, and last .config in the home folder.
    UserDefaults::setConfigHome({});
    ::setenv("ZB_CONFIG_HOME", "/from/zb", 1);
    ::setenv("XDG_CONFIG_HOME", "/from/xdg", 1);
    EXPECT_EQ(UserDefaults::configHome(), "/from/zb");
    ::unsetenv("ZB_CONFIG_HOME");
    EXPECT_EQ(UserDefaults::configHome(), "/from/xdg");
    ::setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(UserDefaults::configHome(), fs::path(std::getenv("HOME")) / ".config");
    ::unsetenv("XDG_CONFIG_HOME");
    UserDefaults::setConfigHome(home.path());
}

TEST_F(UserDefaultsTest, EveryTypeSurvivesARestartExactly) {
    // Values that are easily confused stand side by side: true, 3 and 3.0 must each keep their
    // type, and bytes that look like JSON must stay data. The largest integer would change if it
    // passed through a double, which cannot hold it exactly.
    const Dictionary stored{
        {"isSoundEnable", true},
        {"isAllSetup", false},
        {"RateCountGameOver", 3},
        {"ratio", 3.0},
        {"largest", std::numeric_limits<std::int64_t>::max()},
        {"text", "YES"},
        {"userSavedWords", Data{'[', '{', '}', ']'}},
        {"empty", Data{}},
        {"list", Array{1, "two", 3.5, Array{true}}},
        {"dict", Dictionary{{"k", Dictionary{{"n", 1}}}}},
    };
    for (const auto& [key, value] : stored)
        defaults().set(value, key);
    ASSERT_TRUE(defaults().synchronize());

    restart();

    EXPECT_EQ(defaults().dictionaryRepresentation(), stored);
    // Asks for the types directly, so that the test does not depend on how Value compares a
    // Boolean, an integer and a real.
    EXPECT_TRUE(defaults().object("isSoundEnable")->isBool());
    EXPECT_TRUE(defaults().object("RateCountGameOver")->isInteger());
    EXPECT_TRUE(defaults().object("ratio")->isReal());
    EXPECT_TRUE(defaults().object("userSavedWords")->isData());
    EXPECT_TRUE(console.empty());
}

TEST_F(UserDefaultsTest, TypedReadersConvertTheWayThePlatformDoes) {
    struct Case {
        Value stored;
        bool asBool;
        std::int64_t asInteger;
        double asDouble;
        std::optional<std::string> asString;
    };
    // Reals lose their fraction towards zero, so -2.9 reads as -2, and 1e300 is held at the
    // largest integer. Texts follow their own rule for Booleans: "YES", "True" and "1" are true,
    // but "2" is false although the number -2 is true. A text that is no number reads as 0, and
    // containers and data have no text form.
    const Case cases[] = {
        {true, true, 1, 1.0, "1"},
        {false, false, 0, 0.0, "0"},
        {0, false, 0, 0.0, "0"},
        {-2, true, -2, -2.0, "-2"},
        {2.9, true, 2, 2.9, "2.9"},
        {-2.9, true, -2, -2.9, "-2.9"},
        {0.0, false, 0, 0.0, "0"},
        {3.0, true, 3, 3.0, "3"},
        {1e300, true, std::numeric_limits<std::int64_t>::max(), 1e300, "1e+300"},
        {"YES", true, 0, 0.0, "YES"},
        {"yes", true, 0, 0.0, "yes"},
        {"True", true, 0, 0.0, "True"},
        {"1", true, 1, 1.0, "1"},
        {"NO", false, 0, 0.0, "NO"},
        {"2", false, 2, 2.0, "2"},
        {"12.5", false, 12, 12.5, "12.5"},
        {"", false, 0, 0.0, ""},
        {Data{1}, false, 0, 0.0, std::nullopt},
        {Array{true}, false, 0, 0.0, std::nullopt},
    };
    for (const auto& c : cases) {
        defaults().set(c.stored, "key");
        SCOPED_TRACE(c.stored.description());
        EXPECT_EQ(defaults().boolForKey("key"), c.asBool);
        EXPECT_EQ(defaults().integer("key"), c.asInteger);
        EXPECT_DOUBLE_EQ(defaults().doubleForKey("key"), c.asDouble);
        EXPECT_EQ(defaults().string("key"), c.asString);
    }
    EXPECT_FALSE(defaults().boolForKey("absent"));
    EXPECT_EQ(defaults().integer("absent"), 0);
    EXPECT_FALSE(defaults().object("absent"));
    EXPECT_FALSE(defaults().string("absent"));
}

TEST_F(UserDefaultsTest, ContainerAndDataReadersGiveNothingForOtherTypes) {
    defaults().set(Data{1, 2}, "data");
    defaults().set(Array{1}, "array");
    defaults().set(Dictionary{{"a", 1}}, "dict");
    defaults().set("text", "text");
    EXPECT_EQ(defaults().data("data"), (Data{1, 2}));
    EXPECT_EQ(defaults().array("array"), (Array{1}));
    EXPECT_EQ(defaults().dictionary("dict"), (Dictionary{{"a", 1}}));
    EXPECT_FALSE(defaults().data("text")) << "a text is not data";
    EXPECT_FALSE(defaults().array("dict"));
    EXPECT_FALSE(defaults().dictionary("array"));
}

TEST_F(UserDefaultsTest, RemovingOrSettingNullDeletesTheKeyForGood) {
    defaults().set(true, "a");
    defaults().setValue(true, "b");
    defaults().set(1, "c");
    defaults().removeObject("a");
    defaults().set(Value(), "b");
    defaults().removeObject("never-set");
    ASSERT_TRUE(defaults().synchronize());
    restart();
    EXPECT_EQ(defaults().dictionaryRepresentation(), (Dictionary{{"c", 1}}));
}

TEST_F(UserDefaultsTest, ValuesReachTheDiskWithoutSynchronize) {
    defaults().set(42, "RateCountGameOver");
    // The background writer saves on its own; wait for its file rather than for a time.
    Dictionary onDisk;
    // Looks up to 5000 times, a millisecond apart. A file that is missing or does not decode
    // leaves onDisk empty and simply counts as not there yet.
    for (int attempt = 0; attempt < 5000 && onDisk.empty(); ++attempt) {
        if (auto data = platform::dataWithContentsOfFile(file()))
            if (auto decoded = DefaultsFile::decode(data.value()))
                onDisk = decoded.value();
        if (onDisk.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(onDisk, (Dictionary{{"RateCountGameOver", 42}}));
}

TEST_F(UserDefaultsTest, ACorruptFileIsMovedAsideWithOneLineAndTheStoreStartsEmpty) {
    // In order: nothing at all, JSON cut off in the middle, bytes that are not JSON, JSON without
    // the format header, and a proper header around a Boolean that holds a text.
    const std::vector<std::string> corrupt = {
        "",
        "{\"format\":\"zorbello-defaults\",\"version\":1,\"values\":{\"isAllSetup\":{\"bool\":tr",
        "\x89PNG\r\n\x1a\n",
        R"({"isAllSetup":true})",
        R"({"format":"zorbello-defaults","version":1,"values":{"isAllSetup":{"bool":"yes"}}})",
    };
    for (const auto& contents : corrupt) {
        SCOPED_TRACE(contents);
        // Clears what the previous round moved aside, so that exactly one such file can be
        // expected below.
        fs::remove_all(file().parent_path());
        home.write("org.zorbello.game/defaults.json", contents);
        console.clear();

        restart();

        EXPECT_TRUE(defaults().dictionaryRepresentation().empty());
        ASSERT_EQ(console.size(), 1u);
        EXPECT_NE(console[0].find(file().string()), std::string::npos) << console[0];
        std::vector<fs::path> aside;
        for (auto& entry : fs::directory_iterator(file().parent_path()))
            if (entry.path().filename().string().starts_with("defaults.json.corrupt-"))
                aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(TemporaryFolder::read(aside[0]), contents) << "the old file is kept as it was";
        EXPECT_FALSE(fs::exists(file()));

        // The store must stay usable after the move: a new file is written in the old place and
        // read back at the next start.
        defaults().set(true, "isAllSetup");
        ASSERT_TRUE(defaults().synchronize());
        restart();
        EXPECT_EQ(defaults().object("isAllSetup"), Value(true));
    }
}

TEST_F(UserDefaultsTest, CorruptFilesMovedAsideInTheSameSecondAreAllKept) {
    for (const char* contents : {"first", "second", "third"}) {
        home.write("org.zorbello.game/defaults.json", contents);
        restart();
    }
    // Gathers contents, not names: if one file had been moved over another, its text would be
    // missing from the set.
    std::set<std::string> kept;
    for (auto& entry : fs::directory_iterator(file().parent_path()))
        kept.insert(TemporaryFolder::read(entry.path()));
    EXPECT_EQ(kept, (std::set<std::string>{"first", "second", "third"}));
}

TEST_F(UserDefaultsTest, AFolderThatCannotBeWrittenIsReportedOnceAndValuesStayInMemory) {
    // A plain file in the place of a folder stops even root from creating anything below it, which
    // permission bits would not.
    home.write("blocked", "a file where the config folder should be");
    UserDefaults::setConfigHome(home / "blocked");
    restart();
    console.clear();

    defaults().set(1, "a");
    EXPECT_FALSE(defaults().synchronize());
    defaults().set(2, "a");
    EXPECT_FALSE(defaults().synchronize());

    EXPECT_EQ(defaults().integer("a"), 2);
    EXPECT_EQ(console.size(), 1u);
    // TearDown resets the store once more, and that should open the test's own folder again.
    UserDefaults::setConfigHome(home.path());
}

TEST_F(UserDefaultsTest, TemporariesOfKilledWritersAreRemovedAtStartAndThoseOfRunningOnesStay) {
    defaults().set(1, "a");
    ASSERT_TRUE(defaults().synchronize());
    // Makes a process number that belongs to nobody: the child ends at once and waitpid collects
    // it, as an uncollected child would still count as existing.
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        std::_Exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    // The name of a temporary is this prefix, the writer's process number, a dash and a further
    // number. The process number tells a leftover from a file still being written.
    auto prefix = "org.zorbello.game/" + platform::temporaryPrefix(file());
    auto killed = home.write(prefix + std::to_string(gone) + "-77", "half a fi");
    auto running = home.write(prefix + std::to_string(::getpid()) + "-78", "being writ");
    auto unrelated = home.write("org.zorbello.game/notes.txt", "keep");

    restart();

    EXPECT_FALSE(fs::exists(killed)) << "its writer is gone, however young the file";
    EXPECT_TRUE(fs::exists(running)) << "its writer may be saving right now";
    EXPECT_TRUE(fs::exists(unrelated));
    EXPECT_EQ(defaults().integer("a"), 1);
}

TEST_F(UserDefaultsTest, AValueTheFileCannotHoldIsRefusedAndLaterChangesAreStillSaved) {
    // The byte E9 opens a three-byte UTF-8 sequence that never follows, so the text is not valid
    // UTF-8. It is tried as a value, inside an array, as a key in a dictionary and as the key
    // itself.
    const std::string broken = "caf\xE9";
    const std::vector<std::pair<std::string, Value>> refused = {
        {"text", Value(broken)},
        {"inArray", Value(Array{Value("ok"), Value(broken)})},
        {"asKey", Value(Dictionary{{broken, Value(1)}})},
        {broken, Value(1)},
    };
    for (const auto& [key, value] : refused) {
        console.clear();
        defaults().set(value, key);
        EXPECT_FALSE(defaults().object(key)) << key;
        EXPECT_EQ(console.size(), 1u) << key;
    }
    // Had one of the refused values stayed in the store, this save would fail along with it.
    defaults().set(Value("kept"), "good");
    EXPECT_TRUE(defaults().synchronize());
    restart();
    EXPECT_EQ(defaults().string("good"), "kept");
}

namespace {

// Takes away, for this thread, the capabilities that let root read any file, so that a file
// without read permission is unreadable in a test run as root too; gives them back at the end.
class WithoutFileAccessOverride {
public:
    WithoutFileAccessOverride() {
        // Version 3 passes the capabilities as two 32-bit halves, hence the arrays of two; both
        // capabilities dropped here lie in the first half.
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        ::syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        // Only the effective set is reduced. The permitted set keeps both capabilities, and
        // without that the destructor could not turn them on again.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        ::syscall(SYS_capset, &header_, reduced);
    }
    ~WithoutFileAccessOverride() { ::syscall(SYS_capset, &header_, saved_); }

private:
    // The process number stays zero, which means the calling thread.
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
};

} // namespace

TEST_F(UserDefaultsTest, AFileThatCannotBeReadIsLeftAsItIsAndNeverWrittenOver) {
    defaults().set(7, "RateCountGameOver");
    ASSERT_TRUE(defaults().synchronize());
    const std::string before = TemporaryFolder::read(file());
    fs::permissions(file(), fs::perms::none);
    console.clear();
    {
        // The file is read inside restart, so only that call has to run without the capabilities.
        WithoutFileAccessOverride unprivileged;
        restart();
    }
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find(file().string()), std::string::npos) << console[0];
    EXPECT_EQ(defaults().integer("RateCountGameOver"), 0) << "runs on defaults";

    // The capabilities are back by now, so root could write the file again. The failed save
    // therefore shows that the store itself holds back after a failed read.
    defaults().set(1, "RateCountGameOver");
    EXPECT_FALSE(defaults().synchronize());
    EXPECT_EQ(console.size(), 1u) << "said once";
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(TemporaryFolder::read(file()), before);
    for (auto& entry : fs::directory_iterator(file().parent_path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("defaults.json.corrupt-"));
}

TEST_F(UserDefaultsTest, AFIFOInPlaceOfTheFileIsNotWaitedOn) {
    // Opening a FIFO for reading normally blocks until somebody opens it for writing, and nobody
    // does here, so a plain open would hang the restart.
    fs::create_directories(file().parent_path());
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    console.clear();
    restart();
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find("not a regular file"), std::string::npos) << console[0];
    EXPECT_TRUE(fs::is_fifo(file())) << "left where it is";
    EXPECT_TRUE(defaults().dictionaryRepresentation().empty());
}

TEST_F(UserDefaultsTest, AFileFarLargerThanAnyRealOneIsMovedAsideUnread) {
    // The text alone is as long as the limit, so the format around it pushes the file over.
    auto huge = DefaultsFile::encode({{"words", Value(std::string(platform::fileSizeLimit, 'a'))}});
    ASSERT_TRUE(huge.ok());
    fs::create_directories(file().parent_path());
    ASSERT_FALSE(platform::writeDataAtomically(file(), huge.value()));
    console.clear();
    restart();
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find("larger than"), std::string::npos) << console[0];
    EXPECT_FALSE(defaults().object("words"));
    EXPECT_FALSE(fs::exists(file()));
    defaults().set(1, "a");
    EXPECT_TRUE(defaults().synchronize());
}

TEST_F(UserDefaultsTest, NormalExitSavesWhatIsPending) {
    int output = -1;
    pid_t child = spawnChild(
        {std::string(childRoleVariable) + "=exit", "ZB_CONFIG_HOME=" + home.path().string()}, &output);
    ASSERT_GT(child, 0);
    int status = 0;
    // Waiting before reading the pipe is fine here, since this role prints nothing that could fill
    // it.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(output);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The store in this process loaded the folder before the child wrote to it, so it has to be
    // opened again to see the value.
    restart();
    EXPECT_EQ(defaults().object("exitValue"), Value("saved at exit"));
}

TEST_F(UserDefaultsTest, AForkedChildThatExitsDoesNotWaitForAWriterItLacks) {
    // The writer has started and saved once, so that at the fork it is idle, waiting out the
    // gathering of the changes below (a sanitizer's allocator would stay locked in the child if
    // the fork caught a thread inside it).
    defaults().set(-1, "pending");
    ASSERT_TRUE(defaults().synchronize());
    for (int i = 0; i < 200; ++i)
        defaults().set(i, "pending"); // a save is almost surely still to come at the fork
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // A fork copies only the calling thread, so the child has the store's memory but no writer
    // thread; an exit handler that waited for one would never return.
    if (child == 0)
        std::exit(0); // runs the exit handlers, as a child whose exec failed might
    int status = 0;
    pid_t done = 0;
    // waitpid with WNOHANG gives 0 while the child still runs. After about five seconds of looking
    // the child is killed, so a hang fails this test instead of stopping the whole run.
    for (int look = 0; look < 5000 && done == 0; ++look) {
        done = ::waitpid(child, &status, WNOHANG);
        if (done == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    EXPECT_EQ(done, child) << "the child hung at exit";
    EXPECT_TRUE(defaults().synchronize()) << "the parent still saves";
}

TEST_F(UserDefaultsTest, KillingTheProcessRightAfterASetLeavesTheOldOrTheNewValue) {
    auto path = home / "killed/defaults.json";
    // The fixed seed draws the same numbers in every run, though the exact moment of each kill
    // still varies.
    std::mt19937 random(12345);
    std::int64_t before = 0; // the counter known to be on disk before this round
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int output = -1;
        pid_t child = spawnChild(
            {std::string(childRoleVariable) + "=kill", "ZB_DEFAULTS_CHILD_FILE=" + path.string()}, &output);
        ASSERT_GT(child, 0);
        // Kill at a different point each round, once the child has saved at least once;
        // most rounds wait for a save to be under way and kill it there.
        int setsToSee = std::uniform_int_distribution<int>(1, 400)(random);
        // Rounds 0, 4, 8 and 12 kill at once, the other twelve first look for an open file in the
        // folder.
        bool duringSave = round % 4 != 0;
        std::string line;
        std::int64_t lastReported = before;
        // Goes on until enough sets were seen and the file exists: if 3 is drawn and nothing is
        // saved after three lines, it keeps reading. Reading also keeps the pipe from filling up
        // and blocking the child.
        while ((setsToSee > 0 || !fs::exists(path)) && readLine(output, line)) {
            lastReported = std::stoll(line);
            --setsToSee;
        }
        if (duringSave)
            catchSaving(child, path.parent_path());
        ::kill(child, SIGKILL);
        // What it set while we watched may be on disk too.
        while (readLine(output, line))
            lastReported = std::stoll(line);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(output);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";

        auto data = platform::dataWithContentsOfFile(path);
        ASSERT_TRUE(data.ok()) << data.error().localizedDescription;
        auto decoded = DefaultsFile::decode(data.value());
        ASSERT_TRUE(decoded.ok()) << decoded.error().localizedDescription;
        const auto& record = *decoded->at("record").asDictionary();
        std::int64_t counter = *record.at("counter").asInteger();
        // Each child starts from the counter on disk, so a smaller one would mean that a saved
        // record was lost.
        EXPECT_GE(counter, before);
        // The child prints after it sets, so the kill can fall between the two: with 57 as the
        // last line the file may hold 58, but never 59.
        EXPECT_LE(counter, lastReported + 1) << "the file cannot be ahead of the last set";
        EXPECT_EQ(*record.at("payload").asData(), payloadFor(counter)) << "a record is saved whole";
        before = counter;
    }
}
