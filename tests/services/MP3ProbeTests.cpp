#include "platform/services/MP3Probe.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(MP3Probe, ASoundThatIsAFIFOIsRefusedInsteadOfWaitedOn) {
    testsupport::TemporaryFolder folder;
    auto fifo = folder / "Correct.mp3";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto info = probeMP3(fifo);
    ASSERT_FALSE(info.ok());
    EXPECT_NE(info.error().localizedDescription.find("Correct.mp3"), std::string::npos);
    EXPECT_NE(info.error().localizedDescription.find("not a regular file"), std::string::npos);
}
