/*
 * Runs a two-part lens game inside the patient clip: the right lens is dragged onto one eye, then
 * another onto the second, after which a chart plays and the scene slides away. enterStep()
 * switches between the stages, driven by the hit test, a tween's completion and the chart's last
 * frame. The stages share the held lens, its place before the drag and the index of the right
 * lens. toolGame() starts or restarts a run, and release() stops one.
 */
#include "levels/ZL04/VisionChartGame.h"

#include "UIAssets.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Random.h"
#include "engine/media/SoundEffectManager.h"
#include "engine/time/FrameLoop.h"
#include "layout/LayoutUtils.h"
#include "levels/ZL04/LevelMusics.h"
#include "levels/ZL04/ScaleTweenPelmo.h"
#include "levels/ZL04/ZL013.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/GuideHands.h"
#include "manager/TipManager.h"

namespace tc {

// Just the clip is looked up here; its lenses and targets are bound in firstEye(), after the clip
// has been moved to the frame that holds them.
VisionChartGame::VisionChartGame(Scene scene) : _scene(std::move(scene)) {
    _baby = artPart<eng::TimelineClip>(_scene.patient, ZL013::PATIENT_CLASS, "HL_Baby");
}

VisionChartGame::~VisionChartGame() { release(); }

std::shared_ptr<eng::TimelineClip> VisionChartGame::baby(const std::string& name) const { return _baby->child<eng::TimelineClip>(name); }

eng::DisplayObjectPtr VisionChartGame::lens(int k) const { return k >= 0 && k < LENSES ? _lenses[k] : nullptr; }

void VisionChartGame::enterStep(Step step) {
    _step = step;
    switch (step) {
        case Step::FirstEye: firstEye(); break;
        case Step::ToSecondEye: toSecondEye(); break;
        case Step::SecondEye: secondEye(); break;
        case Step::Chart: chartEnd(); break;
        case Step::Idle: played(); break;
    }
}

void VisionChartGame::toolGame() {
    // From any step: a game running already starts again.
    enterStep(Step::FirstEye);
}

void VisionChartGame::bind() {
    // The scene's parts stand on its last frame only; they keep their drawn places from here on.
    if (_hit1) return;
    const std::string in = "HL_Baby/";
    std::array<std::shared_ptr<eng::Sprite>, LENSES> lenses;
    for (int k = 0; k < LENSES; ++k) lenses[k] = artPart<eng::Sprite>(_scene.patient, ZL013::PATIENT_CLASS, in + "tool" + std::to_string(k));
    auto hit1 = artPart<eng::DisplayObject>(_scene.patient, ZL013::PATIENT_CLASS, in + "hitMc_1");
    _hit2 = artPart<eng::DisplayObject>(_scene.patient, ZL013::PATIENT_CLASS, in + "hitMc_2");
    _lenses = lenses;
    for (int k = 0; k < LENSES; ++k) _lensHomes[k] = {_lenses[k]->x(), _lenses[k]->y()};
    _hit1Home = {hit1->x(), hit1->y()};
    // Assigned last because a non-null _hit1 marks the binding as done; a lookup that fails
    // earlier leaves it null, and the next run binds afresh.
    _hit1 = hit1;
}

void VisionChartGame::rebuild() {
    // Every run starts from the drawn scene, whatever the last run left.
    for (int k = 0; k < LENSES; ++k) {
        eng::TweenManager::instance().killTweensOf(_lenses[k].get());
        _lenses[k]->stopDrag();
        _lenses[k]->setVisible(true);
        _lenses[k]->setX(_lensHomes[k].x);
        _lenses[k]->setY(_lensHomes[k].y);
    }
    // secondEye() moves this target onto the other eye, so it has to go back for the first.
    _hit1->setX(_hit1Home.x);
    _hit1->setY(_hit1Home.y);
    for (const char* name : {"sureMc_1", "sureMc_2", "rightYan"})
        if (auto clip = baby(name)) clip->gotoAndStop(1);
    ToolBaby.reset();
    ToolBool = false;
    _baby->setInputEnabled(true);
}

void VisionChartGame::firstEye() {
    // Drops the chart and target listeners an interrupted run may have left, so that they cannot
    // push the new run on.
    _chartSubs.clear();
    stopTargetTest();
    TipManager::removeAllTip();
    if (auto tip = _scene.patient->getChildByName("Tip_11")) tip->setVisible(false);
    if (auto spot = _scene.patient->getChildByName("dirty1_1")) spot->setVisible(false);
    // The order matters: bind() finds its parts on this last frame, and rebuild() uses the lenses
    // and home places that bind() stored.
    _baby->gotoAndStop(_baby->totalFrames());
    bind();
    rebuild();
    rightEyes = false;
    if (auto chart = baby("VisualChart")) chart->gotoAndStop(1);
    // With next() in [0, 1) this is an index from 0 to LENSES - 1; if there were 4 lenses, 0.6
    // would give 2.
    ToolRightNum = static_cast<int>(eng::Random::instance().next() * LENSES);

    showGuide();

    const double H = LevelSkeleton::H();
    if (_scene.homeBar) _scene.homeBar->setVisible(false);
    if (_scene.strip) {
        eng::TweenOptions o;
        o.ease = eng::Ease::strongOut;
        eng::TweenManager::instance().to(_scene.strip, STRIP_SECONDS, {{"y", H + _scene.strip->height()}}, o);
    }
    listenToLenses(true);
}

void VisionChartGame::showGuide() {
    auto from = _lenses[0];
    auto document = _scene.document.lock();
    if (!from || !_hit1 || !document) return;
    auto guide = PlayerGuide__quib_94::instance();
    document->addChild(guide);
    guide->showGuideHand(from->localToGlobal({0, 0}), _hit1->localToGlobal({0, 0}));
}

void VisionChartGame::listenToLenses(bool on) {
    // Cleared first, so a second call with true does not leave a lens with two sets of listeners.
    _lensSubs.clear();
    for (const auto& lens : _lenses) {
        if (!lens) continue;
        if (on) {
            _lensSubs.add(lens, eng::MouseEvent::MOUSE_DOWN, eng::on(this, &VisionChartGame::onLensPress));
            _lensSubs.add(lens, eng::MouseEvent::MOUSE_UP, eng::on(this, &VisionChartGame::onLensRelease));
        }
        lens->setButtonMode(on);
    }
}

void VisionChartGame::onLensPress(eng::MouseEvent& e) {
    auto* pressed = dynamic_cast<eng::Sprite*>(e.currentTarget());
    if (!pressed || !running()) return;
    // The last character is the index, as in the names bind() looks up: tool2 gives 2.
    int k = pressed->name().back() - '0';
    if (k < 0 || k >= LENSES) return;
    ToolBaby = _lenses[k];
    ToolBool = k == ToolRightNum;
    ToolPoint = {ToolBaby->x(), ToolBaby->y()};
    ToolBaby->startDrag(false);
    auto tip = UIAssets::circleTip();
    tip->setAlpha(UIAssets::CIRCLE_TIP_ALPHA);
    LayoutUtils::adjustSize(*tip);
    TipManager::showTip(TIP_NAME, _hit1, tip);
    startTargetTest();
}

void VisionChartGame::startTargetTest() {
    auto document = _scene.document.lock();
    auto stage = document ? document->stage() : nullptr;
    if (!stage) return;
    _testSubs.add(*stage, eng::MouseEvent::MOUSE_MOVE, eng::on(this, &VisionChartGame::onTargetTest));
}

void VisionChartGame::stopTargetTest() { _testSubs.clear(); }

void VisionChartGame::onTargetTest(eng::MouseEvent&) {
    if (!ToolBaby || !_hit1 || !ToolBaby->hitTestObject(*_hit1)) return;
    TipManager::removeAllTip();
    // The test ends before the hit is dealt with, so further moves cannot count the same hit
    // again.
    stopTargetTest();
    if (!ToolBool) {
        letGo();
        return;
    }
    // The drag has to end here: the release that follows finds the lens no longer dragging, and
    // letGo() then leaves it alone.
    ToolBaby->stopDrag();
    enterStep(_step == Step::SecondEye ? Step::Chart : Step::ToSecondEye);
    eng::SoundEffectManager::instance().play(LevelMusics::FX_NICE);
}

void VisionChartGame::toSecondEye() {
    if (auto sure = baby("sureMc_1")) sure->gotoAndPlay(2);
    if (auto yan = baby("rightYan")) {
        yan->gotoAndStop(2);
        // Lens indices count from 0 and clip frames from 1, so lens 2 shows frame 3.
        if (auto mirror = yan->child<eng::TimelineClip>("Mirror_1")) mirror->gotoAndStop(ToolRightNum + 1);
    }
    // No other lens is taken while this one goes home.
    _baby->setInputEnabled(false);
    eng::TweenOptions o;
    o.onComplete = eng::guarded(this, [this] {
        // A restart or release() during the flight changes the step, and the completion then does
        // nothing.
        if (_step == Step::ToSecondEye) enterStep(Step::SecondEye);
    });
    eng::TweenManager::instance().to(ToolBaby, RIGHT_BACK_SECONDS, {{"x", ToolPoint.x}, {"y", ToolPoint.y}}, o);
}

void VisionChartGame::onLensRelease(eng::MouseEvent&) {
    TipManager::removeAllTip();
    stopTargetTest();
    letGo();
}

void VisionChartGame::letGo() {
    // Only a lens that follows the pointer goes back: a release after the lens has been taken
    // from the pointer (on the eye, or sent back already) changes nothing.
    auto held = ToolBaby;
    if (!held || !held->isDragging()) return;
    held->stopDrag();
    // Input stays off while the lens flies home, wobbles and rests, so the player cannot take
    // another until ToolBaby has been cleared.
    _baby->setInputEnabled(false);
    std::weak_ptr<eng::Sprite> weakHeld = held;
    eng::TweenOptions o;
    o.onComplete = eng::guarded(this, [this, weakHeld] {
        auto lens = weakHeld.lock();
        if (!lens) return;
        eng::TweenManager::instance().killTweensOf(lens.get());
        ScaleTweenPelmo::instance().lineTween(lens, 3);
        eng::FrameLoop::instance().callLater(WRONG_REST_MS, eng::guarded(this, [this] {
                                                 if (!running()) return;
                                                 ToolBaby.reset();
                                                 _baby->setInputEnabled(true);
                                             }));
    });
    eng::TweenManager::instance().to(held, WRONG_BACK_SECONDS, {{"x", ToolPoint.x}, {"y", ToolPoint.y}}, o);
}

void VisionChartGame::secondEye() {
    rightEyes = true;
    if (ToolBaby) eng::TweenManager::instance().killTweensOf(ToolBaby.get());
    auto guide = PlayerGuide__quib_94::instance();
    auto document = _scene.document.lock();
    if (document) {
        document->addChild(guide);
        guide->showGuideHand(_lenses[0]->localToGlobal({0, 0}), _hit2->localToGlobal({0, 0}));
    }
    // With the target moved, the hit test in onTargetTest() now means the second eye without a
    // case of its own.
    _hit1->setX(_hit2->x());
    _hit1->setY(_hit2->y());
    // A fresh draw, so the right lens may be the same one as for the first eye.
    ToolRightNum = static_cast<int>(eng::Random::instance().next() * LENSES);
    if (document) guide->showGuideHand(_lenses[0]->localToGlobal({0, 0}), _hit1->localToGlobal({0, 0}));
    _baby->setInputEnabled(true);
    startTargetTest();
}

void VisionChartGame::chartEnd() {
    if (auto sure = baby("sureMc_2")) sure->gotoAndPlay(2);
    if (auto yan = baby("rightYan")) {
        yan->gotoAndStop(3);
        if (auto mirror = yan->child<eng::TimelineClip>("Mirror_2")) mirror->gotoAndStop(ToolRightNum + 1);
    }
    if (auto chart = baby("VisualChart")) chart->gotoAndPlay(2);
    listenToLenses(false);
    if (ToolBaby) {
        ToolBaby->stopDrag();
        // The taken lens is hidden and put back at its place; rebuild() makes it visible again at
        // the next run.
        ToolBaby->setVisible(false);
        ToolBaby->setX(ToolPoint.x);
        ToolBaby->setY(ToolPoint.y);
    }
    ToolBaby.reset();
    _chartSubs.add(_baby, eng::Event::ENTER_FRAME, eng::on(this, &VisionChartGame::onChartFrame));
}

void VisionChartGame::onChartFrame(eng::Event&) {
    auto chart = baby("VisualChart");
    // Without the chart clip there is nothing to wait for, and the first call ends the game.
    if (chart && chart->currentFrame() < chart->totalFrames()) return;
    enterStep(Step::Idle);
}

void VisionChartGame::played() {
    _chartSubs.clear();
    if (auto sure = baby("sureMc_1")) sure->gotoAndStop(1);
    if (_scene.homeBar) _scene.homeBar->setVisible(true);
    if (auto tip = _scene.patient->getChildByName("Tip_11")) tip->setVisible(true);
    if (auto spot = _scene.patient->getChildByName("dirty1_1")) spot->setVisible(true);
    auto& tweens = eng::TweenManager::instance();
    if (_scene.strip) {
        eng::TweenOptions o;
        o.ease = eng::Ease::strongOut;
        tweens.to(_scene.strip, STRIP_SECONDS, {{"y", LevelSkeleton::H() - _scene.strip->height()}}, o);
    }
    // Kept before the slide, so the completion can put the clip back at its place and on frame 1
    // once it has moved off to the right.
    const double homeX = _baby->x();
    eng::TweenOptions out;
    out.ease = eng::Ease::backInOut;
    out.onComplete = eng::guarded(this, [this, homeX] {
        _baby->setX(homeX);
        _baby->gotoAndStop(1);
    });
    tweens.to(_baby, SCENE_OUT_SECONDS, {{"x", LevelSkeleton::W()}}, out);
    // Called at once, while the scene is still sliding out, so the callback must not expect the
    // clip to be back in place.
    if (onChartEnd) onChartEnd();
}

// Also called by the destructor. The Idle step makes a pending move to the second eye end without
// effect, and the null check covers a game that was never started, whose lenses are unbound.
void VisionChartGame::release() {
    // The game stops where it stands: nothing of it answers or moves on any more.
    _step = Step::Idle;
    stopTargetTest();
    listenToLenses(false);
    _chartSubs.clear();
    for (const auto& lens : _lenses)
        if (lens) lens->stopDrag();
}

}  // namespace tc
