/*
 * Checks an address against a fixed set of schemes and, when it passes, hands it to the first
 * xdg-open found on PATH. open() calls allowed() before anything else, so a test hook too receives
 * just the addresses that passed. The opener runs in a grandchild process: the child forks it and
 * exits at once, and the parent reaps the child. The hook is one value for the whole process, kept
 * without a lock.
 */
#include "engine/device/UrlOpener.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "engine/device/UrlText.h"

namespace eng {

namespace {

UrlOpener::Hook& hook() {
    static UrlOpener::Hook h;
    return h;
}

// The schemes of the app stores a promotion link may point to.
const char* const STORE_SCHEMES[] = {"market", "itms-apps", "itms-appss", "macappstore", "amzn"};

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The first executable xdg-open on PATH, found before the fork so the child only calls execv.
std::string findOpener() {
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // With "/a:/b" the last entry ends at the string's end, so start lands one past it and the
    // loop stops.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        // Empty and relative entries would be looked up from the working directory, so they are
        // passed over.
        if (!dir.empty() && dir.front() == '/') {
            std::string candidate = dir + "/xdg-open";
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return {};
}

}  // namespace

bool UrlOpener::allowed(const std::string& url) {
    if (url.empty() || url.size() > MAX_LENGTH || !urlTextIsVisible(url)) return false;
    std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string scheme = lower(url.substr(0, colon));
    if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return false;
    std::string rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        // A host must follow; "http:foo" or "http:///x" is no web address.
        if (rest.rfind("//", 0) != 0 || rest.size() < 3) return false;
        char first = rest[2];
        return first != '/' && first != '?' && first != '#';
    }
    for (const char* s : STORE_SCHEMES)
        if (scheme == s) return !rest.empty();
    return false;
}

bool UrlOpener::open(const std::string& url) {
    if (!allowed(url)) return false;
    if (hook()) {
        hook()(url);
        return true;
    }
    std::string opener = findOpener();
    if (opener.empty()) return false;
    // execv takes non-const pointers; these borrow from opener and url, which outlive the call.
    std::vector<char*> argv{const_cast<char*>(opener.c_str()), const_cast<char*>(url.c_str()), nullptr};
    // This descriptor closes on exec, while its dup2 copies on 0 to 2 stay open for the opener.
    int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    pid_t child = ::fork();
    if (child < 0) {
        if (devNull >= 0) ::close(devNull);
        return false;
    }
    if (child == 0) {
        // A grandchild runs the opener so that it is never left as our zombie.
        ::setsid();
        pid_t grandchild = ::fork();
        if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
        if (devNull >= 0) {
            ::dup2(devNull, 0);
            ::dup2(devNull, 1);
            ::dup2(devNull, 2);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (devNull >= 0) ::close(devNull);
    int status = 0;
    // A signal can interrupt the wait; without the retry, status would still be 0 and read as
    // success.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void UrlOpener::setTestHook(Hook h) { hook() = std::move(h); }

}  // namespace eng
