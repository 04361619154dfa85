/*
 * Opens the popup that ticks the finished tools and edits the list of their names, bouncing an
 * icon when a new name goes in. The name list belongs to the caller; what is kept here is one
 * file-wide list of running bounces, one record per icon. A bounce shrinks the icon, springs it
 * back and then drops its record, and both later steps look the record up again before they act.
 * Each bounce has its own run number, so a callback left from an earlier bounce of the same icon
 * does nothing.
 */
#include "levels/kit/RecordToolOver.h"

#include <algorithm>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenManager.h"
#include "engine/assets/ClassSpace.h"
#include "engine/display/Container.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/TimelineClip.h"
#include "engine/media/SoundEffectManager.h"
#include "engine/time/Scope.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"
#include "property/core/PopupProperty.h"

namespace tc {

namespace {

// An icon in the middle of a bounce, with its size and scale from before the bounce began.
struct Bouncing {
    std::weak_ptr<eng::DisplayObject> icon;
    double width = 0, height = 0, scaleX = 1, scaleY = 1;
    // Number of the icon's latest bounce; a callback that carries another number is out of date.
    unsigned long long run = 0;
    std::weak_ptr<eng::Scope> scope;
};

std::vector<Bouncing>& bouncing() {
    static std::vector<Bouncing> list;
    return list;
}

unsigned long long& runCounter() {
    static unsigned long long n = 0;
    return n;
}

// Clears out dead records before searching: those whose icon is gone, and those whose scope has
// ended, unless it is the root scope. The pointer returned points into the vector, so it holds
// only until the next push or erase.
Bouncing* findBounce(const eng::DisplayObject* icon) {
    auto& list = bouncing();
    std::erase_if(list, [](const Bouncing& b) {
        auto s = b.scope.lock();
        return b.icon.expired() || (b.scope.lock() != eng::Scope::root() && (!s || s->cancelled()));
    });
    for (auto& b : list)
        if (b.icon.lock().get() == icon) return &b;
    return nullptr;
}

}  // namespace

void RecordToolOver::openPanel(const RecordToolOverSpec& spec, const std::vector<std::string>& toolOverArr) {
    auto space = eng::ClassSpace::current();
    auto panel = space->create<eng::Container>(spec.panelClass);
    eng::SoundPtr sound = spec.popupSound ? space->sound(spec.popupSound) : nullptr;
    PropertyManager::addProperty(panel, std::make_shared<PopupProperty>(false, sound, PANEL_SCALE), PANEL_KEY);
    if (spec.openEffectId) eng::SoundEffectManager::instance().play(spec.openEffectId);

    if (auto closeBtn = panel->getChildByName("closeBtn")) {
        PropertyManager::addProperty(closeBtn, std::make_shared<ButtonProperty>());
        // The listener keeps this pointer and not the spec, which it would otherwise have to
        // outlive.
        const char* closeId = spec.closeEffectId;
        closeBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(panel.get(), "onCloseBtn", [closeId](eng::Event&) {
                                       PropertyManager::removeProperty(PANEL_KEY);
                                       if (closeId) eng::SoundEffectManager::instance().play(closeId);
                                   }));
    }

    for (const auto& name : toolOverArr) {
        // Cuts off the four letters of "tool": "tool12" gives "12" and so the child "record_12".
        std::string number = name.size() > 4 ? name.substr(4) : std::string();
        // A listed tool that the picture has no mark for is passed over.
        if (auto mark = panel->child<eng::TimelineClip>(MARK_PREFIX + number)) mark->gotoAndStop(2);
    }
}

void RecordToolOver::removeName(std::vector<std::string>& toolOverArr, const std::string& name) {
    auto it = std::find(toolOverArr.begin(), toolOverArr.end(), name);
    if (it != toolOverArr.end()) toolOverArr.erase(it);
}

void RecordToolOver::pushName(std::vector<std::string>& toolOverArr, const std::string& name, const eng::DisplayObjectPtr& recordIcon) {
    if (std::find(toolOverArr.begin(), toolOverArr.end(), name) != toolOverArr.end()) return;
    toolOverArr.push_back(name);
    if (recordIcon) bounce(recordIcon);
}

void RecordToolOver::bounce(const eng::DisplayObjectPtr& icon) {
    auto& tweens = eng::TweenManager::instance();
    Bouncing* state = findBounce(icon.get());
    if (state) {
        // A bounce already under way: start again from its resting size, not from mid-bounce.
        tweens.killTweensOf(icon.get());
    } else {
        bouncing().push_back({icon, icon->width(), icon->height(), icon->scaleX(), icon->scaleY(), 0, eng::Scope::current()});
        state = &bouncing().back();
    }
    unsigned long long run = ++runCounter();
    state->run = run;
    double restW = state->width, restH = state->height;
    // The shrink is relative to the resting scale: 1 goes to 0.6, and 0.5 goes to 0.3.
    double shrinkX = state->scaleX * BOUNCE_SCALE, shrinkY = state->scaleY * BOUNCE_SCALE;
    // Input stays off through the delay and both tweens; finish turns it on again.
    icon->setInputEnabled(false);

    std::weak_ptr<eng::DisplayObject> weak = icon;
    auto finish = [weak, run] {
        auto target = weak.lock();
        if (!target) return;
        Bouncing* b = findBounce(target.get());
        // A restart has given the record a newer number, and that bounce will do the finishing.
        if (!b || b->run != run) return;
        target->setInputEnabled(true);
        eng::TweenManager::instance().killTweensOf(target.get());
        // Comes last, because the erase leaves b dangling.
        std::erase_if(bouncing(), [&](const Bouncing& x) { return x.icon.lock() == target; });
    };
    // Springs back to the stored width and height, not to a scale, so the icon ends at the size it
    // had before the first of several overlapping bounces.
    auto springBack = [weak, run, restW, restH, finish] {
        auto target = weak.lock();
        if (!target) return;
        Bouncing* b = findBounce(target.get());
        if (!b || b->run != run) return;
        eng::TweenOptions o;
        o.ease = eng::Ease::elasticOut;
        o.onComplete = finish;
        eng::TweenManager::instance().to(target, BOUNCE_SECONDS, {{"width", restW}, {"height", restH}}, o);
    };
    eng::TweenOptions shrink;
    shrink.delay = BOUNCE_DELAY_SECONDS;
    shrink.onComplete = springBack;
    tweens.to(icon, BOUNCE_SECONDS, {{"scaleX", shrinkX}, {"scaleY", shrinkY}}, shrink);
}

void RecordToolOver::resetForTests() { bouncing().clear(); }

}  // namespace tc
