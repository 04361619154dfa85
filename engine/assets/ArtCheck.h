#pragma once
#include <string>
#include <vector>

namespace eng {

// Checks a pack (zip or folder) the way the loader does, for artists and the build: a module pack
// against the main pack, with code classes that only the program knows taken on trust. It also
// lays out every text item as the renderer does and finds text that would be cut off or crowded
// (docs/ART_FORMAT.md, "Text that fits").
class ArtCheck {
public:
    // Clearance, in stage units, that the ink of laid-out text keeps from the edge of the shape it
    // stands on, and from the bounds of every button beside it (a finger going for the button
    // must not seem to aim at the words).
    static constexpr double TEXT_MARGIN = 3;
    static constexpr double BUTTON_CLEARANCE = 8;
    // Text is laid out in stage units, so one layout holds on every device profile unless glyphs
    // snap to whole pixels: it is laid out at the fewest pixels per stage unit the game draws at
    // (the desktop, whose screen is the stage's design size) and at more than the largest profile
    // draws at (a 1280x800 desktop over the 375x512 stage: 3.4).
    static constexpr double TEXT_SCALES[] = {1, 4};

    struct TextFind {
        enum class Kind {
            Overflow,     // the laid-out text leaves its own box (the renderer cuts it off)
            MeetsButton,  // it comes within BUTTON_CLEARANCE of a button's bounds in the same symbol
            NearEdge,     // it comes within TEXT_MARGIN of the edge of the shape it stands on
        };
        Kind kind = Kind::Overflow;
        std::string symbol;  // the symbol that holds the text item
        std::string text;
        std::string other;   // MeetsButton: the button's instance name (its symbol when unnamed)
        double room = 0;     // the clearance found (Overflow: how far the text leaves its box)
        std::string message() const;
    };

    struct Result {
        bool ok = false;
        std::string error;                     // the loader's message when not ok
        std::string moduleId;
        std::vector<std::string> assumedClasses;  // code classes the art names, taken on trust
        int symbols = 0;
        std::vector<TextFind> textFinds;       // empty for clean art; the pack still loads
    };
    // mainPack empty: the pack is checked on its own (as the main pack is).
    static Result check(const std::string& pack, const std::string& mainPack = {});

    // Whether an item counts as a button: it shows a symbol, and its instance name or that
    // symbol's name contains "btn" or "button" in any case, or its instance name starts with
    // "close" ("closeBtn", "CloseBtn", "close_mc", "home_mc" showing "HomeButton_C"). Flags after
    // a "$" in the instance name are not part of it.
    static bool isButton(const std::string& instanceName, const std::string& symbolName);
};

}  // namespace eng
