/*
 * Carries a tool from drag start to release: the drag handlers switch a per-frame hit test on and
 * off, and the hit test picks the spot under the tool. A change of spot sends released and caught
 * events to the spots, whose progress and cleaned events come back and become the tool's own. The
 * status also governs dragging, because becoming unavailable detaches the drag behaviour and any
 * other change attaches it. A tool that depends on others stays unavailable until their targets
 * are all cleaned.
 */
#include "modules/cure/ToolItem.h"

#include <algorithm>

#include "UIAssets.h"
#include "engine/anim/TweenManager.h"
#include "engine/display/Stage.h"
#include "engine/media/Sound.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "manager/TipManager.h"
#include "modules/cure/CureItem.h"
#include "modules/cure/CureModule.h"
#include "property/PropertyEvent.h"
#include "property/PropertyManager.h"
#include "property/core/DragableProperty.h"

namespace tc {

namespace {
constexpr double TIP_SIZE_PIXELS = 80;
constexpr int TIP_DELAY_MS = 300;
constexpr double ZOOM_OUT_SECONDS = 0.5;
constexpr double FADE_IN_SECONDS = 0.3;
}  // namespace

std::shared_ptr<ToolItem> ToolItem::create(eng::ContainerPtr ui, int propertyValue) {
    // init() runs only once a shared pointer owns the tool: it is virtual, so a constructor call
    // would miss a subclass's version, and self() needs that owner.
    return made(std::shared_ptr<ToolItem>(new ToolItem(std::move(ui), propertyValue)));
}

ToolItem::ToolItem(eng::ContainerPtr ui, int propertyValue) : _ui(std::move(ui)), _propertyValue(propertyValue) {}

ToolItem::~ToolItem() = default;

std::shared_ptr<ToolItem> ToolItem::self() { return std::static_pointer_cast<ToolItem>(shared_from_this()); }

CureModule* ToolItem::cureModule() const { return _cureModule.get(); }

void ToolItem::setModule(CureModule* module) { _cureModule = module; }

// Falls back to the current registry when the remembered one is gone or init() has not stored it
// yet.
std::shared_ptr<PropertyRegistry> ToolItem::registry() const {
    auto r = _registry.lock();
    return r ? r : PropertyManager::current();
}

void ToolItem::init() {
    // Later calls come from event handlers whose current scope may differ; the registry stays the
    // one of the module that made the tool.
    _registry = PropertyManager::current();
    _dragableProperty = std::make_shared<DragableProperty>(false, true);
    _dragableProperty->addEventListener(PropertyEvent::DRAG_START, eng::on(this, &ToolItem::toolDragStartHandler));
    _dragableProperty->addEventListener(PropertyEvent::DRAG_RELEASE, eng::on(this, &ToolItem::toolDragReleaseHandler));
    attachDrag();
    // Optional child that narrows the hit area; hits() tests the tool's origin when it is null.
    _hitMC = _ui->getChildByName("hit_mc");
}

void ToolItem::attachDrag() {
    auto reg = registry();
    // Attaching again only re-reads the target; a second registry entry would never end.
    if (!reg->holds(_dragableProperty.get())) reg->addProperty(_ui, _dragableProperty);
}

void ToolItem::detachDrag() { registry()->removeProperty(std::static_pointer_cast<PropertyBase>(_dragableProperty)); }

bool ToolItem::dragging() const { return _dragableProperty && _dragableProperty->isDragging(); }

void ToolItem::endDrag(bool goBack) {
    if (_dragableProperty) _dragableProperty->stopDragging(goBack);
}

void ToolItem::setStatus(const std::string& status) {
    if (status == _status) return;
    // The drag ends before the new status is stored, since a release event during the stop sets
    // the status to normal and would otherwise overwrite "unavailable".
    if (status == ToolItemStatus::UNAVAILABLE && dragging()) endDrag(true);
    _status = status;
    if (status == ToolItemStatus::UNAVAILABLE) detachDrag();
    else attachDrag();
    CureEvent e(CureEvent::TOOL_STATUS_CHANGE, nullptr, self());
    dispatchEvent(e);
}

// A tool that is being dragged or is cleaning ignores both values, so a false passed during a drag
// is not remembered for later.
void ToolItem::setAvailable(bool value) {
    if (value && _status == ToolItemStatus::UNAVAILABLE) setStatus(ToolItemStatus::NORMAL);
    else if (!value && _status == ToolItemStatus::NORMAL) setStatus(ToolItemStatus::UNAVAILABLE);
}

void ToolItem::setTargetCureItems(std::vector<std::shared_ptr<CureItem>> items) {
    _targetCureItems = std::move(items);
    checkDependToolItems();
}

void ToolItem::setDependToolItems(std::vector<std::shared_ptr<ToolItem>> items) {
    if (items.empty()) return;
    _dependToolItems = std::move(items);
    checkDependToolItems();
}

// Stops at the first unfinished tool and waits for it. With A finished and B and C not, it stops
// at B; B's event runs the check again, which then stops at C. The result replaces whatever status
// the tool had.
void ToolItem::checkDependToolItems() {
    std::string result = ToolItemStatus::NORMAL;
    auto deps = _dependToolItems;
    for (const auto& dep : deps) {
        dep->addEventListener(CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ToolItem::dependToolItemAllDirtyCleanedHandler));
        if (!dep->allTargetCureItemCleaned()) {
            result = ToolItemStatus::UNAVAILABLE;
            break;
        }
    }
    setStatus(result);
}

void ToolItem::dependToolItemAllDirtyCleanedHandler(CureEvent& e) {
    if (e.toolItem())
        e.toolItem()->removeEventListener(CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ToolItem::dependToolItemAllDirtyCleanedHandler));
    checkDependToolItems();
}

// Drag start and the hit test both build the name here, so a tip shown for a spot can be removed
// once the tool reaches that spot.
std::string ToolItem::tipNameFor(const CureItem& spot) const { return _ui->name() + ":" + spot.ui()->name(); }

void ToolItem::toolDragStartHandler(eng::Event&) {
    auto keep = self();
    if (auto parent = _ui->parent()) {
        // Puts the tool above its siblings while it is dragged; the former top child takes its old
        // depth.
        auto top = parent->getChildAt(parent->numChildren() - 1);
        if (top && top != _ui) parent->swapChildren(_ui, top);
    }
    setStatus(ToolItemStatus::DRAGGING);

    // Looping over a copy keeps the iteration valid if a listener sets new targets.
    auto targets = _targetCureItems;
    for (const auto& spot : targets) {
        if (!spot->available()) continue;
        CureEvent aimed(CureEvent::DIRTY_AIMED, spot, keep);
        spot->dispatchEvent(aimed);
    }

    CureModule* module = cureModule();
    if (module && module->showTip) {
        for (const auto& spot : _targetCureItems) {
            // The hint goes to the first available spot that has never been cleaned, and to that
            // one alone.
            if (!spot->available() || spot->cleanedTimes() != 0) continue;
            eng::DisplayObjectPtr tip = module->tipClass ? module->tipClass() : nullptr;
            if (tip) {
                double size = UIAssets::hintWidthFromPixels(TIP_SIZE_PIXELS, GameInfo::designWidth());
                tip->setWidth(size);
                tip->setHeight(size);
                _currentTipName = tipNameFor(*spot);
                TipManager::showTip(_currentTipName, spot->ui(), tip, 0, false, TIP_DELAY_MS);
            }
            break;
        }
    }
    // Read again because the handlers and the hint factory called above may have ended the module.
    module = cureModule();
    if (module && module->toolItemClickSound) module->toolItemClickSound->play(0);

    _checking = true;
    _ui->addEventListener(eng::Event::ENTER_FRAME, eng::on(this, &ToolItem::checkDirties));
}

void ToolItem::toolDragReleaseHandler(eng::Event&) {
    auto keep = self();
    // The flag also stops a frame check that still arrives after the listener is removed.
    _checking = false;
    _ui->removeEventListener(eng::Event::ENTER_FRAME, eng::on(this, &ToolItem::checkDirties));
    setStatus(ToolItemStatus::NORMAL);
    CureModule* module = cureModule();
    if (module && module->showTip) TipManager::removeTip(_currentTipName);
}

bool ToolItem::hits(const CureItem& spot) const {
    const auto& clip = spot.ui();
    if (_hitMC) return _hitMC->hitTestObject(*clip);
    eng::Point origin = _ui->localToGlobal({0, 0});
    return clip->hitTestPoint(origin.x, origin.y);
}

void ToolItem::checkDirties(eng::Event&) {
    if (!_checking || _targetCureItems.empty()) return;
    auto keep = self();
    std::shared_ptr<CureItem> candidate;
    // When the tool overlaps several spots, the earliest in the target list wins.
    for (const auto& spot : _targetCureItems) {
        if (spot->available() && spot->status() != CureItemStatus::CLEANED && hits(*spot)) {
            candidate = spot;
            break;
        }
    }
    setCurrentCureItem(candidate);
    // Tested after the spot changes, because catching can end the drag; a tool back at normal must
    // not be set to cleaning.
    if (_status == ToolItemStatus::UNAVAILABLE || _status == ToolItemStatus::NORMAL) return;
    if (candidate) {
        setStatus(ToolItemStatus::CLEANING);
        CureModule* module = cureModule();
        if (module && module->showTip) TipManager::removeTip(tipNameFor(*candidate));
    } else {
        setStatus(ToolItemStatus::DRAGGING);
    }
}

void ToolItem::setCurrentCureItem(const std::shared_ptr<CureItem>& item) {
    // Staying on the same spot sends nothing, so caught and released go out once per change and
    // not once per frame.
    if (item == _currentCureItem) return;
    auto keep = self();
    if (auto old = _currentCureItem) {
        old->removeEventListener(CureEvent::DIRTY_CLEANING_PROGRESS, eng::on(this, &ToolItem::currentCureItemCleaningHandler));
        CureEvent released(CureEvent::DIRTY_RELEASED, old, keep);
        old->dispatchEvent(released);
    }
    _currentCureItem = item;
    if (item) {
        CureEvent caught(CureEvent::DIRTY_CATCHED, item, keep);
        item->dispatchEvent(caught);
        item->addEventListener(CureEvent::DIRTY_CLEANING_PROGRESS, eng::on(this, &ToolItem::currentCureItemCleaningHandler));
        item->addEventListener(CureEvent::DIRTY_CLEANED, eng::on(this, &ToolItem::currentTargetCureItemCleanedHandler));

        // The first matching flag of these three wins, while hiding is tested separately and can
        // combine with any of them.
        if (_propertyValue & ToolItemProperty::DISAPEAR_WHEN_CATCHED) {
            endDrag(false);
            detachDrag();
            _ui->removeFromParent();
        } else if (_propertyValue & ToolItemProperty::ZOOM_OUT_WHEN_CATCHED) {
            endDrag(false);
            detachDrag();
            eng::Point to = item->ui()->localToGlobal({0, 0});
            // The tween sets x and y in the parent's coordinates, so the spot's global origin is
            // converted first.
            if (auto parent = _ui->parent()) to = parent->globalToLocal(to);
            eng::TweenOptions o;
            o.onComplete = eng::guarded(this, [this] { toolDisapearHandler(); });
            eng::TweenManager::instance().to(_ui, ZOOM_OUT_SECONDS, {{"x", to.x}, {"y", to.y}, {"width", 0}, {"height", 0}, {"alpha", 0}}, o);
        } else if (_propertyValue & ToolItemProperty::GO_BACK_WHEN_CATCHED) {
            endDrag(true);
        }
        if (_propertyValue & ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED) {
            _ui->setVisible(false);
            endDrag(true);
        }
    }
    CureEvent changed(CureEvent::TOOL_CURRENT_DIRTY_CHANGE, _currentCureItem, keep);
    dispatchEvent(changed);
}

void ToolItem::toolDisapearHandler() {
    _ui->removeFromParent();
}

void ToolItem::currentCureItemCleaningHandler(CureEvent& e) {
    if (_targetCureItems.empty()) return;
    const auto& reporting = e.cureItem();
    double sum = 0;
    for (const auto& spot : _targetCureItems) {
        // A resetting spot cleaned earlier counts as full although its clip is dirty again, unless
        // it is the one reporting. With one such spot and the reporting one at 0.5, the progress
        // is (1 + 0.5) / 2 = 0.75.
        bool doneBefore = (spot->propertyValue() & CureItemProperty::RESET_WHEN_CLEANED) && spot->cleanedTimes() > 0 && spot != reporting;
        sum += doneBefore ? 1.0 : spot->cleanedProgress();
    }
    CureEvent progress(CureEvent::TOOL_CLEANING_PROGRESS, reporting, self(), sum / double(_targetCureItems.size()));
    dispatchEvent(progress);
}

void ToolItem::currentTargetCureItemCleanedHandler(CureEvent& e) {
    auto keep = self();
    auto spot = e.cureItem();
    // Letting go first sends the spot its release and drops the progress listener before the
    // status changes.
    setCurrentCureItem(nullptr);
    if (_status == ToolItemStatus::CLEANING) setStatus(ToolItemStatus::DRAGGING);
    if (_propertyValue & ToolItemProperty::GO_BACK_WHEN_CLEANED) {
        if (dragging()) endDrag(true);
    } else if (_propertyValue & ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED) {
        _ui->setVisible(true);
        _ui->setAlpha(0);
        eng::TweenManager::instance().to(_ui, FADE_IN_SECONDS, {{"alpha", 1}});
    }
    // Counts cleanings rather than present state, so a spot that became dirty again still passes.
    // The spot's own handlers run before this one.
    bool all = std::all_of(_targetCureItems.begin(), _targetCureItems.end(), [](const auto& t) { return t->cleanedTimes() > 0; });
    if (!all) return;
    // Set before the event goes out, because dependent tools read it while handling that event.
    _allTargetCureItemCleaned = true;
    if (_propertyValue & ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED) setStatus(ToolItemStatus::UNAVAILABLE);
    CureEvent done(CureEvent::TOOL_ALL_DIRTY_CLEANED, spot, keep);
    dispatchEvent(done);
}

}  // namespace tc
