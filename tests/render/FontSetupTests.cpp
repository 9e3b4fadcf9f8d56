/*
 * Checks that registering fonts skips a FIFO, whose opening for reading would wait for a writer,
 * and counts no broken file.
 */
#include "platform/render/FontSetup.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(FontSetup, AFontNamedFIFOIsPassedOverInsteadOfWaitedOn) {
    testsupport::TemporaryFolder folder;
    ASSERT_EQ(::mkfifo((folder / "Stuck.ttf").c_str(), 0600), 0);
    folder.write("Broken.otf", "not a font");
    EXPECT_EQ(platform::render::registerFonts(folder.path()), 0);
}
