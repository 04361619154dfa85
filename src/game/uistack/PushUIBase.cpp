/*
 * Makes the given screen the entry's child; null leaves it empty.
 */
#include "game/uistack/PushUIBase.h"

namespace tc {

PushUIBase::PushUIBase(eng::DisplayObjectPtr screen) : _ui(std::move(screen)) {
    if (_ui) addChild(_ui);
}

}  // namespace tc
