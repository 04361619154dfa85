/*
 * Writes files of known content and reads them back with readWholeFile, which reports success and
 * fills the caller's vector. The cases cover sizes around a block, a file of unknown length and
 * paths that cannot be read.
 */
#include "engine/core/ReadFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// The process id in the name keeps test runs side by side apart. The stream closes on return, so
// the bytes are in the file before the caller reads it.
std::filesystem::path writeTemp(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    auto path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

TEST(ReadWholeFile, ReadsEveryByteWhateverTheSize) {
    struct Case {
        const char* name;
        std::size_t size;
    } cases[] = {{"empty", 0}, {"one byte", 1}, {"a block", 64 * 1024}, {"past a block", 64 * 1024 + 1}, {"a pack", 300 * 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes(c.size);
        // The second term stops the pattern from repeating every 256 bytes: byte 0 is 0 and byte
        // 256 is 1, so a misplaced block shows.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::uint8_t(i * 131 + i / 251);
        auto path = writeTemp("readfile", bytes);
        // Old content must be replaced, also by an empty file.
        std::vector<std::uint8_t> got = {1, 2, 3};
        EXPECT_TRUE(eng::readWholeFile(path.string(), got));
        EXPECT_EQ(got, bytes);
        std::filesystem::remove(path);
    }
}

TEST(ReadWholeFile, AFileWhoseSizeIsNotKnownAheadIsReadToItsEnd) {
    // The kernel reports a size of 0 for its own files; their text is still there.
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(eng::readWholeFile("/proc/self/status", got));
    std::string text(got.begin(), got.end());
    EXPECT_NE(text.find("Name:"), std::string::npos);
    EXPECT_NE(text.find("VmRSS:"), std::string::npos) << "read past the first byte the size promised";
}

TEST(ReadWholeFile, AMissingFileOrAFolderIsAFailure) {
    std::vector<std::uint8_t> got = {1};
    EXPECT_FALSE(eng::readWholeFile("/no/such/file", got));
    // A failure must not leave the old byte behind.
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(eng::readWholeFile(std::filesystem::temp_directory_path().string(), got));
}

}  // namespace
