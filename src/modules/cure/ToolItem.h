#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/display/Container.h"
#include "engine/events/EventDispatcher.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/ToolItemProperty.h"
#include "modules/cure/ToolItemStatus.h"

namespace tc {

class CureItem;
class CureModule;
class DragableProperty;
class PropertyRegistry;

// A tool the player drags onto its target spots. While dragged it checks every frame which
// target it is over, catches the first, and tells the spots they are caught or released; it keeps
// a status, reports its progress over all its targets and says when all of them have been cleaned.
class ToolItem : public eng::EventDispatcher {
public:
    // Only the treatment module makes tools.
    static std::shared_ptr<ToolItem> create(eng::ContainerPtr ui, int propertyValue = 0);
    ~ToolItem() override;

    const eng::ContainerPtr& ui() const { return _ui; }
    int propertyValue() const { return _propertyValue; }
    const std::string& status() const { return _status; }
    const std::shared_ptr<CureItem>& currentCureItem() const { return _currentCureItem; }

    const std::vector<std::shared_ptr<CureItem>>& targetCureItems() const { return _targetCureItems; }
    void setTargetCureItems(std::vector<std::shared_ptr<CureItem>> items);
    const std::vector<std::shared_ptr<ToolItem>>& dependToolItems() const { return _dependToolItems; }
    // An empty list is ignored.
    void setDependToolItems(std::vector<std::shared_ptr<ToolItem>> items);

    // true turns "unavailable" into "normal", false "normal" into "unavailable"; else nothing.
    void setAvailable(bool value);
    bool allTargetCureItemCleaned() const { return _allTargetCureItemCleaned; }

    CureModule* cureModule() const;
    const std::shared_ptr<DragableProperty>& dragableProperty() const { return _dragableProperty; }
    const eng::DisplayObjectPtr& hitMC() const { return _hitMC; }
    const std::string& currentTipName() const { return _currentTipName; }

protected:
    ToolItem(eng::ContainerPtr ui, int propertyValue);
    template <class T>
    static std::shared_ptr<T> made(std::shared_ptr<T> tool) {
        static_cast<ToolItem&>(*tool).init();
        return tool;
    }
    virtual void setStatus(const std::string& status);
    virtual void init();

private:
    friend class CureModule;
    void checkDependToolItems();
    void dependToolItemAllDirtyCleanedHandler(CureEvent& e);
    void toolDragStartHandler(eng::Event& e);
    void toolDragReleaseHandler(eng::Event& e);
    void checkDirties(eng::Event& e);
    bool hits(const CureItem& spot) const;
    void setCurrentCureItem(const std::shared_ptr<CureItem>& item);
    void currentCureItemCleaningHandler(CureEvent& e);
    void currentTargetCureItemCleanedHandler(CureEvent& e);
    void toolDisapearHandler();
    void attachDrag();
    void detachDrag();
    void endDrag(bool goBack);
    bool dragging() const;
    std::shared_ptr<ToolItem> self();
    std::string tipNameFor(const CureItem& spot) const;
    void setModule(CureModule* module);
    std::shared_ptr<PropertyRegistry> registry() const;

    eng::ContainerPtr _ui;
    int _propertyValue;
    std::string _status = ToolItemStatus::NORMAL;
    std::shared_ptr<CureItem> _currentCureItem;
    std::vector<std::shared_ptr<CureItem>> _targetCureItems;
    std::vector<std::shared_ptr<ToolItem>> _dependToolItems;
    bool _allTargetCureItemCleaned = false;
    eng::DisplayObjectPtr _hitMC;
    std::shared_ptr<DragableProperty> _dragableProperty;
    std::string _currentTipName;
    bool _checking = false;

    eng::WeakRef<CureModule> _cureModule;
    std::weak_ptr<PropertyRegistry> _registry;
};

using ToolItemPtr = std::shared_ptr<ToolItem>;

}  // namespace tc
