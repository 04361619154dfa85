/*
 * Checks which addresses the opener accepts and that a refused one goes no further. A hook set up
 * around each test records what open() hands on, so the answer of allowed(), the result of open()
 * and the recorded list can be held against one another. Refused addresses must leave that list
 * empty.
 */
#include "engine/device/UrlOpener.h"

#include <gtest/gtest.h>

#include <vector>

#include "DisguisedUrls.h"

namespace {

using eng::UrlOpener;

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures this fixture, so TearDown has to clear the hook before the fixture
        // dies; a later open() would otherwise write into a destroyed vector.
        UrlOpener::setTestHook([this](const std::string& url) { opened.push_back(url); });
    }
    void TearDown() override { UrlOpener::setTestHook(nullptr); }
    std::vector<std::string> opened;
};

TEST_F(UrlOpenerTest, WebAndStoreAddressesAreOpened) {
    // The upper-case HTTPS entry pins down that the scheme is matched without regard to case.
    for (const char* url : {"http://example.org/game", "https://example.org/a?b=c#d", "HTTPS://Example.org",
                            "market://details?id=com.example.game", "itms-apps://itunes.apple.com/app/id123",
                            "macappstore://apps.apple.com/app/id1", "amzn://apps/android?p=com.example"}) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(UrlOpener::allowed(url));
        EXPECT_TRUE(UrlOpener::open(url));
    }
    // Seven entries for seven addresses: open() reports each one once, and allowed() adds nothing
    // by itself.
    EXPECT_EQ(opened.size(), 7u);
    EXPECT_EQ(opened.front(), "http://example.org/game");
}

TEST_F(UrlOpenerTest, AddressesWithInvisibleOrBrokenCharactersAreRefused) {
    for (const char* url : test::DISGUISED_URLS) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(UrlOpener::allowed(url));
        EXPECT_FALSE(UrlOpener::open(url));
    }
    EXPECT_TRUE(opened.empty());
    // Visible text beyond ASCII is an address like any other.
    EXPECT_TRUE(UrlOpener::allowed("https://例子.测试/游戏?名=小鱼"));
}

TEST_F(UrlOpenerTest, EverythingElseIsRefusedAndNothingIsStarted) {
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "data:text/html,hi", "ftp://example.org/x",
                            "smb://host/share", "--help", "-e http://example.org", "example.org", "http:example.org",
                            "http:///path", "https://", "http://exa mple.org", "http://example.org/\n--new-window",
                            "http://example.org/\tx", "market:", "://example.org", "1http://example.org"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(UrlOpener::allowed(url));
        EXPECT_FALSE(UrlOpener::open(url));
    }
    // The prefix alone has 20 characters, so this address is MAX_LENGTH + 20 long and exceeds the
    // limit whatever its value.
    EXPECT_FALSE(UrlOpener::open("https://example.org/" + std::string(UrlOpener::MAX_LENGTH, 'a')));
    EXPECT_TRUE(opened.empty());
}

}  // namespace
