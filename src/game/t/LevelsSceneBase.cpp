/*
 * Builds the level select from the clips collected by its base class and keeps it in step with
 * saved progress. Each button gets an item whose selection event is caught here, noted as the
 * current item and sent on as the scene's own event. Arrangement is left to a layout object chosen
 * once, at construction, from the configured type. After init, refreshUI must run to place the
 * finger hint and point the layout at the first level not completed.
 */
#include "game/t/LevelsSceneBase.h"

#include <string>

#include "UIAssets.h"
#include "api/AdAPI.h"
#include "engine/core/GameError.h"
#include "game/SoundControllerButtonProperty.h"
#include "game/t/GameBaseEvent.h"
#include "game/t/GameConfigBase.h"
#include "game/t/Utils.h"
#include "game/t/levelslayout/CardLayout.h"
#include "game/t/levelslayout/CardLayout4001.h"
#include "game/t/levelslayout/CardLayout4002.h"
#include "game/t/levelslayout/CenterLayout.h"
#include "game/t/levelslayout/FixScreenLayout.h"
#include "game/t/levelslayout/LayoutTypes.h"
#include "game/t/levelslayout/MultipleScenesLayout.h"
#include "game/t/levelslayout/SkyscraperLayout.h"
#include "layout/LayoutUtils.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"

namespace tc {

namespace {
ILayoutPtr makeLayout(std::int32_t type) {
    switch (type) {
        case LayoutTypes::FIX_SCREEN: return std::make_shared<FixScreenLayout>();
        case LayoutTypes::CENTER: return std::make_shared<CenterLayout>();
        case LayoutTypes::MULTIPLE_SCENE: return std::make_shared<MultipleScenesLayout>();
        case LayoutTypes::CARD: return std::make_shared<CardLayout>();
        case LayoutTypes::CARD4001: return std::make_shared<CardLayout4001>();
        case LayoutTypes::CARD4002: return std::make_shared<CardLayout4002>();
        case LayoutTypes::SKYSCRAPER: return std::make_shared<SkyscraperLayout>();
        default: throw eng::GameError(LevelsSceneBase::UNKNOWN_LAYOUT + std::to_string(type));
    }
}
}  // namespace

LevelsSceneBase::LevelsSceneBase(eng::ContainerPtr clip)
    : LevelsSceneUI(std::move(clip)), layouter(makeLayout(GameConfigBase::LEVELS_LAYOUT_TYPE)) {}

LevelsSceneBase::~LevelsSceneBase() {
    // Items are shared and may outlive the scene, so they must not keep a listener that points to
    // it.
    for (const auto& item : _levels)
        item->removeEventListener(GameBaseEvent::LEVEL_SELECTED, eng::on(this, &LevelsSceneBase::onLevelSelected));
}

void LevelsSceneBase::initialize() {
    if (_initialized) return;
    // init is virtual, so it is run from here and not from the constructor, where an override
    // would not be reached.
    _initialized = true;
    init();
}

void LevelsSceneBase::init() {
    for (const auto& button : levelsUI) {
        // The base class has already refused gaps in the numbering, so each button here is a real
        // clip and the items follow level order.
        auto item = std::make_shared<LevelItem>(button);
        item->addEventListener(GameBaseEvent::LEVEL_SELECTED, eng::on(this, &LevelsSceneBase::onLevelSelected));
        _levels.push_back(item);
    }
    for (const auto& page : pagesUI) _pages.push_back(std::make_shared<PageItem>(page));
    if (GameConfigBase::SHOW_LEVEL_TIP) {
        levelTip = UIAssets::fingerTapTip();
        if (levelTip) {
            // The hint lies over the button it points at, so it must not take the tap meant for
            // that button.
            levelTip->setInputEnabled(false);
            levelTip->setScaleX(TIP_SCALE);
            levelTip->setScaleY(TIP_SCALE);
            LayoutUtils::adjustSize(*levelTip);
        }
    }
    // Runs once the items and pages exist, because the layout receives both lists.
    layoutUI();
    if (homeMC) homeMC->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &LevelsSceneBase::onHomeClick));
}

void LevelsSceneBase::layoutUI() {
    std::vector<eng::DisplayObjectPtr> column;
    if (homeMC) {
        PropertyManager::addProperty(homeMC, std::make_shared<ButtonProperty>());
        column.push_back(homeMC);
    }
    if (muteMC) {
        // This property accepts only a two-frame timeline clip and throws from its init for
        // anything else.
        PropertyManager::addProperty(muteMC, std::make_shared<SoundControllerButtonProperty>());
        column.push_back(muteMC);
    }
    Utils::layoutButtons(column);
    Utils::layoutMiniGameAndAppStore(column, miniGame, appStore);
    layouter->layout(_pages, _levels);
    // Loops over a copy of the child list, so a change to the children during the loop cannot
    // invalidate it.
    for (const auto& child : std::vector<eng::DisplayObjectPtr>(ui->children()))
        if (child->name().find("_a_") != std::string::npos) LayoutUtils::adjustSize(*child);
}

LevelItemPtr LevelsSceneBase::getFirstUncompletedLevel() const {
    // Reads the saved flags, not the frames, so a locked level can be returned as well as an open
    // one.
    for (const auto& item : _levels)
        if (!item->completed()) return item;
    return nullptr;
}

void LevelsSceneBase::refreshUI() {
    for (const auto& item : _levels) item->refreshUI();
    LevelItemPtr first = getFirstUncompletedLevel();
    // With every level completed, neither the hint nor the layout is touched.
    if (!first) return;
    if (levelTip) {
        if (auto parent = first->ui()->parent()) {
            // Measured in the parent's coordinates because the hint becomes a child of that same
            // parent, which may be a page. A box at x 100 with width 60 puts the hint at x 130.
            eng::Rect box = first->ui()->getBounds(parent.get());
            levelTip->setX(box.x + box.width / 2);
            levelTip->setY(box.y + box.height / 2);
            parent->addChild(levelTip);
        }
    }
    layouter->refreshUI(first);
}

void LevelsSceneBase::setCurrentLevelIndex(std::int32_t index) {
    for (const auto& item : _levels) {
        if (item->levelIndex() == index) {
            _currentLevelItem = item;
            return;
        }
    }
}

void LevelsSceneBase::onLevelSelected(GameBaseEvent& e) {
    auto keep = pin();
    // The current item must be set before the event is sent on, since the main flow reads the
    // level number from it in its handler.
    for (const auto& item : _levels)
        if (item.get() == e.target()) _currentLevelItem = item;
    // The hint leaves the screen with the first choice; refreshUI puts it back over the level that
    // is then first.
    if (levelTip && levelTip->stage())
        levelTip->removeFromParent();
    // A new event is made so that its target is the scene and not the item; the flags are carried
    // over.
    GameBaseEvent selected(GameBaseEvent::LEVEL_SELECTED, e.bubbles(), e.cancelable());
    dispatchEvent(selected);
}

void LevelsSceneBase::onHomeClick(eng::MouseEvent&) {
    auto keep = pin();
    // The advert is requested before the event, whose listener takes this scene off the stack.
    AdAPI::showSceneChangeAd();
    GameBaseEvent back(GameBaseEvent::GO_BACK);
    dispatchEvent(back);
}

}  // namespace tc
