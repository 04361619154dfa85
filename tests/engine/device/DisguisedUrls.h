#pragma once

namespace test {

// Addresses that would read as another one: the link's text hides what it opens.
inline const char* const DISGUISED_URLS[] = {
    "https://example.org/\u202Egpj.exe",           // right-to-left override
    "https://example.org/\u2066x\u2069",           // isolates
    "https://exa\u200Bmple.org",                    // zero-width space
    "https://example.org/\u200Fa",                  // right-to-left mark
    "https://\uFEFFexample.org",                    // byte-order mark
    "https://example.org/\u00A0x",                  // no-break space
    "https://example.org/\u2028x",                  // line separator
    "https://example.org/\U000E0041",               // tag character
    "https://example.org/\xC2\x85",                // a C1 control
    "https://example.org/\xE2\x80",                // cut UTF-8
    "https://example.org/\xC0\xAF",                // overlong '/'
    "https://example.org/\xED\xA0\x80",           // a surrogate
};

}  // namespace test
