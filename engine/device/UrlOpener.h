#pragma once
#include <functional>
#include <string>

namespace eng {

// Opens a web or app-store address with the desktop's opener (xdg-open), started with an
// argument list and never through a shell. Only http, https and the stores' own schemes are
// opened; anything else (file:, javascript:, a bare word, text with spaces, control or
// invisible format characters) is refused.
class UrlOpener {
public:
    static constexpr std::size_t MAX_LENGTH = 4096;

    // Whether the address may be opened.
    static bool allowed(const std::string& url);
    // False when the address is refused or the opener could not be started.
    static bool open(const std::string& url);

    // Tests: addresses that pass the check go to the hook instead of the opener; null: the opener.
    using Hook = std::function<void(const std::string& url)>;
    static void setTestHook(Hook hook);
};

}  // namespace eng
