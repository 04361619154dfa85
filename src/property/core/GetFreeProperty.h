#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Stage.h"
#include "property/inner/PropertyBase.h"

namespace tc {

// An advert badge on a control: while armed it stops the control's presses, releases and clicks
// at the highest priority; the first click hides the badge and asks for an embedded advert.
class GetFreeProperty : public PropertyBase {
public:
    static constexpr int PRIORITY = 2147483647;

    // A badge with an id is shown once per run. With oneTime it stays and arms again at the next
    // click, so every second click asks for an advert.
    explicit GetFreeProperty(eng::DisplayObjectPtr getFreeUI = nullptr, std::optional<std::string> id = std::nullopt,
                             bool interceptStage = false, bool oneTime = false);

    // Tests only: forget which badges have shown their advert.
    static void resetForTests() { hasShownAdIDs.clear(); }
    static const std::vector<std::string>& shownAdIDs() { return hasShownAdIDs; }

protected:
    void init() override;
    void dispose() override;
    // What the first click does.
    virtual void doGetFreeAction();

    eng::DisplayObjectPtr getFreeUI;
    std::optional<std::string> id;
    bool oneTime;

private:
    void onPointer(eng::MouseEvent& e);
    void removeListeners();
    void setBadgeVisible(bool v);

    static inline std::vector<std::string> hasShownAdIDs;
    bool getFreeUIVisible = true;
    bool interceptStage;
    std::weak_ptr<eng::EventDispatcher> _listenedOn;
};

}  // namespace tc
