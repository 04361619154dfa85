#pragma once
#include <memory>
#include <string>

#include "engine/core/WeakRef.h"
#include "engine/display/Geometry.h"
#include "engine/display/TimelineClip.h"
#include "engine/events/EventDispatcher.h"
#include "engine/time/Timer.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureItemProperty.h"
#include "modules/cure/CureItemStatus.h"

namespace tc {

class CureModule;
class PropertyRegistry;

// A spot: a timeline clip whose frames are its cleaning, frame 1 dirty and the last frame clean.
// Tools tell it that it is caught or released by sending events from it; it plays, pauses or
// stops its clip, reports its progress every frame and counts itself cleaned at the last frame.
class CureItem : public eng::EventDispatcher {
public:
    // Its own handlers run before every other listener of its events.
    static constexpr int OWN_PRIORITY = 1 << 30;

    // Only the treatment module makes spots.
    static std::shared_ptr<CureItem> create(eng::TimelineClipPtr ui, int propertyValue = 0);
    ~CureItem() override;

    const eng::TimelineClipPtr& ui() const { return _ui; }
    int propertyValue() const { return _propertyValue; }
    const std::string& status() const { return _status; }
    int cleanedTimes() const { return _cleanedTimes; }

    bool available() const { return _available; }
    // Shows or hides the clip, sends it to frame 1 and stops its reports; the status stays.
    void setAvailable(bool value);

    // The clip's frame over its number of frames while available; 1 while hidden.
    double cleanedProgress() const;
    // The module's all-clean test.
    bool cleaned() const;

    void reset();
    // The two spots take turns: this one shows once the partner is cleaned, and hides again when
    // it is cleaned itself. Throws "不可以为空" for none, "You can not reset this value!" the second time.
    void setAvailableAfter(const std::shared_ptr<CureItem>& partner);
    std::shared_ptr<CureItem> availableAfter() const { return _availableAfter; }

    // The module that registered the spot, or null.
    CureModule* cureModule() const;

protected:
    CureItem(eng::TimelineClipPtr ui, int propertyValue);
    virtual void init();
    virtual void dirtyCatchedHandler(CureEvent& e);
    virtual void dirtyReleasedHandler(CureEvent& e);
    virtual void dirtyCleaneddHandler(CureEvent& e);

private:
    friend class CureModule;
    void dirtyAimedHandler(CureEvent& e);
    void uiEnterFrameHandler(eng::Event& e);
    void uiLastFrameHandler();
    void checkMovingHandler(eng::Event& e);
    void uiRemovedFromStageHandler(eng::Event& e);
    void dependCureItemCleanedHandler(CureEvent& e);
    void selfCleanedHandler(CureEvent& e);
    void startProgress();
    void stopProgress();
    void stopStayTimer();
    bool pointerPosition(eng::Point& out) const;
    void setModule(CureModule* module);

    eng::TimelineClipPtr _ui;
    int _propertyValue;
    std::string _status = CureItemStatus::NORMAL;
    int _cleanedTimes = 0;
    bool _available = true;
    std::shared_ptr<CureItem> _availableAfter;
    std::shared_ptr<eng::Timer> _checkMovingTimer;
    eng::Point _currentStayPoint;
    bool _reporting = false;

    eng::WeakRef<CureModule> _cureModule;
    std::weak_ptr<PropertyRegistry> _registry;
};

using CureItemPtr = std::shared_ptr<CureItem>;

}  // namespace tc
