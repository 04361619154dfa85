/*
 * Turns the printed form of a test parameter into a name of letters and digits, in one pass over
 * its characters.
 */
#include "support/NamedCase.h"

#include <cctype>

namespace test {

std::ostream& operator<<(std::ostream& os, const NamedCase& c) { return os << c.name; }

std::string testNameOf(const std::string& printed) {
    std::string out;
    bool wordStart = false;
    for (std::size_t i = 0; i < printed.size(); ++i) {
        unsigned char ch = static_cast<unsigned char>(printed[i]);
        if (std::isalnum(ch)) {
            out += static_cast<char>(wordStart && !out.empty() ? std::toupper(ch) : ch);
            wordStart = false;
        } else if (ch == '-' && i + 1 < printed.size() && std::isdigit(static_cast<unsigned char>(printed[i + 1]))) {
            // A dash counts as a minus only right before a digit: "a-1" gives "aMinus1", but "a-b"
            // gives "aB".
            out += out.empty() ? "minus" : "Minus";
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return out.empty() ? "unnamed" : out;
}

}  // namespace test
