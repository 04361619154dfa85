/*
 * Drives a paged level-select layout with taps and simulated time, checking where the pages stand,
 * which of them show and whether the arrows are on. Cases build a scene in the fixture, lay it
 * out, then alternate arrow taps with world().advance(). The current page and the arrows change
 * when a slide ends and not when it starts, so the clock must move past the slide before the
 * outcome is read. Later cases cover too few pages, arrow pictures named in the configuration and
 * the larger arrows of a pad.
 */
#include "game/t/levelslayout/MultipleScenesLayout.h"

#include "engine/anim/TweenManager.h"
#include "engine/core/GameError.h"
#include "game/levelslayout/LayoutFixture.h"

namespace {

using tc::MultipleScenesLayout;

class MultipleScenesLayoutTest : public test::LayoutFixture {
protected:
    std::shared_ptr<MultipleScenesLayout> paged;
    // The scene has to be built before lay(), which works on the pages and levels that buildScene
    // leaves in the fixture.
    void SetUp() override {
        LayoutFixture::SetUp();
        buildScene("layout3", tc::LayoutTypes::MULTIPLE_SCENE);
        paged = lay<MultipleScenesLayout>();
    }
    // Aims at a point of the stage and not at the arrow object, so an arrow that is switched off
    // lets the tap fall through.
    void tapArrow(const std::shared_ptr<eng::Container>& arrow) { tapAt(stagePointOf(*arrow)); }
    // Both flags count, because the arrow's picture is a child that could take the press by
    // itself.
    static bool on(const eng::Container& arrow) { return arrow.mouseEnabled() && arrow.mouseChildren(); }
};

TEST_F(MultipleScenesLayoutTest, TheFirstPageShowsWithTheArrowsAtTheEdges) {
    EXPECT_EQ(paged->type(), 3);
    EXPECT_EQ(paged->currentPage(), pages[0]);
    EXPECT_TRUE(page(0)->visible());
    EXPECT_EQ(page(0)->x(), 0);
    EXPECT_EQ(page(0)->y(), 0);
    EXPECT_FALSE(page(1)->visible());
    EXPECT_FALSE(page(2)->visible());

    auto& next = *paged->nextBtn();
    auto& previous = *paged->previousBtn();
    // 40 px x d square on the screen: 40 units across, 40 x 2 x 512 / 1334 units high.
    EXPECT_NEAR(next.width(), 40, 1e-9);
    // About 30.7 units: 80 screen pixels divided by 1334 / 512, or about 2.605 pixels to a unit.
    EXPECT_NEAR(next.height(), 80 * 512.0 / 1334, 1e-9);
    EXPECT_NEAR(previous.width(), 40, 1e-9);
    // The x is the arrow's centre: half its width of 40 plus a gap of 10 from the edge, which
    // gives 345 on the right and 30 on the left.
    EXPECT_NEAR(next.x(), 375 - 20 - 10, 1e-9);
    EXPECT_NEAR(previous.x(), 20 + 10, 1e-9);
    EXPECT_EQ(next.y(), 256);
    EXPECT_EQ(previous.y(), 256);
    // On top of the pages' parent, pointing away from each other.
    EXPECT_EQ(next.parentRaw(), scene.get());
    EXPECT_EQ(scene->getChildIndex(&previous), scene->numChildren() - 1);
    EXPECT_EQ(next.getChildAt(0)->rotation(), 0);
    EXPECT_EQ(previous.getChildAt(0)->rotation(), 180);

    EXPECT_TRUE(on(next));
    EXPECT_DOUBLE_EQ(next.alpha(), 0.8);
    EXPECT_FALSE(on(previous));
    EXPECT_DOUBLE_EQ(previous.alpha(), 0.2);
}

TEST_F(MultipleScenesLayoutTest, TheNextArrowSlidesThePagesAndTheArrowsFollowAtTheEnds) {
    tapArrow(paged->nextBtn());
    EXPECT_TRUE(page(1)->visible());
    // The incoming page is put one stage width to the right by the tap itself, before any time
    // passes.
    EXPECT_EQ(page(1)->x(), 375);
    world().advance(150);
    EXPECT_GT(page(1)->x(), 0);
    EXPECT_LT(page(1)->x(), 375);
    EXPECT_LT(page(0)->x(), 0);
    EXPECT_EQ(paged->currentPage(), pages[0]) << "the page changes when the slide ends";
    EXPECT_FALSE(on(*paged->previousBtn())) << "the arrows wait for the end of the slide";
    // 150 ms was still inside the slide; 350 ms in all is past its end.
    world().advance(200);
    EXPECT_EQ(paged->currentPage(), pages[1]);
    EXPECT_EQ(page(1)->x(), 0);
    EXPECT_EQ(page(0)->x(), -375);
    EXPECT_FALSE(page(0)->visible());
    EXPECT_TRUE(on(*paged->nextBtn()));
    EXPECT_TRUE(on(*paged->previousBtn()));
    EXPECT_DOUBLE_EQ(paged->previousBtn()->alpha(), 0.8);

    tapArrow(paged->nextBtn());
    world().advance(400);
    EXPECT_EQ(paged->currentPage(), pages[2]);
    EXPECT_FALSE(on(*paged->nextBtn()));
    EXPECT_DOUBLE_EQ(paged->nextBtn()->alpha(), 0.2);
    // The switched-off arrow lets a tap through to what lies under it.
    tapArrow(paged->nextBtn());
    world().advance(400);
    EXPECT_EQ(paged->currentPage(), pages[2]);

    tapArrow(paged->previousBtn());
    // Going back mirrors the slide: the incoming page starts at -375 and the outgoing one ends at
    // 375.
    EXPECT_EQ(page(1)->x(), -375);
    world().advance(400);
    EXPECT_EQ(paged->currentPage(), pages[1]);
    EXPECT_EQ(page(2)->x(), 375);
    EXPECT_FALSE(page(2)->visible());
    EXPECT_TRUE(page(1)->visible());
}

TEST_F(MultipleScenesLayoutTest, PressesDuringASlideAreIgnored) {
    tapArrow(paged->nextBtn());
    world().advance(100);
    tapArrow(paged->nextBtn());
    tapArrow(paged->previousBtn());  // still off: the arrows keep their state while the page moves
    paged->previousPage();           // from code, too, a second slide waits for the first
    world().advance(300);
    EXPECT_EQ(paged->currentPage(), pages[1]);
    EXPECT_EQ(page(1)->x(), 0);
    EXPECT_FALSE(page(2)->visible());
    EXPECT_FALSE(page(0)->visible());
    // Time enough for another whole slide, so an unchanged page shows that the presses were
    // dropped and not queued.
    world().advance(400);
    EXPECT_EQ(paged->currentPage(), pages[1]);
}

TEST_F(MultipleScenesLayoutTest, ALevelOnAPageThatSlidInIsTappedThere) {
    tapArrow(paged->nextBtn());
    world().advance(400);
    tapAt(stagePointOf(*card(2)));
    // Levels are numbered from 1 and cards from 0, so card(2) reports level 3.
    EXPECT_EQ(selected, std::vector<int>{3});
}

// Has no prepared layout, so each case chooses its own pages; a list such as {1, 1} gives the
// number of levels on each page.
class MultipleScenesLayoutInputTest : public test::LayoutFixture {};

TEST_F(MultipleScenesLayoutInputTest, FewerThanTwoPagesStopTheLayoutBeforeAnythingMoves) {
    buildScene(tc::LayoutTypes::MULTIPLE_SCENE, {2});
    // An arbitrary place that a finished layout would overwrite; finding it again below shows that
    // the error came before any page moved.
    page(0)->setX(33);
    auto paged = std::make_shared<MultipleScenesLayout>();
    // A try block instead of EXPECT_THROW, because the message is compared too. FAIL() leaves the
    // test if layout() returns normally.
    try {
        paged->layout(pages, levels);
        FAIL() << "no error";
    } catch (const eng::GameError& e) {
        EXPECT_STREQ(e.what(), "该布局类型需设置多个选关页面！");
    }
    EXPECT_FALSE(paged->currentPage());
    EXPECT_FALSE(paged->nextBtn());
    EXPECT_EQ(page(0)->x(), 33);
    EXPECT_THROW(paged->layout({}, levels), eng::GameError);
}

// A picture class the build may name for the arrows.
class ArrowPicture : public eng::Sprite {
public:
    // Drawn 100 by 50, so the 40 by 30.7 expected below can come only from the layout's own
    // scaling.
    ArrowPicture() {
        graphics().beginFill(0x884400);
        graphics().drawRect(-50, -25, 100, 50);
        graphics().endFill();
    }
};

TEST_F(MultipleScenesLayoutInputTest, ConfiguredArrowPicturesAreUsedAsDrawn) {
    eng::ClassRegistry::main().registerClass<ArrowPicture>("LayoutTestArrow_C");
    tc::GameConfigBase::NEXT_PAGE_ARROW = "LayoutTestArrow_C";
    tc::GameConfigBase::PREVIOUS_PAGE_ARROW = "LayoutTestArrow_C";
    buildScene(tc::LayoutTypes::MULTIPLE_SCENE, {1, 1});
    auto paged = lay<MultipleScenesLayout>();
    // Removed before the first assertion that can leave the test, so the class never stays
    // registered for later tests. The arrows exist by now and no longer need the entry.
    eng::ClassRegistry::main().remove("LayoutTestArrow_C");
    ASSERT_TRUE(std::dynamic_pointer_cast<ArrowPicture>(paged->previousBtn()));
    // The built-in previous arrow is turned by 180 degrees; a configured picture keeps its own
    // direction.
    EXPECT_EQ(paged->previousBtn()->rotation(), 0);
    EXPECT_NEAR(paged->previousBtn()->width(), 40, 1e-9) << "sized like the built-in arrow, whatever its own size";
    EXPECT_NEAR(paged->previousBtn()->height(), 80 * 512.0 / 1334, 1e-9);
    tapAt(stagePointOf(*paged->nextBtn()));
    world().advance(400);
    EXPECT_EQ(paged->currentPage(), pages[1]);
}

TEST_F(MultipleScenesLayoutInputTest, AConfiguredArrowThatIsNoContainerIsACleanError) {
    // Setting the name raises nothing; the error is due when layout() tries to make the arrow.
    tc::GameConfigBase::NEXT_PAGE_ARROW = "NoSuchArrow_C";
    buildScene(tc::LayoutTypes::MULTIPLE_SCENE, {1, 1});
    auto paged = std::make_shared<MultipleScenesLayout>();
    EXPECT_THROW(paged->layout(pages, levels), eng::GameError);
}

class MultipleScenesLayoutPadTest : public test::LayoutFixture {
protected:
    // 1536 x 2048 pixels at 320 dpi: 8 inches, a pad.
    test::GameHarness::Options options() override { return phone(1536, 2048); }
};

TEST_F(MultipleScenesLayoutPadTest, ArrowsAreFortyPercentLargerOnAPad) {
    // Checked first, since a phone would give 40 x 2 = 80 pixels and the size checks would fail
    // for a misleading reason.
    ASSERT_TRUE(tc::GameInfo::isPad);
    buildScene(tc::LayoutTypes::MULTIPLE_SCENE, {1, 1});
    auto paged = lay<MultipleScenesLayout>();
    // 40 x 1.4 = 56, and at 320 dpi that is 112 screen pixels. Measured in pixels, both sides are
    // equal, although the stage's units are stretched differently across and down.
    EXPECT_NEAR(tc::LayoutUtils::flashWidthToScreenWidth(paged->nextBtn()->width()), 56 * 2, 1e-9);
    EXPECT_NEAR(tc::LayoutUtils::flashHeightToScreenHeight(paged->nextBtn()->height()), 56 * 2, 1e-9);
}

}  // namespace
