#pragma once
#include <memory>

#include "engine/core/Value.h"
#include "engine/display/Sprite.h"

namespace eng {
class Stage;
}

namespace tc {

// A base for cut-scene screens: it follows the interstitial advert's state on the stage during
// its first stay there.
class CutscenesBase : public eng::Sprite {
public:
    CutscenesBase();
    ~CutscenesBase() override;

    const eng::Value& data() const { return _data; }
    void setData(eng::Value d) { _data = std::move(d); }
    virtual eng::DisplayObjectPtr ui() const { return nullptr; }
    bool showingAd() const { return isShowingAd; }

protected:
    bool isShowingAd = false;
    eng::Value _data;

private:
    void onFirstArrival(eng::Event& e);
    void onFirstRemoval(eng::Event& e);
    void onAdShow(eng::Event& e);
    void onAdClose(eng::Event& e);
    std::weak_ptr<eng::Object> _stage;
    eng::Stage* _stageRaw = nullptr;
};

}  // namespace tc
