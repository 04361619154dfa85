#pragma once

namespace tc {

// What a level's countdown panel offers the level that finds one in its timerPanel slot. Nothing
// in the game fills the slot, so every use of it allows for an empty slot.
class LevelCountdown {
public:
    static constexpr const char* LEVEL_TIMER_OVER = "levelTimerOver";

    virtual ~LevelCountdown() = default;
    virtual void pause() = 0;
    virtual void start() = 0;
};

}  // namespace tc
