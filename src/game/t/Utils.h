#pragma once
#include <optional>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace tc {

// The corner button columns of the scenes: standard-sized service buttons stacked downward from
// an anchor kept inside fixed margins, with the cross-promotion widgets joining the column when
// they stand in the anchor's quadrant. For the scene classes only.
class Utils {
public:
    // A standard button is 50 screen pixels times the density (times 1.5 on a pad) each way,
    // in stage units; worked out at the first use, once the device facts are known.
    static double BUTTON_W();
    static double BUTTON_H();

    static void layoutButtons(const std::vector<eng::DisplayObjectPtr>& buttons);
    // Extends the list in place; does nothing unless both widgets are given.
    static void layoutMiniGameAndAppStore(std::vector<eng::DisplayObjectPtr>& buttons, const eng::DisplayObjectPtr& miniGame,
                                          const eng::DisplayObjectPtr& appStore);

    // Tests only: the button size is worked out again at its next use.
    static void resetForTests() { _size.reset(); }

private:
    struct Size {
        double w, h;
    };
    static const Size& size();
    // The stage quadrant of an object's origin: 0 top left, 1 top right, 2 bottom right,
    // 3 bottom left.
    static int getLocation(const eng::DisplayObject& obj);
    static inline std::optional<Size> _size;
};

}  // namespace tc
