#pragma once
#include "levels/ZL04/GamePlaneBase.h"

namespace tc {

// A choice pop-up of the eye level: every child of "BtnAssest" is a choice button; a click writes
// the number its name ends in (0 for a letter) into ZL013::XuanNum, says the result and closes.
class ChoicePlaneBase : public GamePlaneBase {
public:
    // The number a button's name ends in; 0 when it ends in no digit.
    static int choiceOf(const std::string& buttonName);

protected:
    ChoicePlaneBase(const char* clipClass, const char* chooseEvent, const char* killEvent);

private:
    void onChoiceClick(eng::MouseEvent& e);

    const char* _chooseEvent;
};

}  // namespace tc
