/*
 * Hides the target between the two snapshot events that GameUtils::getStageSnapshot sends around
 * its drawing. The listeners sit on the global channel, so the behaviour needs no link to the code
 * taking the picture. Leaving the stage disposes of it and takes those listeners off.
 */
#include "property/utils/ExcludeSnapshotProperty.h"

#include "GlobalEventDispacher.h"

namespace tc {

void ExcludeSnapshotProperty::init() {
    PropertyBase::init();
    auto target = ui();
    if (!target) return;
    auto& channel = GlobalEventDispacher::instance();
    channel->addEventListener(GlobalEventDispacher::START_STAGE_SNAPSHOT, eng::on(this, &ExcludeSnapshotProperty::onSnapshotStart));
    channel->addEventListener(GlobalEventDispacher::END_STAGE_SNAPSHOT, eng::on(this, &ExcludeSnapshotProperty::onSnapshotEnd));
    target->addEventListener(eng::Event::REMOVED_FROM_STAGE, eng::on(this, &ExcludeSnapshotProperty::onRemovedFromStage));
}

void ExcludeSnapshotProperty::onSnapshotStart(eng::Event&) {
    auto target = ui();
    if (!target) return;
    // Saved first, so a target that was already hidden stays hidden after the snapshot.
    visibleValue = target->visible();
    target->setVisible(false);
}

void ExcludeSnapshotProperty::onSnapshotEnd(eng::Event&) {
    if (auto target = ui()) target->setVisible(visibleValue);
}

void ExcludeSnapshotProperty::onRemovedFromStage(eng::Event&) { dispose(); }

void ExcludeSnapshotProperty::dispose() {
    auto target = ui();
    // Also ends a second call, because the base disposal has cleared the target by then.
    if (!target) return;
    auto& channel = GlobalEventDispacher::instance();
    channel->removeEventListener(GlobalEventDispacher::START_STAGE_SNAPSHOT, eng::on(this, &ExcludeSnapshotProperty::onSnapshotStart));
    channel->removeEventListener(GlobalEventDispacher::END_STAGE_SNAPSHOT, eng::on(this, &ExcludeSnapshotProperty::onSnapshotEnd));
    // Must come before the base disposal, after which ui() gives null.
    target->removeEventListener(eng::Event::REMOVED_FROM_STAGE, eng::on(this, &ExcludeSnapshotProperty::onRemovedFromStage));
    PropertyBase::dispose();
}

}  // namespace tc
