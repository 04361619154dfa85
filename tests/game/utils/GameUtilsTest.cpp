/*
 * Covers the helpers of GameUtils: play time text, tearing down display trees, finding classes by
 * name, stage photos, saving pictures and the rating page. GameUtilsTest adds to the property
 * fixture a temporary folder and small bitmaps and shapes, and it resets the camera roll after
 * each test, because that setting is static and would carry over. The photo tests swap a draw hook
 * in for the renderer and are skipped where a real renderer is running.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/device/CameraRoll.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Shape.h"
#include "engine/render/Renderer.h"
#include "game/property/PropertyFixture.h"
#include "property/utils/ExcludeSnapshotProperty.h"
#include "utils/GameUtils.h"

namespace {

namespace fs = std::filesystem;
using tc::GameUtils;

// Below 60000 the text is in seconds, from there on in minutes, both rounded up. So 1001 gives
// "2s", 59999 rounds to "60s" and not to "1m", and 125000 / 60000 = 2.08 gives "3m". The largest
// 32 bit value, 35791.4 minutes, must not overflow while rounding. Rounding up moves towards zero
// for negatives: -1.5 becomes "-1s".
TEST(GameUtilsFormat, PlayTimesAreWholeSecondsOrMinutesRoundedUp) {
    struct Case {
        std::int32_t ms;
        const char* text;
    } cases[] = {
        {0, "0s"},     {1, "1s"},      {1000, "1s"},   {1001, "2s"},          {59999, "60s"},
        {60000, "1m"}, {60001, "2m"},  {125000, "3m"}, {2147483647, "35792m"}, {-1500, "-1s"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameUtils::formatTrackTime(c.ms), c.text) << c.ms;
}

class GameUtilsTest : public test::PropertyFixture {
protected:
    void TearDown() override {
        eng::CameraRoll::setFolder({});
        eng::CameraRoll::setAvailable(true);
        std::error_code ec;
        // The folder stays empty in tests that never ask for one, and then nothing is removed. The
        // error code form keeps a failed removal from throwing out of the teardown.
        if (!folder.empty()) fs::remove_all(folder, ec);
        PropertyFixture::TearDown();
    }
    // Names the folder and remembers it for TearDown() but does not create it. Process id and test
    // name keep runs side by side from sharing it, and calling it again in the same test gives the
    // same path.
    std::string tempFolder() {
        folder = (fs::temp_directory_path() / ("tc-camera-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                     .string();
        return folder;
    }
    static std::shared_ptr<eng::Bitmap> bitmap(int w, int h) {
        return std::make_shared<eng::Bitmap>(std::make_shared<eng::BitmapData>(w, h, true, 0xFF00FF00));
    }
    static std::shared_ptr<eng::Shape> shape() {
        auto s = std::make_shared<eng::Shape>();
        s->graphics().beginFill(0xff0000);
        s->graphics().drawCircle(5, 5, 5);
        return s;
    }
    std::string folder;
};

TEST_F(GameUtilsTest, TearingDownASpriteEmptiesEveryLevelAndFreesPixels) {
    auto root = std::make_shared<eng::Sprite>();
    auto pic = bitmap(4, 4);
    // Taken before the teardown, because the bitmap lets go of its data and the freed pixels could
    // not be checked through it afterwards.
    auto data = pic->bitmapData();
    auto inner = std::make_shared<eng::Sprite>();
    auto innerShape = shape();
    inner->addChild(innerShape);
    auto clip = std::make_shared<eng::TimelineClip>();
    clip->addChild(bitmap(2, 2));
    auto drawing = shape();
    root->addChild(pic);
    root->addChild(inner);
    root->addChild(clip);
    root->addChild(drawing);
    // Goes down into plain sprites and timeline clips alike, which is where it differs from
    // clearMc() in the next test.
    GameUtils::distorySprite(root);
    EXPECT_EQ(root->numChildren(), 0);
    EXPECT_EQ(inner->numChildren(), 0);
    EXPECT_EQ(clip->numChildren(), 0);
    EXPECT_EQ(data->width(), 0);
    EXPECT_EQ(pic->bitmapData(), nullptr);
    EXPECT_TRUE(drawing->graphics().empty());
    EXPECT_TRUE(innerShape->graphics().empty());
    EXPECT_NO_THROW(GameUtils::distorySprite(nullptr));
}

TEST_F(GameUtilsTest, TearingDownAClipStopsItAndLeavesPlainContainersWhole) {
    auto root = std::make_shared<eng::TimelineClip>();
    root->setTotalFrames(5);
    auto pic = bitmap(4, 4);
    auto nested = std::make_shared<eng::TimelineClip>();
    nested->addChild(shape());
    auto plain = std::make_shared<eng::Sprite>();
    plain->addChild(shape());
    root->addChild(pic);
    root->addChild(nested);
    root->addChild(plain);
    EXPECT_EQ(GameUtils::clearMc(root), root);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_EQ(root->numChildren(), 0);
    EXPECT_EQ(nested->numChildren(), 0);
    EXPECT_FALSE(nested->isPlaying());
    // clearMc() descends into nested clips but just detaches a plain sprite, whose own children
    // stay.
    EXPECT_EQ(plain->numChildren(), 1);
    // Unlike distorySprite(), the bitmap keeps its data object here; the pixels are freed all the
    // same, hence the width of 0.
    ASSERT_TRUE(pic->bitmapData());
    EXPECT_EQ(pic->bitmapData()->width(), 0);
    EXPECT_EQ(GameUtils::clearMc(nullptr), nullptr);
}

TEST_F(GameUtilsTest, ClassesAreFoundByNameAndBitmapsComeCentred) {
    // Returns something that makes the object, not the object itself. For an unknown name it is
    // empty, so callers have to test it before calling it.
    auto make = GameUtils::getResClass("LockImage_C");
    ASSERT_TRUE(make);
    EXPECT_TRUE(make());
    EXPECT_FALSE(GameUtils::getResClass("NoSuchClass_C"));
    auto lock = GameUtils::creatbitmap("LockImage_C");
    EXPECT_DOUBLE_EQ(lock->x(), -lock->width() / 2);
    EXPECT_DOUBLE_EQ(lock->y(), -lock->height() / 2);
    // A different function from creatbitmap() above, despite the near identical name. That one
    // returns the bitmap shifted by half its size, this one a holder whose content is centred on
    // the holder's own origin.
    auto holder = GameUtils::creatBitmap("LockImage_C");
    eng::Rect r = holder->getBounds(holder.get());
    EXPECT_NEAR(r.x + r.width / 2, 0, 1e-9);
    EXPECT_NEAR(r.y + r.height / 2, 0, 1e-9);
}

// Stands in for the renderer: paints each visible child of the stage as its box.
void paintVisibleBoxes(eng::BitmapData& into, const eng::DisplayObject& source, const eng::Matrix& m) {
    auto* stage = dynamic_cast<const eng::Container*>(&source);
    if (!stage) return;
    for (const auto& child : stage->children()) {
        if (!child->visible()) continue;
        eng::Rect r = m.applyRect(child->getBounds(stage));
        into.fillRect(r, 0xFFFF0000);
    }
}

TEST_F(GameUtilsTest, AStagePhotoIsScreenSizedAndLeavesMarkedObjectsOutOfThePictureOnly) {
    if (eng::Renderer::current()) GTEST_SKIP() << "a renderer owns the drawing here";
    // Fractions on purpose: the photo's size is cut down to 750 by 1024 and not rounded up to 751
    // by 1025.
    tc::GameInfo::screenWidth = 750.6;
    tc::GameInfo::screenHeight = 1024.9;
    auto patient = box(100, 100, 50, 50);
    auto homeButton = box(40, 40, 300, 20);
    // Marked like the home button but invisible from the start. It shows that the snapshot
    // restores the earlier state and does not simply make marked objects visible.
    auto hiddenAlready = box(40, 40, 300, 400);
    hiddenAlready->setVisible(false);
    tc::PropertyManager::addProperty(homeButton, std::make_shared<tc::ExcludeSnapshotProperty>());
    tc::PropertyManager::addProperty(hiddenAlready, std::make_shared<tc::ExcludeSnapshotProperty>());

    eng::BitmapData::setDrawHook(paintVisibleBoxes);
    auto photo = GameUtils::getStageSnapshot();
    // Taken out before the assertions, since a failing ASSERT leaves the test at once and the hook
    // would stay in place for later tests.
    eng::BitmapData::setDrawHook(nullptr);

    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width(), 750);
    EXPECT_EQ(photo->height(), 1024);
    // The sampled pixels are the centres of the boxes times 2. The home button is 40 by 40 at
    // (300, 20), so its centre (320, 40) lands on (640, 80); the hidden box has its centre at
    // (320, 420), which gives (640, 840).
    EXPECT_EQ(photo->getPixel32(200, 200), 0xFFFF0000u);  // the patient, scaled by 2
    EXPECT_EQ(photo->getPixel32(640, 80), 0x00000000u);   // the home button is not in it
    EXPECT_EQ(photo->getPixel32(640, 840), 0x00000000u);
    EXPECT_TRUE(homeButton->visible());
    EXPECT_FALSE(hiddenAlready->visible());
    EXPECT_TRUE(patient->visible());
}

TEST_F(GameUtilsTest, WithoutARendererThePhotoStaysTransparentButTheMarkedObjectsStillComeBack) {
    if (eng::Renderer::current()) GTEST_SKIP() << "a renderer owns the drawing here";
    auto button = box(40, 40, 10, 10);
    tc::PropertyManager::addProperty(button, std::make_shared<tc::ExcludeSnapshotProperty>());
    // No draw hook is set, so nothing is painted. Hiding and restoring the marked button must not
    // depend on the drawing having worked.
    auto photo = GameUtils::getStageSnapshot();
    EXPECT_EQ(photo->width(), 375);
    EXPECT_EQ(photo->getPixel32(20, 20), 0u);
    EXPECT_TRUE(button->visible());
}

TEST_F(GameUtilsTest, APhotoGoesToThePicturesFolderAsAPngAndTheAnswerIsTruthful) {
    // The Pictures folder does not exist yet, so saving has to create it.
    eng::CameraRoll::setFolder(tempFolder() + "/Pictures");
    eng::BitmapData photo(30, 20, true, 0xFF336699);
    EXPECT_TRUE(GameUtils::saveImage(photo));
    // The same picture again: two files are expected below, so the second save must find a new
    // name and not overwrite the first.
    EXPECT_TRUE(GameUtils::saveImage(photo));
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder + "/Pictures")) files.push_back(e.path());
    ASSERT_EQ(files.size(), 2u);
    for (const auto& f : files) {
        EXPECT_EQ(f.extension(), ".png");
        // Reading the file back proves that it is a real PNG with the right pixels, not just a
        // file with that ending.
        auto back = eng::BitmapData::loadFile(f.string());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->width(), 30);
        EXPECT_EQ(back->getPixel32(3, 3), 0xFF336699u);
    }
}

TEST_F(GameUtilsTest, NoCameraRollOrAnUnusableFolderMeansFalseAndNothingSaved) {
    eng::BitmapData photo(8, 8, true, 0xFFFFFFFF);
    fs::create_directories(tempFolder());
    eng::CameraRoll::setFolder(folder + "/Pictures");
    eng::CameraRoll::setAvailable(false);
    EXPECT_FALSE(GameUtils::saveImage(photo));
    // A refused save must not even leave an empty folder behind.
    EXPECT_FALSE(fs::exists(folder + "/Pictures"));

    eng::CameraRoll::setAvailable(true);
    { std::ofstream(folder + "/file") << "x"; }
    // The parent of this folder is a regular file, so the folder cannot be created and the save
    // fails for that reason.
    eng::CameraRoll::setFolder(folder + "/file/Pictures");
    EXPECT_FALSE(GameUtils::saveImage(photo));
    eng::BitmapData empty(0, 0);
    // A usable folder again, so that the two refusals below come from the empty picture and the
    // null pointer alone.
    eng::CameraRoll::setFolder(folder + "/Pictures");
    EXPECT_FALSE(GameUtils::saveImage(empty));
    EXPECT_FALSE(GameUtils::saveImage(eng::BitmapDataPtr()));
}

TEST_F(GameUtilsTest, ThePicturesFolderComesFromTheUsersDirectories) {
    std::string home = tempFolder();
    fs::create_directories(home + "/.config");
    { std::ofstream(home + "/.config/user-dirs.dirs") << "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n"; }
    const char* oldHome = std::getenv("HOME");
    // Copied into a string because setenv() and unsetenv() may invalidate the pointer that
    // getenv() returned.
    std::string keepHome = oldHome ? oldHome : "";
    const char* oldXdg = std::getenv("XDG_PICTURES_DIR");
    std::string keepXdg = oldXdg ? oldXdg : "";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    std::string keepConfig = oldConfig ? oldConfig : "";
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_PICTURES_DIR");
    ::unsetenv("XDG_CONFIG_HOME");
    // Three sources are tried in order: the environment variable, then the entry in user-dirs.dirs
    // with $HOME filled in, then Pictures under the home folder. The checks use EXPECT, so a
    // failure still reaches the lines that put the environment back.
    EXPECT_EQ(eng::CameraRoll::folder(), home + "/Bilder");
    ::setenv("XDG_PICTURES_DIR", (home + "/Fotos").c_str(), 1);
    EXPECT_EQ(eng::CameraRoll::folder(), home + "/Fotos");
    ::unsetenv("XDG_PICTURES_DIR");
    fs::remove(home + "/.config/user-dirs.dirs");
    EXPECT_EQ(eng::CameraRoll::folder(), home + "/Pictures");
    if (oldHome) ::setenv("HOME", keepHome.c_str(), 1);
    if (oldXdg) ::setenv("XDG_PICTURES_DIR", keepXdg.c_str(), 1);
    if (oldConfig) ::setenv("XDG_CONFIG_HOME", keepConfig.c_str(), 1);
}

TEST_F(GameUtilsTest, TheRatingPageIsAskedForOnlyWhenTheHostIsThere) {
    GameUtils::gotoRateMe();
    EXPECT_TRUE(requestLog->empty());
    connectHost();
    // The request made without a host is lost, not kept for later: after connecting, the log holds
    // one entry and not two.
    GameUtils::gotoRateMe();
    EXPECT_EQ(requestNames(), (std::vector<std::string>{"PLOVANTI_RATE_ME"}));
}

}  // namespace
