#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/display/Graphics.h"
#include "engine/display/TextField.h"
#include "engine/display/TimelineClip.h"

namespace eng {

// One checked symbol of an art library, as library.json describes it (docs/ART_FORMAT.md).
struct Symbol {
    enum class Kind { Clip, Container, Bitmap };

    struct PathCommand {
        char op;  // 'M', 'L', 'Q', 'C', 'Z' (absolute, after parsing)
        double v[6];
    };
    struct Primitive {
        enum class Type { Rect, RoundRect, Ellipse, Polygon, Path };
        Type type;
        std::vector<double> numbers;  // rect/roundRect: x y w h [r]; ellipse: cx cy rx ry; polygon: x y pairs
        std::vector<PathCommand> path;
        Graphics::Fill fill;
        Graphics::Stroke stroke;
    };
    struct Text {
        std::string text;
        std::string font = "DejaVu Sans";
        double size = 12;
        std::uint32_t color = 0x000000;
        bool bold = false;
        TextField::Align align = TextField::Align::Left;
        bool fixedBox = false;
        double boxW = 0, boxH = 0;
        bool multiline = false;
    };
    struct Item {
        enum class Kind { Symbol, Shape, Text, Picture };
        Kind kind = Kind::Shape;
        std::string ref;  // symbol name, or the picture's path
        std::vector<Primitive> shape;
        Text text;
        std::string name;
        int first = 1, last = 1;
        int depth = 0;
        double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
        bool visible = true;
        bool input = true;
        std::string mask;
        std::vector<TimelineKey> keys;
        std::string where;  // "layer 0, item 2", for messages
    };
    struct Action {
        enum class Op { Stop, Play, InputOff, InputOn, GotoAndPlay, GotoAndStop, Dispatch, Sound };
        Op op = Op::Stop;
        int frame = 0;        // goto target
        std::string text;     // event type or sound id
        bool onStage = false;
        bool bubbles = false;
    };

    std::string name;
    Kind kind = Kind::Clip;
    std::string className;  // bound code class, empty when none
    int frames = 1;
    std::vector<FrameLabel> labels;
    std::map<int, std::vector<Action>> actions;
    std::vector<Item> items;  // bottom to top
    std::string file;         // bitmaps
};

}  // namespace eng
