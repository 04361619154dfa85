/*
 * Checks that a marked widget is left out of stage photos and is otherwise shown as before. A
 * photo announces its start on the global event channel; the behaviour hides its widget on that
 * event and shows it again afterwards. photo() takes one and notes in lastPhotoHid whether the
 * widget was hidden at its start.
 */
#include <gtest/gtest.h>

#include "GlobalEventDispacher.h"
#include "game/property/PropertyFixture.h"
#include "property/utils/ExcludeSnapshotProperty.h"
#include "utils/GameUtils.h"

namespace {

using tc::PropertyManager;

class ExcludeSnapshotPropertyTest : public test::PropertyFixture {
protected:
    // Counts the marked widget as seen when the channel's start and end enclose a hidden widget.
    void photo() {
        bool hiddenDuring = false;
        auto& channel = tc::GlobalEventDispacher::instance();
        // Listens by reference to a local variable, so it has to be removed from the channel
        // before photo() returns.
        eng::Listener peek = eng::anonymous([&](eng::Event&) { hiddenDuring = !widget->visible(); });
        // The photo-hiding behaviour listened first, so this runs after it has hidden the widget.
        channel->addEventListener(tc::GlobalEventDispacher::START_STAGE_SNAPSHOT, peek);
        // The start event is sent within this call, so hiddenDuring is settled when it returns.
        tc::GameUtils::getStageSnapshot();
        channel->removeEventListener(tc::GlobalEventDispacher::START_STAGE_SNAPSHOT, peek);
        lastPhotoHid = hiddenDuring;
    }
    std::shared_ptr<eng::Sprite> widget;
    bool lastPhotoHid = false;
};

TEST_F(ExcludeSnapshotPropertyTest, AMarkedWidgetIsHiddenOnlyWhileThePhotoIsDrawn) {
    widget = box(60, 60, 10, 10);
    PropertyManager::addProperty(widget, std::make_shared<tc::ExcludeSnapshotProperty>());
    photo();
    EXPECT_TRUE(lastPhotoHid);
    EXPECT_TRUE(widget->visible());
}

TEST_F(ExcludeSnapshotPropertyTest, AWidgetHiddenBeforeThePhotoStaysHidden) {
    widget = box(60, 60, 10, 10);
    PropertyManager::addProperty(widget, std::make_shared<tc::ExcludeSnapshotProperty>());
    // Hidden after attaching but before the photo: the end of the photo must restore the earlier
    // state, not simply show the widget.
    widget->setVisible(false);
    photo();
    EXPECT_FALSE(widget->visible());
}

TEST_F(ExcludeSnapshotPropertyTest, LeavingTheStageEndsTheBehaviourSoLaterPhotosShowTheWidget) {
    auto bar = box(10, 10, 0, 0);
    widget = box(60, 60, 10, 10, bar.get());
    PropertyManager::addProperty(widget, std::make_shared<tc::ExcludeSnapshotProperty>(), "exclude");
    // Takes away the widget's parent, not the widget itself; that counts as leaving the stage too.
    world.stage().removeChild(bar);
    EXPECT_EQ(PropertyManager::getProperty("exclude"), nullptr);
    // Coming back does not revive the behaviour, so the photo below finds the widget visible
    // throughout.
    world.stage().addChild(bar);
    photo();
    EXPECT_FALSE(lastPhotoHid);
    EXPECT_TRUE(widget->visible());
}

}  // namespace
