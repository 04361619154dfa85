/*
 * Runs a matching game in which plate 0 shows a random frame and one of plates 1 to 4 shows the
 * same one. A right click locks the panel, plays a confirmation clip and waits for its last frame
 * before sliding the panel out and back in with new plates. The last right click instead reports
 * the result after a delay and closes. The steps share the turn counter and the index of the right
 * plate.
 */
#include "levels/ZL04/ColourBlind.h"

#include <string>
#include <vector>

#include "engine/anim/TweenManager.h"
#include "engine/core/Random.h"
#include "engine/media/SoundEffectManager.h"
#include "levels/ZL04/LevelMusics.h"
#include "levels/ZL04/ScaleTweenPelmo.h"

namespace tc {

ColourBlind::ColourBlind() : GamePlaneBase(CLIP_CLASS, nullptr) {
    for (int i = 0; i <= 4; ++i) _plates[i] = needPart<eng::TimelineClip>("list_" + std::to_string(i));
    _sureMc = part<eng::TimelineClip>("sureMc");
    _txt = part<eng::TextField>("txt");
    // Each plate gets its button feel and its click once, for all three turns.
    for (int i = 1; i <= 4; ++i) {
        addButton(_plates[i]);
        _subs.add(_plates[i], eng::MouseEvent::CLICK, eng::on(this, &ColourBlind::onPlateClick));
    }
    GetGameData();
}

ColourBlind::~ColourBlind() = default;

void ColourBlind::GetGameData() {
    auto& random = eng::Random::instance();
    if (_sureMc) _sureMc->gotoAndStop(1);
    const int n = _plates[0]->totalFrames();
    std::vector<int> pool;
    for (int f = 1; f <= n; ++f) pool.push_back(f);
    // With next() in [0, 1) this yields 1 to n: for 10 frames, 0.37 gives 4.7, cut to 4. Taking
    // the sample out of the pool, and then each frame as it is dealt, keeps the dealt plates
    // different from the sample and from one another.
    int sample = static_cast<int>(random.next() * n + 1);
    _plates[0]->gotoAndStop(sample);
    std::erase(pool, sample);
    for (int i = 1; i <= 4; ++i) {
        if (pool.empty()) break;
        auto at = static_cast<std::size_t>(random.next() * pool.size());
        _plates[i]->gotoAndStop(pool[at]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    _right = static_cast<int>(random.next() * 4 + 1);
    _plates[_right]->gotoAndStop(sample);
}

void ColourBlind::onPlateClick(eng::MouseEvent& e) {
    if (closed()) return;
    auto* target = dynamic_cast<eng::DisplayObject*>(e.currentTarget());
    if (!target || target->name().empty()) return;
    int i = target->name().back() - '0';
    if (i < 1 || i > 4) return;
    if (i != _right) {
        setPanelInput(false);
        ScaleTweenPelmo::instance().lineTween(_plates[i], 3);
        later(WRONG_REST_MS, [this] { setPanelInput(true); });
        return;
    }
    eng::SoundEffectManager::instance().play(LevelMusics::FX_NICE);
    setPanelInput(false);
    ++_turn;
    if (_sureMc) _sureMc->gotoAndPlay(2);
    // The turn starts at 1 and has just been raised, so the third right answer makes it 4 and ends
    // the game.
    if (_turn > TURNS) {
        later(RESULT_DELAY_MS, [this] {
            if (settle()) dispatch(RECORD);
            close();
        });
        return;
    }
    _subs.add(*this, eng::Event::ENTER_FRAME, eng::on(this, &ColourBlind::onSureFrame));
}

void ColourBlind::onSureFrame(eng::Event&) {
    if (_sureMc && _sureMc->currentFrame() < _sureMc->totalFrames()) return;
    // Taken off first, so that nextTurn() runs once per right answer.
    _subs.remove(*this, eng::Event::ENTER_FRAME, eng::on(this, &ColourBlind::onSureFrame));
    nextTurn();
}

void ColourBlind::nextTurn() {
    if (_txt) _txt->setText(std::to_string(_turn) + "/" + std::to_string(TURNS));
    auto& tweens = eng::TweenManager::instance();
    // Read before the slide starts, as the way back needs it. The return waits 0.5 s, which leaves
    // the 0.3 s exit time to finish, and the panel stays locked until the return completes.
    const double homeX = _clip->x();
    tweens.to(_clip, SLIDE_SECONDS, {{"x", -(_clip->width() / 2)}, {"alpha", 0}});
    eng::TweenOptions back;
    back.delay = BACK_DELAY_SECONDS;
    back.onComplete = eng::guarded(this, [this] {
        if (!closed()) setPanelInput(true);
    });
    tweens.to(_clip, SLIDE_SECONDS, {{"x", homeX}, {"alpha", 1}}, back);
    GetGameData();
}

}  // namespace tc
