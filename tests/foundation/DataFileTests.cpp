/*
 * Exercises reading whole files, by path or file URL, and replacing them atomically. Reads return
 * a result holding either bytes or an error, with an optional out-parameter that tells an
 * unreadable file from one over the size limit. Writes return an optional error, so an empty
 * return means success.
 */
#include "platform/foundation/DataFile.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using testsupport::TemporaryFolder;

TEST(DataFile, ReadsAWholeFileAndReportsWhyOneCannotBeRead) {
    TemporaryFolder folder;
    // The explicit length keeps the bytes after the embedded NUL, where a plain literal would end
    // at "a".
    std::string bytes("a\0b\xff", 4);
    auto file = folder.write("words.json", bytes);
    auto read = platform::dataWithContentsOfFile(file);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(std::string(read->begin(), read->end()), bytes);

    auto missing = platform::dataWithContentsOfFile(folder / "absent.json");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().localizedDescription.find("absent.json"), std::string::npos);

    EXPECT_FALSE(platform::dataWithContentsOfFile(folder.path()).ok()) << "a folder is not a file";
    // The file holds 4 bytes, one more than this limit.
    EXPECT_FALSE(platform::dataWithContentsOfFile(file, 3).ok()) << "larger than the limit";
}

TEST(DataFile, SaysWhetherAFileWasUnreadableOrTooLarge) {
    TemporaryFolder folder;
    auto fifo = folder / "defaults.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Preset to the other fault, so the check below passes only if the call really sets it.
    auto fault = platform::ReadFault::tooLarge;
    auto fromFifo = platform::dataWithContentsOfFile(fifo, platform::fileSizeLimit, &fault);
    ASSERT_FALSE(fromFifo.ok()) << "a FIFO without a writer is refused at once, not waited on";
    EXPECT_EQ(fault, platform::ReadFault::unreadable);
    EXPECT_NE(fromFifo.error().localizedDescription.find("not a regular file"), std::string::npos);

    // A file of exactly the limit is accepted; the next one, a single byte longer, is not.
    auto limit = folder.write("limit.json", std::string(platform::fileSizeLimit, ' '));
    EXPECT_TRUE(platform::dataWithContentsOfFile(limit).ok());
    auto over = folder.write("over.json", std::string(platform::fileSizeLimit + 1, ' '));
    fault = platform::ReadFault::unreadable;
    auto tooLarge = platform::dataWithContentsOfFile(over, platform::fileSizeLimit, &fault);
    ASSERT_FALSE(tooLarge.ok()) << "the default limit holds";
    EXPECT_EQ(fault, platform::ReadFault::tooLarge);
}

TEST(DataFile, ReadsFileURLsOnly) {
    TemporaryFolder folder;
    // The blank in the folder name must survive the trip into a URL and back to a path.
    auto file = folder.write("with blank/sound.mp3", "ID3");
    auto read = platform::dataWithContentsOfURL(URL::fileURL(file.string()));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->size(), 3u);
    EXPECT_FALSE(platform::dataWithContentsOfURL(*URL::string("https://example.com/a")).ok());
}

TEST(DataFile, AtomicWriteReplacesTheFileWholeAndLeavesNoTemporaryBehind) {
    TemporaryFolder folder;
    // The nested folder does not exist yet, so the first write has to create it; the second
    // replaces an existing file.
    auto file = folder / "nested/defaults.json";
    ASSERT_FALSE(platform::writeDataAtomically(file, Data{'o', 'l', 'd'}));
    ASSERT_FALSE(platform::writeDataAtomically(file, Data{'n', 'e', 'w', '!'}));
    EXPECT_EQ(TemporaryFolder::read(file), "new!");
    struct stat info {};
    ::stat(file.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "settings are the user's own";
    // A leftover temporary file beside the target would raise this count to 2.
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(file.parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(DataFile, AtomicWriteIntoAnImpossibleFolderIsAnError) {
    TemporaryFolder folder;
    // A regular file stands where the parent folder would be, so the folder cannot be created.
    auto blocker = folder.write("blocker", "a file where a folder should be");
    auto error = platform::writeDataAtomically(blocker / "defaults.json", Data{'x'});
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->localizedDescription.empty());
}
