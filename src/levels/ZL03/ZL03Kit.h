#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/TweenManager.h"
#include "engine/display/Container.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Stage.h"
#include "engine/display/TimelineClip.h"
#include "engine/events/Subscriptions.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc::zl03 {

// A tween with a delay and an end step; the end step runs only while its owner lives.
eng::TweenPtr tween(const eng::DisplayObjectPtr& obj, double seconds, eng::TweenProps props, double delay = 0,
                    std::function<void()> done = nullptr);
void play(const char* soundId);
void praise();
// The shared circle hint over a target, under the hint name "uiTip".
void circleTipOn(const eng::DisplayObjectPtr& target);
// The bounds' height of an object measured in another object's space (0 for none).
double heightIn(const eng::DisplayObjectPtr& obj, const eng::DisplayObject* space);
// The level's guide hand on a container, from one object's origin to another's; and away again
// (stopped, and taken off the container if it is still there).
void showGuide(eng::Container& on, const eng::DisplayObjectPtr& from, const eng::DisplayObjectPtr& to);
void stopGuide(const eng::Container* on);

// Watches a clip every frame and calls back once when it stands on its last frame.
class LastFrameWatch : public eng::Object {
public:
    ~LastFrameWatch() override;
    void watch(eng::TimelineClipPtr clip, std::function<void()> reached);
    void stop();
    bool running() const { return _clip != nullptr; }

private:
    void onFrame(eng::Event& e);
    eng::TimelineClipPtr _clip;
    std::function<void()> _reached;
    eng::Subscriptions _subs;
};

// The strip that shows one tool at a time: it drops below the stage, swaps its tool at the
// bottom and rises to 2 units lower than its plate's height would put it, taking no input from
// the start of the drop until it has risen.
class OneToolStrip : public eng::Object {
public:
    static constexpr double DROP_SECONDS = 0.5;
    static constexpr double RISE_SECONDS = 0.6;
    static constexpr double LOWER_BY = 2;

    OneToolStrip(eng::ContainerPtr strip, eng::DisplayObjectPtr plate, std::weak_ptr<eng::DisplayObject> space, double dropDelay);

    void change(std::function<void()> swap, std::function<void()> risen = nullptr);
    double restY() const;
    const eng::ContainerPtr& strip() const { return _strip; }

private:
    eng::ContainerPtr _strip;
    eng::DisplayObjectPtr _plate;
    std::weak_ptr<eng::DisplayObject> _space;
    double _dropDelay;
};

// The plate of a panel's strip drops while a framework tool is dragged and comes back when the
// tool is "normal" again, with a release sound only when the tool caught no spot.
class PlateReaction : public eng::Object {
public:
    explicit PlateReaction(eng::DisplayObjectPtr plate);
    ~PlateReaction() override;

    // Extras of the clearing panel: called with the tool's key when the plate drops or comes back.
    std::function<void(const std::string&)> onDown, onUp;
    // Whether the plate may show when a tool comes back (the clearing panel keeps it down after the lamp).
    bool plateMayShow = true;
    // Called with a caught spot's key.
    std::function<void(const std::string&)> onCatch;

    void listen(const CureModulePtr& module);
    void release();
    bool plateUp() const { return _plateUp; }

private:
    void onStatus(CureEvent& e);
    void onCatched(CureEvent& e);
    eng::DisplayObjectPtr _plate;
    eng::Subscriptions _subs;
    std::string _last;
    bool _plateUp = true;
    bool _soundDue = false;
};

// The three alternatives of a step done by one touch of a spot: "elseTool_1" ready, the other
// two locked until tapped ("elseTool_3" behind its advert badge). A pressed alternative follows
// the finger and is tested every frame; any pointer-up anywhere, or a lost focus, ends the hold,
// so a missed release never leaves a tool stuck to the finger.
class ElseTools : public eng::Object {
public:
    static constexpr int LOCKED = 5;
    static constexpr double GLIDE_SECONDS = 0.2;

    // unlockedFrame: the frame a locked alternative shows after its unlocking tap.
    ElseTools(std::array<eng::TimelineClipPtr, 3> tools, int unlockedFrame);
    ~ElseTools() override;

    std::function<void(eng::TimelineClip&)> onPress;
    std::function<void(eng::TimelineClip&)> onFrame;
    std::function<void(eng::TimelineClip&)> onRelease;

    const std::array<eng::TimelineClipPtr, 3>& tools() const { return _tools; }
    void lock();
    // The first ready and listening, the locked ones waiting for their tap.
    void offer();
    // No press, tap, frame or release listener is left.
    void retire();
    void showAll(bool shown);
    // The pointer no longer moves the tool and the frame test stops; a later pointer-up is still heard.
    void stopFollowing();
    void stopHearingRelease();
    void glideBack(std::function<void()> done);
    const eng::TimelineClipPtr& held() const { return _held; }
    void forget() { _held = nullptr; }
    bool unlocked(int index) const { return _unlocked[index]; }

private:
    void onTap(eng::MouseEvent& e);
    void onDown(eng::MouseEvent& e);
    void onUp(eng::MouseEvent& e);
    void onEnterFrame(eng::Event& e);
    void listenPress(const eng::TimelineClipPtr& tool);
    int indexOf(const eng::EventDispatcher* obj) const;

    std::array<eng::TimelineClipPtr, 3> _tools;
    std::array<bool, 3> _unlocked{true, false, false};
    int _unlockedFrame;
    eng::TimelineClipPtr _held;
    eng::Point _home;
    std::weak_ptr<eng::Stage> _stage;
    eng::Subscriptions _subs;
    bool _following = false;
};

}  // namespace tc::zl03
