/*
 * Holds a label's text properties and works out its size on demand. Setters that can affect the
 * size drop the cached measurement, and the next size query refills it through measure, using the
 * installed measurer or else the built-in estimate. Installing a measurer bumps a shared
 * generation number, which makes older cached sizes stale without having to know the existing
 * fields.
 */
#include "engine/display/TextField.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
TextField::Measurer& measurer() {
    static TextField::Measurer m;
    return m;
}
// Bumped whenever the measurer changes, so sizes measured by the old one are measured again.
unsigned gMeasurerGeneration = 1;

// Rough advance of one code point as a share of the font size, for runs without a real measurer.
double advanceOf(char32_t c) {
    if (c == ' ') return 0.32;
    if (c >= 0x2E80) return 1.0;  // CJK and other full-width scripts
    if (c == 'i' || c == 'l' || c == 'j' || c == '.' || c == ',' || c == '\'' || c == '!' || c == '|') return 0.3;
    // Must come before the capital range below, or M and W would get 0.68.
    if (c == 'm' || c == 'w' || c == 'M' || c == 'W') return 0.85;
    if (c >= 'A' && c <= 'Z') return 0.68;
    return 0.56;
}

// Decodes the next UTF-8 code point; malformed bytes count as one character each.
char32_t nextCodePoint(const std::string& s, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    // The lead byte gives the number of continuation bytes, which add six bits apiece. For C3 A9,
    // extra is 1, C3 leaves 3, and (3 << 6) | 0x29 is 0xE9.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call starts with it.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}
}  // namespace

TextField::TextField() { setKind(Kind::Text); }

void TextField::setMeasurer(Measurer m) {
    measurer() = std::move(m);
    ++gMeasurerGeneration;
}

bool TextField::hasMeasurer() { return static_cast<bool>(measurer()); }

void TextField::changed() {
    _measuredW = _measuredH = -1;
    markContentChanged();
}

void TextField::setText(std::string t) {
    if (t == _text) return;
    _text = std::move(t);
    changed();
}

void TextField::setFont(std::string f) {
    if (f == _font) return;
    _font = std::move(f);
    changed();
}

void TextField::setFontSize(double s) {
    // Written as a negation so that NaN is rejected along with zero and negative sizes.
    if (!(s > 0) || s == _size) return;
    _size = s;
    changed();
}

void TextField::setColor(std::uint32_t c) {
    // Masked before the comparison, so a value differing only in its top byte is not a change.
    c &= 0xFFFFFF;
    if (c == _color) return;
    _color = c;
    markContentChanged();
}

void TextField::setBold(bool b) {
    if (b == _bold) return;
    _bold = b;
    changed();
}

void TextField::setAlign(Align a) {
    if (a == _align) return;
    _align = a;
    // Alignment moves the text inside its box but leaves its size alone, so the cached measurement
    // is kept.
    markContentChanged();
}

void TextField::setAutoSize(bool a) {
    if (a == _autoSize) return;
    _autoSize = a;
    changed();
}

void TextField::setMultiline(bool m) {
    if (m == _multiline) return;
    _multiline = m;
    changed();
}

void TextField::setBox(double w, double h) {
    _boxW = std::max(0.0, w);
    _boxH = std::max(0.0, h);
    _autoSize = false;
    changed();
}

double TextField::wrapWidth() const {
    if (_autoSize || !_multiline) return -1;
    // The floor of 1 keeps a very narrow box from producing a value that means no wrapping. A box
    // 100 wide wraps at 96.
    return std::max(1.0, _boxW - 2 * GUTTER);
}

double TextField::boxWidth() const { return _autoSize ? textWidth() + 2 * GUTTER : _boxW; }
double TextField::boxHeight() const { return _autoSize ? textHeight() + 2 * GUTTER : _boxH; }

// A negative width marks the cache as stale, which is why results are clamped to zero before being
// stored. A measurer must not ask the field for its text size, since the cache is still stale
// during the call and it would recurse.
void TextField::measure() const {
    if (_measuredW >= 0 && _measuredWith == gMeasurerGeneration) return;
    double w = 0, h = 0;
    if (measurer()) measurer()(*this, w, h);
    else estimate(w, h);
    _measuredW = std::max(0.0, w);
    _measuredH = std::max(0.0, h);
    _measuredWith = gMeasurerGeneration;
}

void TextField::estimate(double& w, double& h) const {
    double wrap = wrapWidth();
    double lineW = 0, widest = 0;
    int lines = 1;
    for (std::size_t i = 0; i < _text.size();) {
        char32_t c = nextCodePoint(_text, i);
        if (c == '\n' || c == '\r') {
            widest = std::max(widest, lineW);
            lineW = 0;
            ++lines;
            continue;
        }
        double adv = advanceOf(c) * _size * (_bold ? 1.06 : 1.0);
        // Lines break between characters, not words, and a character wider than the limit still
        // gets a line to itself. At size 12 with a wrap of 36, three full-width characters fit and
        // the fourth starts a new line.
        if (wrap > 0 && lineW + adv > wrap && lineW > 0) {
            widest = std::max(widest, lineW);
            lineW = 0;
            ++lines;
        }
        lineW += adv;
    }
    widest = std::max(widest, lineW);
    // Empty text has no width but keeps the height of one line: at size 12 that is 14.04, so an
    // auto-sized field is 4 by 18.04.
    w = _text.empty() ? 0 : widest;
    h = _size * LINE_HEIGHT * lines;
}

double TextField::textWidth() const {
    measure();
    return _measuredW;
}

double TextField::textHeight() const {
    measure();
    return _measuredH;
}

}  // namespace eng
