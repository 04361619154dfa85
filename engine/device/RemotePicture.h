#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/Bitmap.h"
#include "engine/display/Sprite.h"

namespace eng {

// A display object that fetches a picture from a web address and shows it as its child. Only
// http and https are fetched, within a size and a time limit, and only PNG and JPEG pictures are
// taken; everything else fails. The download runs beside the game; the result arrives on a later
// frame on the game's thread, as "complete" (content() then holds the picture) or "ioError"
// (nothing is shown). A load that is replaced, closed or whose object dies is dropped.
class RemotePicture : public Sprite {
public:
    static constexpr const char* IO_ERROR = "ioError";

    struct Limits {
        std::size_t maxBytes = 2 * 1024 * 1024;
        long timeoutMs = 15000;
        long connectTimeoutMs = 5000;
        int maxSide = 2048;  // pixels, either side
        int maxRedirects = 3;
    };
    static Limits limits();
    // Settings and tests; applies to loads started afterwards.
    static void setLimits(const Limits& limits);

    RemotePicture();
    ~RemotePicture() override;

    // Starts a load; one still running is dropped first.
    void load(const std::string& url);
    // Drops a running load (no event follows).
    void close();
    bool loading() const { return _job != nullptr; }
    const std::string& url() const { return _url; }
    // The shown picture once loaded, else null.
    const BitmapPtr& content() const { return _content; }
    // Why the last load failed (for people), empty otherwise.
    const std::string& error() const { return _error; }

    // Checks the load makes, exposed for tests.
    static bool acceptedAddress(const std::string& url);
    // Width and height read from a PNG or JPEG header; none for anything else.
    static std::optional<std::pair<int, int>> pictureSize(const std::vector<std::uint8_t>& bytes);

    // Downloads still running beside the game (tests wait for none).
    static int runningDownloads();

    struct Job;

private:
    void onFrame(Event& e);
    void finish(bool ok, const std::string& why, std::vector<std::uint8_t> bytes);
    std::shared_ptr<Job> _job;
    std::string _url;
    std::string _error;
    BitmapPtr _content;
};

using RemotePicturePtr = std::shared_ptr<RemotePicture>;

}  // namespace eng
