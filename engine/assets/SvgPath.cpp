/*
 * Reads the path text in one pass, turning each command into an absolute one as it goes. The
 * helper lambdas share the read position i, while the loop tracks the current point (cx, cy) and
 * the start of the subpath (sx, sy). Faults end the parse by exception, so a caller never receives
 * a partial path.
 */
#include "engine/assets/SvgPath.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/core/GameError.h"

namespace eng {

namespace {
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw GameError(where + ": " + what); }
}  // namespace

std::vector<Symbol::PathCommand> parseSvgPath(const std::string& d, const std::string& where) {
    std::vector<Symbol::PathCommand> out;
    std::size_t i = 0;
    auto skip = [&] {
        while (i < d.size() && (std::isspace(static_cast<unsigned char>(d[i])) || d[i] == ',')) ++i;
    };
    // Separators are optional where strtod can tell the numbers apart: "1-2" reads as 1, then -2.
    auto number = [&]() -> double {
        skip();
        const char* start = d.c_str() + i;
        char* end = nullptr;
        double v = std::strtod(start, &end);
        if (end == start || !std::isfinite(v)) fail(where, "bad path data near " + inQuotes(d.substr(i, 12)));
        i += std::size_t(end - start);
        return v;
    };
    auto numberNext = [&] {
        skip();
        return i < d.size() && (std::isdigit(static_cast<unsigned char>(d[i])) || d[i] == '-' || d[i] == '+' || d[i] == '.');
    };
    // Kept between rounds, so number groups without a letter repeat the last command: "M10 10 l5 0
    // 5 5" gives M 10 10, L 15 10, L 20 15.
    char cmd = 0;
    double cx = 0, cy = 0, sx = 0, sy = 0;
    bool started = false;
    for (;;) {
        skip();
        if (i >= d.size()) break;
        if (std::isalpha(static_cast<unsigned char>(d[i]))) {
            cmd = d[i++];
        } else if (!cmd || cmd == 'Z' || cmd == 'z') {
            fail(where, "bad path data near " + inQuotes(d.substr(i, 12)));
        }
        bool rel = std::islower(static_cast<unsigned char>(cmd));
        char up = char(std::toupper(static_cast<unsigned char>(cmd)));
        // Fixed for the whole command, so every relative point of a Q or C counts from where the
        // command began, not from the control point before it.
        double ox = rel ? cx : 0, oy = rel ? cy : 0;
        Symbol::PathCommand c{};
        switch (up) {
            case 'M':
                c.op = 'M';
                c.v[0] = ox + number(), c.v[1] = oy + number();
                sx = cx = c.v[0], sy = cy = c.v[1];
                started = true;
                // A relative move carries on with relative lines: "m5 5 1 0" gives M 5 5, L 6 5.
                cmd = rel ? 'l' : 'L';  // further pairs are lines
                break;
            case 'L':
                c.op = 'L';
                c.v[0] = ox + number(), c.v[1] = oy + number();
                cx = c.v[0], cy = c.v[1];
                break;
            case 'H':
                c.op = 'L';
                c.v[0] = ox + number(), c.v[1] = cy;
                cx = c.v[0];
                break;
            case 'V':
                c.op = 'L';
                c.v[0] = cx, c.v[1] = oy + number();
                cy = c.v[1];
                break;
            case 'Q':
                c.op = 'Q';
                c.v[0] = ox + number(), c.v[1] = oy + number(), c.v[2] = ox + number(), c.v[3] = oy + number();
                cx = c.v[2], cy = c.v[3];
                break;
            case 'C':
                c.op = 'C';
                for (int k = 0; k < 6; k += 2) c.v[k] = ox + number(), c.v[k + 1] = oy + number();
                cx = c.v[4], cy = c.v[5];
                break;
            case 'Z':
                c.op = 'Z';
                // A command after Z continues from the start of the subpath, so in "M1 1 L5 1 Z l2
                // 0" the last line ends at 3 1.
                cx = sx, cy = sy;
                break;
            default:
                fail(where, "path command " + inQuotes(std::string(1, cmd)) + " is not supported (use M L H V Q C Z)");
        }
        // Tested after the switch so that an opening M has already set the flag.
        if (!started) fail(where, "path data must start with M");
        out.push_back(c);
        // Z takes no numbers and so cannot be repeated by them, unlike the other commands.
        if (up == 'Z' && numberNext()) fail(where, "bad path data after Z");
    }
    if (out.empty()) fail(where, "empty path data");
    return out;
}

}  // namespace eng
