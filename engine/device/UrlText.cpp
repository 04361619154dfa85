#include "engine/device/UrlText.h"

#include <cstdint>

namespace eng {

namespace {

bool invisible(std::uint32_t c) {
    if (c <= 0x20 || (c >= 0x7F && c <= 0xA0)) return true;  // controls, spaces, C1 controls
    switch (c) {
        case 0x00AD:  // soft hyphen
        case 0x034F:  // combining grapheme joiner
        case 0x061C:  // Arabic letter mark
        case 0x1680:
        case 0x180E:
        case 0x202F:
        case 0x205F:
        case 0x3000:
        case 0x3164:
        case 0xFEFF:  // byte-order mark
        case 0xFFA0: return true;
        default: break;
    }
    return (c >= 0x2000 && c <= 0x200F) ||  // spaces, zero-width characters, LRM and RLM
           (c >= 0x2028 && c <= 0x202E) ||  // line and paragraph separators, embeddings, overrides
           (c >= 0x2060 && c <= 0x206F) ||  // word joiner, invisible operators, isolates
           (c >= 0xFFF9 && c <= 0xFFFB) ||  // interlinear annotation
           (c >= 0xE0000 && c <= 0xE0FFF);  // tags and variation selectors supplement
}

}  // namespace

bool urlTextIsVisible(const std::string& url) {
    const auto* p = reinterpret_cast<const unsigned char*>(url.data());
    const auto* end = p + url.size();
    while (p < end) {
        std::uint32_t c = *p;
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || end - p <= extra) return false;
        if (extra > 0) c &= 0x3F >> extra;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            c = c << 6 | (p[i] & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are no text.
        static const std::uint32_t MIN_FOR[] = {0, 0x80, 0x800, 0x10000};
        if (c < MIN_FOR[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
        if (invisible(c)) return false;
        p += extra + 1;
    }
    return true;
}

}  // namespace eng
