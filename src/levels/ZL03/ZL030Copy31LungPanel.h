#pragma once
#include <memory>

#include "levels/ZL03/ZL030Copy31GibletsPanel.h"
#include "levels/ZL03/ZL03Kit.h"
#include "levels/kit/LevelPopup.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// Level ZL03's lungs: one of three alternatives finds the lump, which opens the giblets pop-up;
// then the medicine clears the dust and the panel closes and says "LungClose". It builds itself at
// its first arrival on the stage and has no way out of the level. A panel of its own, under no
// pop-up id.
class ZL030Copy31LungPanel : public LevelPopup {
public:
    static constexpr const char* CLIP_CLASS = "ZL030_lungPanel_Copy31Assets";
    static constexpr const char* LUNG_CLOSE = "LungClose";
    static constexpr double DIRTY_WIDTH_SHARE = 0.85;

    ZL030Copy31LungPanel();
    ~ZL030Copy31LungPanel() override;

    // Called when the panel's art lacks what the panel asks for.
    std::function<void()> onArtFailed;

    const eng::ContainerPtr& clip() const { return _clip; }
    const eng::ContainerPtr& strip() const { return _toolMc; }
    const CureModulePtr& cureModule() const { return _cureModule; }
    const std::shared_ptr<ZL030Copy31GibletsPanel>& popup() const { return _popup; }
    const std::shared_ptr<zl03::ElseTools>& alternatives() const { return _else; }
    bool elseBool() const { return _elseBool; }

private:
    void onFirstArrival(eng::Event& e);
    void build();
    void onPress(eng::TimelineClip& tool);
    void onFrame(eng::TimelineClip& tool);
    void onRelease(eng::TimelineClip& tool);
    void openPopup();
    void onGibletsGameOver(eng::Event& e);
    void onGibletsClose(eng::Event& e);
    void nextChangeTool();
    void onModuleAllDirtyCleaned(CureEvent& e);
    void onClosed() override;

    eng::ContainerPtr _clip;
    eng::ContainerPtr _dirtyMc;
    eng::ContainerPtr _toolMc;
    eng::DisplayObjectPtr _toolBar;
    eng::TimelineClipPtr _dirty1;
    CureModulePtr _cureModule;
    std::shared_ptr<zl03::ElseTools> _else;
    std::shared_ptr<zl03::PlateReaction> _plate;
    std::shared_ptr<zl03::OneToolStrip> _changer;
    std::shared_ptr<ZL030Copy31GibletsPanel> _popup;
    bool _elseBool = false;
};

}  // namespace tc
