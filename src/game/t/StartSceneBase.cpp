/*
 * Lays out the start scene and connects its buttons. initialize runs init once; init places
 * everything, then adds the click listeners and waits for the main flow's ALL_INITIALIZED. That
 * event lights the start button and gives it its breathing and its click sound, so the scene must
 * be listening before the main flow sends it. A start click leaves the scene as a START_GAME
 * event.
 */
#include "game/t/StartSceneBase.h"

#include <string>
#include <vector>

#include "api/UtilsAPI.h"
#include "game/GameEvent.h"
#include "game/SoundControllerButtonProperty.h"
#include "game/t/GameBaseEvent.h"
#include "game/t/GameConfigBase.h"
#include "game/t/GameMainBase.h"
#include "game/t/Utils.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"
#include "property/core/ClickSoundProperty.h"
#include "property/effect/BreatheProperty.h"

namespace tc {

StartSceneBase::StartSceneBase(eng::ContainerPtr clip) : StartSceneUI(std::move(clip)) {}

StartSceneBase::~StartSceneBase() = default;

void StartSceneBase::initialize() {
    if (_initialized) return;
    // Set before init, so that a nested call made from an override returns at once.
    _initialized = true;
    init();
}

void StartSceneBase::init() {
    layoutUI();
    if (startMC) startMC->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &StartSceneBase::onStartClick));
    if (rateMeMC) rateMeMC->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &StartSceneBase::onRateMeClick));
    if (GameMainBase* main = GameConfigBase::gameMain)
        main->addEventListener(GameBaseEvent::ALL_INITIALIZED, eng::on(this, &StartSceneBase::onAllInitialized));
}

void StartSceneBase::layoutUI() {
    const double W = GameInfo::stageOriginalWidth, H = GameInfo::stageOriginalHeight;
    if (renMC) {
        LayoutUtils::adjustHeightTo(*renMC, CHARACTER_HEIGHT * H);
        double width = renMC->width();
        if (width > CHARACTER_MAX_WIDTH * W) {
            double f = W / width;
            renMC->setScaleX(renMC->scaleX() * f);
            renMC->setScaleY(renMC->scaleY() * f);
        }
        // Bottom centre of the stage, worked out in the character's parent, where it moves.
        if (auto parent = renMC->parent()) {
            eng::Point target = parent->globalToLocal(localToGlobal(eng::Point{W / 2, H}));
            // Measured after the scaling and in the same space as the target; the move is the
            // difference, so the character's own origin does not matter. With target.x 400 and a
            // box from 350 to 550, the centre is 450 and x drops by 50.
            eng::Rect box = renMC->getBounds(parent.get());
            renMC->setX(renMC->x() + target.x - (box.x + box.width / 2));
            renMC->setY(renMC->y() + target.y - (box.y + box.height));
        }
    }
    if (titleMC) LayoutUtils::adjustSize(*titleMC);
    if (startMC) {
        LayoutUtils::adjustSize(*startMC);
        startMC->setAlpha(DIMMED_ALPHA);
    }

    // The first entry anchors the column: the rate-me button, or the mute button when there is no
    // rate-me.
    std::vector<eng::DisplayObjectPtr> column;
    if (rateMeMC) {
        PropertyManager::addProperty(rateMeMC, std::make_shared<ButtonProperty>());
        column.push_back(rateMeMC);
    }
    if (muteMC) {
        PropertyManager::addProperty(muteMC, std::make_shared<SoundControllerButtonProperty>());
        column.push_back(muteMC);
    }
    // Settles the anchor before the widgets are compared with its quadrant, and is the only layout
    // the column gets when a widget is missing.
    Utils::layoutButtons(column);
    Utils::layoutMiniGameAndAppStore(column, miniGame, appStore);

    for (const auto& child : std::vector<eng::DisplayObjectPtr>(ui->children()))
        if (child->name().find("_a_") != std::string::npos) LayoutUtils::adjustSize(*child);
}

void StartSceneBase::startGame() {
    GameBaseEvent start(GameBaseEvent::START_GAME);
    dispatchEvent(start);
}

void StartSceneBase::onStartClick(eng::MouseEvent&) {
    // Keeps the scene alive through the dispatch, since a START_GAME listener may let go of it.
    auto keep = pin();
    startGame();
}

void StartSceneBase::onRateMeClick(eng::MouseEvent&) { UtilsAPI::rateMe(); }

void StartSceneBase::onAllInitialized(eng::Event&) {
    if (GameMainBase* main = GameConfigBase::gameMain)
        main->removeEventListener(GameBaseEvent::ALL_INITIALIZED, eng::on(this, &StartSceneBase::onAllInitialized));
    if (_ready) return;
    _ready = true;
    if (!startMC) return;
    startMC->setAlpha(1);
    PropertyManager::addProperty(startMC, std::make_shared<BreatheProperty>(BREATHE_FACTOR));
    PropertyManager::addProperty(startMC, std::make_shared<ClickSoundProperty>());
}

}  // namespace tc
