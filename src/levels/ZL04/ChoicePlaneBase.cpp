/*
 * Turns a click on one of the panel's buttons into a number and an event. The number is stored
 * before the event goes out, so listeners can read it, and the pop-up closes afterwards.
 */
#include "levels/ZL04/ChoicePlaneBase.h"

#include "levels/ZL04/ZL013.h"

namespace tc {

ChoicePlaneBase::ChoicePlaneBase(const char* clipClass, const char* chooseEvent, const char* killEvent)
    : GamePlaneBase(clipClass, killEvent), _chooseEvent(chooseEvent) {
    auto buttons = part<eng::Container>("BtnAssest");
    if (!buttons) return;
    for (const auto& button : buttons->children()) {
        _subs.add(button, eng::MouseEvent::CLICK, eng::on(this, &ChoicePlaneBase::onChoiceClick));
        addButton(button);
    }
}

int ChoicePlaneBase::choiceOf(const std::string& buttonName) {
    if (buttonName.empty()) return 0;
    char last = buttonName.back();
    // Just the last character counts: a name ending in 12 gives 2.
    return last >= '0' && last <= '9' ? last - '0' : 0;
}

void ChoicePlaneBase::onChoiceClick(eng::MouseEvent& e) {
    auto* button = dynamic_cast<eng::DisplayObject*>(e.currentTarget());
    if (!button || !settle()) return;
    ZL013::XuanNum = choiceOf(button->name());
    dispatch(_chooseEvent);
    close();
}

}  // namespace tc
