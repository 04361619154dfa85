#pragma once
#include <memory>

#include "engine/display/Container.h"

namespace eng {

class Sprite;

// The root of the display list: the design-size stage, the pointer and its capture. Input is one
// pointer (mouse or first finger); down/up/click/move/out bubble with stage coordinates.
class Stage : public Container {
public:
    // The game's design size, in stage units; every module lays itself out against it.
    static constexpr int DESIGN_WIDTH = 375;
    static constexpr int DESIGN_HEIGHT = 512;

    Stage(double designWidth = DESIGN_WIDTH, double designHeight = DESIGN_HEIGHT);
    ~Stage() override;

    // The stage the running program shows (made by the app or the test harness).
    static std::shared_ptr<Stage> current();
    static void setCurrent(std::shared_ptr<Stage> s);

    double stageWidth() const { return _width; }
    double stageHeight() const { return _height; }
    void setStageSize(double w, double h);
    // Size of the full screen in pixels as the platform reports it.
    double fullScreenWidth() const { return _fullW; }
    double fullScreenHeight() const { return _fullH; }
    void setFullScreenSize(double w, double h) {
        _fullW = w;
        _fullH = h;
    }
    double frameRate() const;
    void setFrameRate(double fps);

    double mouseX() const { return _pointer.x; }
    double mouseY() const { return _pointer.y; }
    bool pointerDown() const { return _pressed; }

    // Pointer input in stage coordinates.
    void pointerPress(double x, double y);
    void pointerMove(double x, double y);
    void pointerRelease(double x, double y);
    // The pointer left the window (or focus was lost while nothing was pressed).
    void pointerLeave();
    // Focus lost: a pressed pointer is released where it is.
    void focusLost();

    // The object under a stage point (the stage itself when nothing else is hit).
    DisplayObject* targetAt(double x, double y);

    static Sprite* dragged();
    static void setDragged(Sprite* s);

    bool isInteractive() const override { return true; }
    DisplayObject* hitTarget(const Point& p) override;

private:
    void sendMouse(DisplayObject* target, const char* type, double x, double y);
    bool insideWindow(double x, double y) const;
    DisplayObject* pointerTarget(double x, double y);
    double _width, _height;
    double _fullW, _fullH;
    Point _pointer;
    bool _pressed = false;
    std::weak_ptr<Object> _pressTarget;
    DisplayObject* _pressTargetRaw = nullptr;
    std::weak_ptr<Object> _overTarget;
    DisplayObject* _overTargetRaw = nullptr;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace eng
