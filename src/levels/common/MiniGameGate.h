#pragma once
#include <climits>
#include <memory>
#include <string>

#include "engine/display/MouseEvent.h"
#include "engine/display/TimelineClip.h"
#include "engine/events/EventDispatcher.h"

namespace tc {

// Makes a panel's tool the entrance of a mini-game until that game has been won: a press on
// the tool plays the level's entering sound and sends the panel's plain event instead of
// starting a drag. open() takes the gate away for good.
class MiniGameGate : public eng::Object {
public:
    // Ahead of the drag the treatment module gives the tool.
    static constexpr int PRIORITY = INT_MAX;

    MiniGameGate(eng::TimelineClipPtr tool, std::string markName, std::string eventType, std::string enterSoundId,
                 std::weak_ptr<eng::EventDispatcher> panel);
    ~MiniGameGate() override;

    void close();
    // Hides the mark, removes the gate and shows the tool's first frame.
    void open();
    bool closed() const { return _closed; }
    const eng::TimelineClipPtr& tool() const { return _tool; }

private:
    void onPress(eng::MouseEvent& e);

    eng::TimelineClipPtr _tool;
    std::string _markName;
    std::string _eventType;
    std::string _enterSoundId;
    std::weak_ptr<eng::EventDispatcher> _panel;
    bool _closed = false;
};

}  // namespace tc
