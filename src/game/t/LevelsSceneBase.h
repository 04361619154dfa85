#pragma once
#include <cstdint>
#include <vector>

#include "engine/display/MouseEvent.h"
#include "game/t/LevelItem.h"
#include "game/t/LevelsSceneUI.h"
#include "game/t/PageItem.h"
#include "game/t/levelslayout/ILayout.h"

namespace tc {

class GameBaseEvent;

// The level select's behaviour: one item per level button and page, the configured layout,
// the finger hint over the first level not completed, the corner column and the home button.
// Made with makeScene.
class LevelsSceneBase : public LevelsSceneUI {
public:
    static constexpr const char* UNKNOWN_LAYOUT = "该布局类型不支持:";
    static constexpr double TIP_SCALE = 0.6;

    // Throws "该布局类型不支持:" and the type for a layout type it does not know.
    explicit LevelsSceneBase(eng::ContainerPtr clip);
    ~LevelsSceneBase() override;

    // Runs init once; makeScene calls it.
    void initialize();

    // Frames, hint and layout from the saved progress.
    void refreshUI();

    const std::vector<LevelItemPtr>& levels() const { return _levels; }
    const std::vector<PageItemPtr>& pages() const { return _pages; }
    const LevelItemPtr& currentLevelItem() const { return _currentLevelItem; }
    std::int32_t currentLevelIndex() const { return _currentLevelItem ? _currentLevelItem->levelIndex() : 0; }
    // The first item of that number becomes current; without one the current item stays.
    void setCurrentLevelIndex(std::int32_t index);
    PageItemPtr currentPage() const { return layouter->currentPage(); }
    const ILayoutPtr& layout() const { return layouter; }
    // The finger hint, or null when the configuration turns it off.
    const std::shared_ptr<eng::Sprite>& levelTipForTests() const { return levelTip; }

protected:
    virtual void init();
    virtual void layoutUI();
    LevelItemPtr getFirstUncompletedLevel() const;

private:
    void onLevelSelected(GameBaseEvent& e);
    void onHomeClick(eng::MouseEvent& e);

    ILayoutPtr layouter;
    std::shared_ptr<eng::Sprite> levelTip;
    std::vector<LevelItemPtr> _levels;
    std::vector<PageItemPtr> _pages;
    LevelItemPtr _currentLevelItem;
    bool _initialized = false;
};

using LevelsSceneBasePtr = std::shared_ptr<LevelsSceneBase>;

}  // namespace tc
