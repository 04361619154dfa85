/*
 * Stacks corner buttons into columns, in stage units. The first button is the anchor: it is sized
 * and pushed inside the margins, and the rest hang below it. The promotion widgets are sorted by
 * stage quadrant into the anchor's column, a second column or a place alone, and each group goes
 * through layoutButtons. Positions are worked out with half widths and heights, so objects are
 * taken to have their origin at the centre.
 */
#include "game/t/Utils.h"

#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"

namespace tc {

namespace {
double px(double pixels) { return pixels * GameInfo::dpiScaleFactor; }
double alongWidth(double pixels) { return LayoutUtils::screenWidthToFlashWidth(px(pixels)); }
double alongHeight(double pixels) { return LayoutUtils::screenHeightToFlashHeight(px(pixels)); }
}  // namespace

const Utils::Size& Utils::size() {
    if (!_size) {
        // On a pad with a density factor of 2 a side is 50 * 1.5 * 2 = 150 screen pixels before
        // the conversion.
        double q = GameInfo::isPad ? 1.5 : 1;
        _size = Size{alongWidth(50 * q), alongHeight(50 * q)};
    }
    return *_size;
}

double Utils::BUTTON_W() { return size().w; }
double Utils::BUTTON_H() { return size().h; }

void Utils::layoutButtons(const std::vector<eng::DisplayObjectPtr>& buttons) {
    if (buttons.empty() || !buttons.front()) return;
    const double W = GameInfo::stageOriginalWidth, H = GameInfo::stageOriginalHeight;
    const double gap = alongHeight(5);
    const double count = static_cast<double>(buttons.size());

    eng::DisplayObject& anchor = *buttons.front();
    anchor.setWidth(BUTTON_W());
    anchor.setHeight(BUTTON_H());
    double x = anchor.x(), y = anchor.y();
    double width = anchor.width(), height = anchor.height();
    if (y < H / 2) {
        double top = alongHeight(65) + height / 2;
        if (y < top) y = top;
    }
    if (y > H / 2) {
        // Leaves room for the whole column below the anchor. At one unit per pixel, with H 600 and
        // three buttons 50 high, the limit is 600 - 165 + 25 - 10 = 450; the buttons stand at 450,
        // 505 and 560, and the last ends at 585.
        double bottom = H - (BUTTON_H() + gap) * count + height / 2 - alongHeight(10);
        if (y > bottom) y = bottom;
    }
    // The side margin is converted along the height, as the art was fitted.
    const double m = alongHeight(5);
    if (x < W / 2) {
        double left = m + width / 2;
        if (x < left) x = left;
    }
    if (x > W / 2) {
        double right = W - m - width / 2;
        if (x > right) x = right;
    }
    anchor.setX(x);
    anchor.setY(y);

    for (std::size_t i = 1; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        eng::DisplayObject& before = *buttons[i - 1];
        eng::DisplayObject& b = *buttons[i];
        b.setWidth(BUTTON_W());
        b.setHeight(BUTTON_H());
        b.setX(before.x());
        b.setY(before.y() + before.height() / 2 + gap + b.height() / 2);
    }
}

int Utils::getLocation(const eng::DisplayObject& obj) {
    const double W = GameInfo::stageOriginalWidth, H = GameInfo::stageOriginalHeight;
    // An object exactly on a centre line counts as right or bottom.
    bool left = obj.x() < W / 2, top = obj.y() < H / 2;
    if (left) return top ? 0 : 3;
    return top ? 1 : 2;
}

void Utils::layoutMiniGameAndAppStore(std::vector<eng::DisplayObjectPtr>& buttons, const eng::DisplayObjectPtr& miniGame,
                                      const eng::DisplayObjectPtr& appStore) {
    if (!miniGame || !appStore) return;
    std::vector<eng::DisplayObjectPtr> second;
    // Without any service button the mini-game widget anchors the column itself.
    if (buttons.empty() || !buttons.front()) {
        buttons.clear();
        buttons.push_back(miniGame);
    } else if (getLocation(*miniGame) == getLocation(*buttons.front())) {
        buttons.push_back(miniGame);
    } else {
        second.push_back(miniGame);
    }
    int anchorQuadrant = getLocation(*buttons.front());
    if (getLocation(*appStore) == anchorQuadrant) {
        buttons.push_back(appStore);
    } else if (getLocation(*appStore) == getLocation(*miniGame)) {
        // The mini-game widget is already in second here: had it joined the anchor's column, the
        // branch above would have taken the app store button too.
        second.push_back(appStore);
    } else {
        layoutButtons({appStore});
    }
    // Laid out again, since a longer column may need its anchor higher.
    layoutButtons(buttons);
    if (!second.empty()) layoutButtons(second);
}

}  // namespace tc
