#pragma once
#include <string>

namespace eng {

// Whether an address is made only of visible characters: valid UTF-8 with no control
// characters, no spaces of any kind and no invisible format characters (bidirectional
// overrides and isolates, zero-width characters, the byte-order mark, tags). Such characters
// make an address read as another one, so every address the game opens or fetches is checked.
bool urlTextIsVisible(const std::string& url);

}  // namespace eng
