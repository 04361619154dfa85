#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/display/DisplayObject.h"

namespace eng {

// A text label: UTF-8 text, font family and size, colour, bold, alignment inside its box.
// Its box is either fixed (width/height given) or fitted to the measured text (autoSize).
class TextField : public DisplayObject {
public:
    enum class Align { Left, Center, Right };
    // Space between the box and the text on every side, and line spacing of the estimate.
    static constexpr double GUTTER = 2;
    static constexpr double LINE_HEIGHT = 1.17;

    TextField();

    const std::string& text() const { return _text; }
    void setText(std::string t);
    const std::string& font() const { return _font; }
    void setFont(std::string f);
    double fontSize() const { return _size; }
    void setFontSize(double s);
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t c);
    bool bold() const { return _bold; }
    void setBold(bool b);
    Align align() const { return _align; }
    void setAlign(Align a);
    bool autoSize() const { return _autoSize; }
    void setAutoSize(bool a);
    bool multiline() const { return _multiline; }
    void setMultiline(bool m);
    // The box size in local units (fixed box, or the measured text plus a small gutter).
    double boxWidth() const;
    double boxHeight() const;
    void setBox(double w, double h);

    // Width at which lines wrap (multiline text in a fixed box), or -1 when lines only break at
    // newlines.
    double wrapWidth() const;

    // Measured size of the text itself, in local units.
    double textWidth() const;
    double textHeight() const;

    Rect contentBounds() const override { return {0, 0, boxWidth(), boxHeight()}; }
    bool hitContent(const Point& local) const override { return contentBounds().contains(local.x, local.y); }
    bool isInteractive() const override { return true; }

    // The renderer installs a real measurer (Pango); without one the size is estimated, so logic
    // tests measure the same on every machine.
    using Measurer = std::function<void(const TextField&, double& w, double& h)>;
    static void setMeasurer(Measurer m);
    static bool hasMeasurer();

private:
    void changed();
    void measure() const;
    void estimate(double& w, double& h) const;
    std::string _text;
    std::string _font = "DejaVu Sans";
    double _size = 12;
    std::uint32_t _color = 0x000000;
    bool _bold = false;
    Align _align = Align::Left;
    bool _autoSize = true;
    bool _multiline = false;
    double _boxW = 100, _boxH = 20;
    mutable double _measuredW = -1, _measuredH = -1;
    mutable unsigned _measuredWith = 0;  // measurer generation the cached size came from
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace eng
