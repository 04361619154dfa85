#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace eng {
class Event;
class Stage;
}

namespace tc {

// Named callbacks called on every frame of the stage.
class EnterFrameManager : public eng::Object {
public:
    explicit EnterFrameManager(std::shared_ptr<eng::Stage> stage);
    ~EnterFrameManager() override;
    void registerCallback(const std::string& name, std::function<void()> callback);
    // The name stays in the map with nothing under it.
    void unRegisterCallback(const std::string& name);
    void dispose();

protected:
    virtual void enterFrameHandler(eng::Event& e);

private:
    std::shared_ptr<eng::Stage> _stage;
    std::map<std::string, std::function<void()>> _callbackDic;
};

}  // namespace tc
