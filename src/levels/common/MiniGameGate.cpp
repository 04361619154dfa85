/*
 * Keeps a tool shut until its mini-game is won or otherwise opened by the level. While closed, a
 * press on the tool is caught, plays a sound and sends an event to the panel; open() removes the
 * catch and hides the mark.
 */
#include "levels/common/MiniGameGate.h"

#include "engine/media/SoundEffectManager.h"

namespace tc {

MiniGameGate::MiniGameGate(eng::TimelineClipPtr tool, std::string markName, std::string eventType, std::string enterSoundId,
                           std::weak_ptr<eng::EventDispatcher> panel)
    : _tool(std::move(tool)),
      _markName(std::move(markName)),
      _eventType(std::move(eventType)),
      _enterSoundId(std::move(enterSoundId)),
      _panel(std::move(panel)) {}

MiniGameGate::~MiniGameGate() {
    if (_closed && _tool) _tool->removeEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(this, &MiniGameGate::onPress));
}

void MiniGameGate::close() {
    // A second close() adds no second listener, and a gate without a tool stays open.
    if (_closed || !_tool) return;
    _closed = true;
    _tool->addEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(this, &MiniGameGate::onPress), PRIORITY);
}

void MiniGameGate::open() {
    if (!_tool) return;
    if (auto mark = _tool->getChildByName(_markName)) mark->setVisible(false);
    if (_closed) _tool->removeEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(this, &MiniGameGate::onPress));
    _closed = false;
    _tool->gotoAndStop(1);
}

void MiniGameGate::onPress(eng::MouseEvent& e) {
    // Keeps the tool's handlers that come after this one from seeing the press, so it does not
    // start a drag.
    e.stopImmediatePropagation();
    auto keep = pin();
    eng::SoundEffectManager::instance().play(_enterSoundId);
    // The panel is held weakly; once it is gone, a press only plays the sound.
    if (auto panel = _panel.lock()) panel->dispatch(_eventType);
}

}  // namespace tc
