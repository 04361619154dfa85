/*
 * Turns a button clip into a level button that shows progress and reports taps. The level number
 * comes from the clip's name and links the button to its saved flag and its table entry. Frame
 * choice happens in refreshUI, and the press and click handlers read the lock back from the
 * current frame, so the frame is the lock state.
 */
#include "game/t/LevelItem.h"

#include <cctype>
#include <cmath>

#include "data/IO.h"
#include "engine/core/GameError.h"
#include "game/t/GameBaseEvent.h"
#include "game/t/GameConfigBase.h"
#include "game/t/levelslayout/LayoutTypes.h"
#include "layout/LayoutUtils.h"
#include "property/PropertyManager.h"
#include "property/core/ClickSoundProperty.h"

namespace tc {

namespace {
// The number after the last underscore that ends the name ("level_12" is 12); 0 without one.
std::int32_t numberAtEnd(const std::string& name) {
    std::size_t cut = name.rfind('_');
    if (cut == std::string::npos || cut + 1 >= name.size()) return 0;
    std::int64_t n = 0;
    for (std::size_t i = cut + 1; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
        n = n * 10 + (name[i] - '0');
        // Checked after each digit, which keeps both the sum and the final cast in range however
        // long the name is.
        if (n > 1000000) return 0;
    }
    return static_cast<std::int32_t>(n);
}
}  // namespace

LevelItem::LevelItem(eng::TimelineClipPtr ui) : _ui(std::move(ui)) {
    if (!_ui) throw eng::GameError("LevelItem: no button clip");
    PropertyManager::addProperty(_ui, std::make_shared<ClickSoundProperty>());
    if (GameConfigBase::LEVELS_LAYOUT_TYPE != LayoutTypes::CENTER) LayoutUtils::adjustSize(*_ui);
    _levelIndex = numberAtEnd(_ui->name());
    auto badge = _ui->getChildByName(BADGE_NAME);
    // A badge with no area at this moment is ignored for good, even if it gets a size later.
    if (badge && badge->width() > 0 && badge->height() > 0) getFreeMC = badge;
    // This can throw for a level missing from the table. It runs before the listeners are added
    // because the destructor that removes them does not run after a failed constructor.
    refreshUI();
    _ui->addEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(this, &LevelItem::onPress));
    _ui->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &LevelItem::onClick));
}

LevelItem::~LevelItem() {
    _ui->removeEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(this, &LevelItem::onPress));
    _ui->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &LevelItem::onClick));
}

bool LevelItem::levelCompleted(std::int32_t n) {
    // The key must match GameMainBase::completedKey, which writes the flag: level 3 gives
    // "level3_completed" in both.
    eng::Value v = IO::readData("level" + std::to_string(n) + "_completed");
    return v.isBool() && v.asBool();
}

bool LevelItem::completed() const { return levelCompleted(_levelIndex); }

bool LevelItem::lockedByVideoAd() const { return getFreeMC && getFreeMC->visible(); }

// A one-frame clip has no locked look and so is never locked.
bool LevelItem::locked() const { return _ui->totalFrames() > 1 && _ui->currentFrame() == LOCKED_FRAME; }

void LevelItem::refreshUI() {
    int frames = _ui->totalFrames();
    if (frames == 1) return;
    _ui->gotoAndStop(OPEN_FRAME);
    if (completed()) {
        // A two-frame clip has no completed frame and shows a completed level as open, since its
        // frame 2 means locked.
        _ui->gotoAndStop(frames > 2 ? COMPLETED_FRAME : OPEN_FRAME);
        return;
    }
    const auto& table = GameConfigBase::LEVELS;
    if (!table || _levelIndex < 1 || static_cast<std::size_t>(_levelIndex) > table->size())
        throw eng::GameError("请配置第" + std::to_string(_levelIndex) + "关的数据(GameConfig.LEVELS)！");
    const LevelEntry& entry = (*table)[_levelIndex - 1];
    // Level 4 with enabled set to false opens once level 3 is completed; level 1 has none before
    // it and opens regardless. A missing or true value keeps the open frame set above.
    if (entry.enabled && !*entry.enabled) {
        bool open = _levelIndex <= 1 || levelCompleted(_levelIndex - 1);
        _ui->gotoAndStop(open ? OPEN_FRAME : LOCKED_FRAME);
    }
}

void LevelItem::onPress(eng::MouseEvent& e) {
    if (locked()) return;
    mouseDownPoint = eng::Point{e.stageX, e.stageY};
}

void LevelItem::onClick(eng::MouseEvent& e) {
    if (locked() || !mouseDownPoint) return;
    double dx = e.stageX - mouseDownPoint->x, dy = e.stageY - mouseDownPoint->y;
    // Movement of 12 by 16 gives exactly 20 and counts as a drag; 12 by 15 gives about 19.2 and is
    // a tap.
    if (std::sqrt(dx * dx + dy * dy) >= TAP_DISTANCE) return;
    auto keep = pin();
    GameBaseEvent selected(GameBaseEvent::LEVEL_SELECTED);
    dispatchEvent(selected);
}

}  // namespace tc
