#pragma once
#include <optional>
#include <string>

#include "game/LoaderModule.h"
#include "game/SmartGameEntrance.h"

namespace tc {

// The loader module of one mini-game: it records the result and hands it to the level's
// callback when the mini-game is disposed.
class SmartGameModule : public LoaderModule {
public:
    static constexpr const char* TRACK_KEY = "ulevelcomp_time";

    SmartGameModule(std::string gameID, std::string moduleFileName);

    const std::string& gameID() const { return _gameID; }
    bool result() const { return _result; }
    void dispose() override;

    // The label of the current request, for the analytics record.
    std::optional<std::string> actionID;
    SmartGameCallback resultCallBack;

protected:
    void setContent(const GameModuleBasePtr& document) override;
    void loadFailed() override;

private:
    void onResult(eng::Event& e);
    std::string _gameID;
    bool _result = false;
};

using SmartGameModulePtr = std::shared_ptr<SmartGameModule>;

}  // namespace tc
