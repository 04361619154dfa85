#include "engine/store/AppFiles.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/store/AppData.h"
#include "engine/store/AtomicFile.h"
#include "StoreTestFolder.h"

namespace {

using eng::AppFiles;
using eng::Bytes;

// The app's data folder points into a fresh folder for the test.
class AppFilesTest : public ::testing::Test {
protected:
    AppFilesTest() { eng::AppData::setFolder(data.path()); }
    ~AppFilesTest() override { eng::AppData::setFolder(""); }

    std::string files() const { return data.file(AppFiles::SUBFOLDER); }
    // Every file under files/, as paths relative to it, sorted.
    std::vector<std::string> filesThere() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(files()))
            if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), files()).string());
        std::sort(out.begin(), out.end());
        return out;
    }
    void leave(const std::string& name) {
        std::filesystem::create_directories(std::filesystem::path(files() + "/" + name).parent_path());
        std::ofstream(files() + "/" + name) << "half a write";
    }

    test::StoreTestFolder data;
};

// A process id that no process has now: a child that has ended and been reaped.
pid_t goneProcess() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(AppFilesTest, TemporaryFilesOfDeadWritersAreRemovedAtFirstUse) {
    std::string gone = std::to_string(goneProcess());
    std::string alive = std::to_string(::getppid());
    struct Case {
        std::string name;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"logo.png.tmp-" + gone + "-3", false},          // a dead writer's
        {"icons/wall/7.png.tmp-" + gone + "-0", false},  // in a folder below
        {"logo.png.tmp-" + alive + "-1", true},          // a writer still running
        {"logo.png.tmp-x-1", true},                      // not a temporary file's name
        {".tmp-" + gone + "-1", true},                   // no file it was written for
        {"notes.tmp-" + gone, true},
        {"logo.png", true},
    };
    for (const auto& c : cases) leave(c.name);
    EXPECT_FALSE(AppFiles::read("missing.png"));
    std::vector<std::string> expected;
    for (const auto& c : cases)
        if (c.kept) expected.push_back(c.name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesThere(), expected);
}

TEST_F(AppFilesTest, WritersKilledMidWriteLeaveNothingOnceTheFileIsWrittenAgain) {
    ASSERT_TRUE(AppFiles::write("saves/photo.bin", Bytes{1}));
    for (int round = 0; round < 8; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            eng::AtomicFile::setBeforeRenameHookForTests([](const std::string&, const std::string&) { ::raise(SIGKILL); });
            AppFiles::write("saves/photo.bin", Bytes(4096, std::uint8_t(round)));
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    // Each writer removed what the one killed before it left: the last one's temporary file is all.
    auto left = filesThere();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], "saves/photo.bin");
    EXPECT_EQ(left[1].rfind("saves/photo.bin.tmp-", 0), 0u) << left[1];
    ASSERT_TRUE(AppFiles::write("saves/photo.bin", Bytes{2, 3}));
    EXPECT_EQ(filesThere(), std::vector<std::string>{"saves/photo.bin"});
    EXPECT_EQ(AppFiles::read("saves/photo.bin"), Bytes({2, 3}));
}

}  // namespace
