/*
 * A level with nothing to play: its two buttons send the level-complete and level-quit events, and
 * its title shows the number of the level it stands for. The buttons are wired when the symbol is
 * built, while the title waits for the stage, because the number is read from the parent module.
 */
#include "levels/placeholder/PlaceholderLevel.h"

#include "engine/assets/ClassRegistry.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "game/GameEvent.h"
#include "game/LevelModule.h"
#include "layout/GameInfo.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"

namespace tc {

PlaceholderLevel::PlaceholderLevel() : LevelBase(MODULE) {
    // Listens once, so being added to the stage again does not repeat the set-up.
    addOnceListener(eng::Event::ADDED_TO_STAGE, eng::on(this, &PlaceholderLevel::onArrival));
}

void PlaceholderLevel::registerClasses() { eng::ClassRegistry::forModule(MODULE).registerClass<PlaceholderLevel>(DOCUMENT); }

void PlaceholderLevel::symbolBuilt() {
    // Either button may be absent from the picture; its wiring is then passed over.
    if (auto done = getChildByName("doneBtn")) {
        PropertyManager::addProperty(done, std::make_shared<ButtonProperty>());
        done->addEventListener(eng::MouseEvent::CLICK, eng::on(this, "done", [this](eng::Event&) {
                                   GameEvent complete(GameEvent::LEVEL_COMPLETE);
                                   dispatchEvent(complete);
                               }));
    }
    if (auto home = getChildByName("homeBtn")) {
        PropertyManager::addProperty(home, std::make_shared<ButtonProperty>());
        home->addEventListener(eng::MouseEvent::CLICK, eng::on(this, "home", [this](eng::Event&) {
                                   GameEvent quit(GameEvent::LEVEL_QUIT);
                                   dispatchEvent(quit);
                               }));
    }
}

void PlaceholderLevel::onArrival(eng::Event&) {
    if (eng::Stage* s = stage()) GameInfo::init(std::static_pointer_cast<eng::Stage>(s->pin()), eng::Stage::DESIGN_WIDTH, eng::Stage::DESIGN_HEIGHT, false);
    // One pack stands in for every missing level, so the number comes from the module that holds it.
    auto level = std::dynamic_pointer_cast<LevelModule>(parent());
    auto title = std::dynamic_pointer_cast<eng::TextField>(getChildByName("levelTitle"));
    if (level && title) {
        std::string id = level->levelID();
        // Drops the first five characters, so "level12" gives "12"; an id of five characters or
        // fewer is shown whole.
        std::string number = id.size() > 5 ? id.substr(5) : id;
        title->setText("Level " + number);
    }
}

}  // namespace tc
