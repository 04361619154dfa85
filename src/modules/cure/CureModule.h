#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/TimelineClip.h"
#include "engine/events/EventDispatcher.h"
#include "engine/media/Sound.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureItem.h"
#include "modules/cure/ToolItem.h"

namespace tc {

// The engine of one treatment screen: makes spots and tools of the editor's clips by their
// instance names, binds every tool to its spots, re-sends all their events from itself and says
// "moduleAllDirtyCleaned" when every spot is done. Registries only grow.
class CureModule : public eng::EventDispatcher {
public:
    using TipClass = std::function<eng::DisplayObjectPtr()>;

    CureModule();
    ~CureModule() override;

    bool showTip = true;
    bool showCleanedEffect = true;
    // Makes the drag-start hint: by default the shared circle hint at its own opacity.
    TipClass tipClass;
    eng::SoundPtr cureItemCleanedSound;
    eng::SoundPtr toolItemClickSound;

    // Null for a null clip; throws "存在相同命名的护理元素:" and the key for a key registered already.
    std::shared_ptr<CureItem> addCureItemUI(const eng::DisplayObjectPtr& clip, int flags = 0);
    // A timeline clip gives an MCToolItem; a tool under a key already taken replaces it there.
    std::shared_ptr<ToolItem> addToolItemUI(const eng::DisplayObjectPtr& clip, int flags = 0,
                                            const std::vector<std::string>& dependKeys = {});

    std::shared_ptr<CureItem> getCureItemByName(const std::string& key) const;
    std::shared_ptr<ToolItem> getToolItemByName(const std::string& key) const;

    // In registration order.
    std::vector<std::shared_ptr<CureItem>> cureItems() const;
    std::vector<std::shared_ptr<ToolItem>> toolItems() const;

    static TipClass defaultTipClass();

private:
    void buildCureSystem();
    void cureItemEventsHadnler(CureEvent& e);
    void toolEventsHandler(CureEvent& e);

    std::vector<std::pair<std::string, std::shared_ptr<CureItem>>> _cureItemMap;
    std::vector<std::pair<std::string, std::shared_ptr<ToolItem>>> _toolItemMap;
    std::vector<std::pair<std::string, std::vector<std::string>>> _toolDependMap;
};

using CureModulePtr = std::shared_ptr<CureModule>;

}  // namespace tc
