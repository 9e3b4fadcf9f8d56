/*
 * Checks that probeMP3 reports the sample rate and duration of the game's own sounds, and that it
 * refuses other input with a message fit to show. The refused inputs are made in a temporary
 * folder: text, an empty file, damaged MP3 data, a missing file and a FIFO.
 */
#include "platform/services/MP3Probe.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

namespace {
std::filesystem::path sound(const char* name) {
    return std::filesystem::path(ZB_SOURCE_RESOURCES) / "sounds" / name;
}
} // namespace

TEST(MP3Probe, TheGamesSoundsAreMP3AudioOfTheirLengths) {
    const std::pair<const char*, double> files[] = {
        {"BeepTimer.mp3", 0.16},   {"StartGameSound.mp3", 0.7},    {"Correct.mp3", 0.47},
        {"WrongOrNext.mp3", 0.26}, {"GameOverZorbello.mp3", 1.96},
    };
    // The tolerance of 0.08 s is about three frames: a frame of 1152 samples at 44100 Hz lasts
    // some 26 ms.
    for (const auto& [file, seconds] : files) {
        auto info = probeMP3(sound(file));
        ASSERT_TRUE(info) << file << ": " << info.error().localizedDescription;
        EXPECT_EQ(info->sampleRate, 44100) << file;
        // Encoders pad the start and the last frame.
        EXPECT_NEAR(info->duration, seconds, 0.08) << file;
    }
}

TEST(MP3Probe, WhatIsNotMP3AudioIsNamedInTheError) {
    testsupport::TemporaryFolder folder;
    std::ofstream(folder / "text.mp3") << "hello, this is text";
    std::ofstream(folder / "empty.mp3");
    {
        // An ID3 tag that claims more than the file holds, and nothing after it.
        std::ofstream tag(folder / "tag.mp3", std::ios::binary);
        // The length is given because the literal holds zero bytes, at which plain C-string output
        // would stop. Leaving the block closes the file, so its bytes are on disk before the
        // probe.
        tag.write("ID3\x04\x00\x00\x00\x00\x7F\x7F", 10);
    }
    {
        // One stray frame header inside other data.
        std::ofstream stray(folder / "stray.mp3", std::ios::binary);
        stray.write("\xFF\xFB\x90\x00 and then no more frames, only bytes.......", 48);
    }
    for (const char* name : {"text.mp3", "empty.mp3", "tag.mp3", "stray.mp3"}) {
        auto info = probeMP3(folder / name);
        ASSERT_FALSE(info) << name;
        EXPECT_EQ(info.error().localizedDescription,
                  std::string("Cannot play \u201c") + name + "\u201d: the file holds no MP3 audio.");
    }
    auto missing = probeMP3(folder / "missing.mp3");
    ASSERT_FALSE(missing);
    const std::string said = missing.error().localizedDescription;
    // rfind with position 0 is a prefix test; the text after the prefix is left open.
    EXPECT_EQ(said.rfind("Cannot play \u201cmissing.mp3\u201d: the file cannot be read", 0), 0u) << said;
}

TEST(MP3Probe, ASoundThatIsAFIFOIsRefusedInsteadOfWaitedOn) {
    testsupport::TemporaryFolder folder;
    auto fifo = folder / "Correct.mp3";
    // Opening a FIFO for reading normally blocks until a writer opens it, and none ever does here.
    // A probe that opened it first would hang the test, so the file type has to be checked without
    // waiting.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto info = probeMP3(fifo);
    ASSERT_FALSE(info.ok());
    EXPECT_NE(info.error().localizedDescription.find("Correct.mp3"), std::string::npos);
    EXPECT_NE(info.error().localizedDescription.find("not a regular file"), std::string::npos);
}
