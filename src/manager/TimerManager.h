#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace eng {
class Timer;
class TimerEvent;
}

namespace tc {

// Named callbacks called on every tick of a 1000 ms repeating timer.
class TimerManager : public eng::Object {
public:
    TimerManager();
    ~TimerManager() override;
    void registerCallback(const std::string& name, std::function<void()> callback);
    // The name stays in the map with nothing under it.
    void unRegisterCallback(const std::string& name);
    void dispose();

protected:
    virtual void timerHandler(eng::TimerEvent& e);

private:
    std::shared_ptr<eng::Timer> _timer;
    std::map<std::string, std::function<void()>> _callbackDic;
};

}  // namespace tc
