#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "levels/kit/RecordToolOverSpec.h"

namespace tc {

// What the record lists of the levels share: the record panel with the finished tools ticked,
// and the bounce of a level's record icon when a tool is recorded.
class RecordToolOver {
public:
    static constexpr const char* PANEL_KEY = "recordPanel";
    static constexpr double PANEL_SCALE = 0.7;
    static constexpr const char* MARK_PREFIX = "record_";

    // Opens a new panel of the row's level as the popup "recordPanel", replacing an open one;
    // the child "record_" and N of every listed "toolN" shows frame 2.
    static void openPanel(const RecordToolOverSpec& spec, const std::vector<std::string>& toolOverArr);
    // Appends a name not listed yet and bounces the icon; a listed name changes nothing.
    static void pushName(std::vector<std::string>& toolOverArr, const std::string& name, const eng::DisplayObjectPtr& recordIcon);
    // Takes a listed name out; a name not listed takes nothing out.
    static void removeName(std::vector<std::string>& toolOverArr, const std::string& name);

    static constexpr double BOUNCE_DELAY_SECONDS = 0.6;
    static constexpr double BOUNCE_SECONDS = 0.2;
    static constexpr double BOUNCE_SCALE = 0.6;

    // Tests only: forget running bounces.
    static void resetForTests();

private:
    static void bounce(const eng::DisplayObjectPtr& icon);
};

}  // namespace tc
