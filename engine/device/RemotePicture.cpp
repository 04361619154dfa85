/*
 * Downloads a PNG or JPEG on a background thread and shows it as a child bitmap. load() puts the
 * address and limits in a Job and gives it to Downloads, whose thread runs libcurl and stores the
 * result in the Job. onFrame() polls that Job on each frame, and finish() checks and decodes the
 * bytes, then dispatches COMPLETE or IO_ERROR. The thread touches the Job and not the
 * RemotePicture, so the picture can be closed or destroyed while a transfer is still running.
 */
#include "engine/device/RemotePicture.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>

#include "engine/core/SharedLibrary.h"
#include "engine/device/UrlText.h"
#include "engine/events/Listener.h"

namespace eng {

// Shared between the picture and its download thread; whichever lets go last frees it. url and
// limits are filled in before the thread starts and only read afterwards, the two flags are
// atomic, and the result fields from done to bytes are guarded by m.
struct RemotePicture::Job {
    std::string url;
    Limits limits;
    std::atomic<bool> cancelled{false};
    // Set after fetch() has returned, unlike done, so joining a thread with this flag set hardly
    // waits.
    std::atomic<bool> threadDone{false};
    std::mutex m;
    bool done = false;
    bool ok = false;
    std::string why;
    std::vector<std::uint8_t> bytes;

    // Changes all result fields under one lock, so a reader that sees done also sees the matching
    // outcome.
    void complete(bool success, std::string reason, std::vector<std::uint8_t> data = {}) {
        std::lock_guard<std::mutex> lock(m);
        done = true;
        ok = success;
        why = std::move(reason);
        bytes = std::move(data);
    }
};

namespace {

std::mutex gLimitsMutex;
RemotePicture::Limits gLimits;

// libcurl, loaded by the first download rather than at every start of the program.
struct CurlLibrary {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_perform) easy_perform;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_strerror) easy_strerror;

    // Null when the library cannot be loaded; downloads then fail.
    static const CurlLibrary* get() {
        // Runs once for the process: a failed load is remembered as null and not tried again.
        static const CurlLibrary* loaded = []() -> const CurlLibrary* {
            static SharedLibrary lib({"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"});
            static CurlLibrary c;
            bool ok = lib.bind(c.global_init, "curl_global_init") && lib.bind(c.easy_init, "curl_easy_init") &&
                      lib.bind(c.easy_setopt, "curl_easy_setopt") && lib.bind(c.easy_perform, "curl_easy_perform") &&
                      lib.bind(c.easy_cleanup, "curl_easy_cleanup") && lib.bind(c.easy_strerror, "curl_easy_strerror");
            if (ok) c.global_init(CURL_GLOBAL_DEFAULT);
            return ok ? &c : nullptr;
        }();
        return loaded;
    }
};

// Owns the download threads; at exit it stops every download and waits for the threads.
class Downloads {
public:
    static Downloads& instance() {
        static Downloads d;
        return d;
    }
    ~Downloads() {
        std::vector<Entry> all;
        {
            std::lock_guard<std::mutex> lock(_m);
            all.swap(_entries);
        }
        // Every job is cancelled before the first join, so the transfers wind down side by side
        // instead of one after another.
        for (auto& e : all) e.job->cancelled = true;
        for (auto& e : all)
            if (e.thread.joinable()) e.thread.join();
    }
    void start(const std::shared_ptr<RemotePicture::Job>& job) {
        // Loaded (and set up) here, on the main thread, before any download thread uses it.
        CurlLibrary::get();
        std::lock_guard<std::mutex> lock(_m);
        reapLocked();
        // The lambda holds its own reference to the job, which keeps it alive after the picture
        // drops its own.
        _entries.push_back({job, std::thread([job] {
                                fetch(*job);
                                job->threadDone = true;
                            })});
    }
    int running() {
        std::lock_guard<std::mutex> lock(_m);
        reapLocked();
        return static_cast<int>(_entries.size());
    }

private:
    struct Entry {
        std::shared_ptr<RemotePicture::Job> job;
        std::thread thread;
    };
    // The caller must hold _m. Threads still at work are passed over, so this does not wait for a
    // transfer.
    void reapLocked() {
        for (auto it = _entries.begin(); it != _entries.end();) {
            if (it->job->threadDone) {
                it->thread.join();
                it = _entries.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Lives on the stack of fetch() for one transfer; the bytes stay private to that thread until
    // complete() hands them over.
    struct Sink {
        RemotePicture::Job* job;
        std::vector<std::uint8_t> bytes;
        bool tooLarge = false;
    };
    static size_t write(char* data, size_t size, size_t n, void* user) {
        auto* sink = static_cast<Sink*>(user);
        size_t len = size * n;
        // With a limit of 1000 and 900 bytes held, a chunk of 100 is taken and one of 200 is
        // refused. The check is needed because a server may not announce the length beforehand.
        if (sink->bytes.size() + len > sink->job->limits.maxBytes) {
            sink->tooLarge = true;
            return 0;  // curl ends the transfer with a write error
        }
        sink->bytes.insert(sink->bytes.end(), data, data + len);
        return len;
    }
    // A nonzero answer makes libcurl abort. It also calls this while no data arrives, so a stalled
    // transfer notices the cancel too.
    static int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Sink*>(user)->job->cancelled ? 1 : 0;
    }

    static void fetch(RemotePicture::Job& job) {
        const CurlLibrary* api = CurlLibrary::get();
        if (!api) {
            job.complete(false, "downloads are not available: libcurl cannot be loaded");
            return;
        }
        CURL* curl = api->easy_init();
        if (!curl) {
            job.complete(false, "no transfer handle");
            return;
        }
        Sink sink{&job, {}, false};
        const auto& lim = job.limits;
        api->easy_setopt(curl, CURLOPT_URL, job.url.c_str());
        api->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // acceptedAddress() sees only the first address, so redirects are held to the same two
        // schemes here.
        api->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        api->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        api->easy_setopt(curl, CURLOPT_MAXREDIRS, long(lim.maxRedirects));
        api->easy_setopt(curl, CURLOPT_TIMEOUT_MS, lim.timeoutMs);
        // Connecting may not take longer than the whole transfer: limits of 10000 and 3000 ms give
        // 3000.
        api->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(lim.connectTimeoutMs, lim.timeoutMs));
        // Keeps libcurl from using signals for timeouts, which do not suit a program with several
        // threads.
        api->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // Turns HTTP answers of 400 and above into errors, so an error page is not taken for
        // picture data.
        api->easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        api->easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(lim.maxBytes));
        api->easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Downloads::write);
        api->easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        // Progress reports are off by default, and without them progress() would not run and a
        // cancel would go unseen.
        api->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        api->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Downloads::progress);
        api->easy_setopt(curl, CURLOPT_XFERINFODATA, &sink);
        api->easy_setopt(curl, CURLOPT_USERAGENT, "tinyclinic");
        CURLcode rc = api->easy_perform(curl);
        api->easy_cleanup(curl);
        // The order matters: a cancel and a refused chunk both reach rc as general libcurl errors,
        // so the flags are tested first to give the real reason.
        if (job.cancelled) return job.complete(false, "cancelled");
        if (sink.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) return job.complete(false, "larger than the size limit");
        if (rc == CURLE_OPERATION_TIMEDOUT) return job.complete(false, "took longer than the time limit");
        if (rc != CURLE_OK) return job.complete(false, api->easy_strerror(rc));
        job.complete(true, {}, std::move(sink.bytes));
    }

    std::mutex _m;
    std::vector<Entry> _entries;
};

// Reads four bytes, highest first: 00 00 01 2C gives 300. The caller must make sure that at + 3 is
// inside the vector.
std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

}  // namespace

RemotePicture::Limits RemotePicture::limits() {
    std::lock_guard<std::mutex> lock(gLimitsMutex);
    return gLimits;
}

void RemotePicture::setLimits(const Limits& l) {
    std::lock_guard<std::mutex> lock(gLimitsMutex);
    gLimits = l;
}

RemotePicture::RemotePicture() = default;

// Only asks the transfer to stop and does not wait for it; Downloads joins the thread later.
RemotePicture::~RemotePicture() {
    if (_job) _job->cancelled = true;
}

bool RemotePicture::acceptedAddress(const std::string& url) {
    if (url.empty() || url.size() > 4096 || !urlTextIsVisible(url)) return false;
    std::size_t sep = url.find("://");
    if (sep == std::string::npos) return false;
    std::string scheme = url.substr(0, sep);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return false;
    std::size_t hostStart = sep + 3;
    return hostStart < url.size() && url[hostStart] != '/' && url[hostStart] != '?' && url[hostStart] != '#';
}

// Reads the size from the header alone, so finish() can refuse a huge picture before decoding it.
std::optional<std::pair<int, int>> RemotePicture::pictureSize(const std::vector<std::uint8_t>& b) {
    static const std::uint8_t PNG_SIG[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes cover the signature, the first chunk's length and name, and the width and height at
    // 16 and 20.
    if (b.size() >= 24 && std::equal(PNG_SIG, PNG_SIG + 8, b.begin())) {
        if (!(b[12] == 'I' && b[13] == 'H' && b[14] == 'D' && b[15] == 'R')) return std::nullopt;
        std::uint32_t w = be32(b, 16), h = be32(b, 20);
        // The upper bound keeps the conversion to int from turning negative.
        if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
        return std::pair<int, int>{int(w), int(h)};
    }
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) {
        // Walk the markers to the first start-of-frame, which carries the size.
        std::size_t i = 2;
        while (i + 4 <= b.size()) {
            if (b[i] != 0xFF) return std::nullopt;
            std::uint8_t marker = b[i + 1];
            // Extra FF bytes may pad the space before a marker, so step one byte and look again.
            if (marker == 0xFF) {
                ++i;
                continue;
            }
            // These markers carry no length field; reading one would take unrelated bytes for a
            // segment size.
            if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
                i += 2;
                continue;
            }
            std::size_t len = (std::size_t(b[i + 2]) << 8) | b[i + 3];
            if (len < 2) return std::nullopt;
            // C4, C8 and CC lie inside the start-of-frame range but do not begin a frame.
            bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (sof) {
                if (i + 9 > b.size()) return std::nullopt;
                // Height comes before width, after the length and one precision byte: 01 E0 02 80
                // means 480 high and 640 wide.
                int h = (b[i + 5] << 8) | b[i + 6], w = (b[i + 7] << 8) | b[i + 8];
                if (w == 0 || h == 0) return std::nullopt;
                return std::pair<int, int>{w, h};
            }
            // Image data or the end of the file came before any frame header, so there is no size
            // to report.
            if (marker == 0xD9 || marker == 0xDA) return std::nullopt;
            // The length counts its own two bytes but not the marker: FF E0 00 10 moves i on by
            // 18.
            i += 2 + len;
        }
    }
    return std::nullopt;
}

int RemotePicture::runningDownloads() { return Downloads::instance().running(); }

void RemotePicture::load(const std::string& url) {
    // Drops any earlier download first, so an object follows one job at a time and an old result
    // cannot arrive late.
    close();
    _url = url;
    _error.clear();
    auto job = std::make_shared<Job>();
    job->url = url;
    job->limits = limits();
    _job = job;
    // A refused address also completes its job, so the listener hears IO_ERROR from a later frame
    // and not from inside load().
    if (acceptedAddress(url)) Downloads::instance().start(job);
    else job->complete(false, "only http and https addresses are loaded");
    addEventListener(Event::ENTER_FRAME, on(this, &RemotePicture::onFrame));
}

// Ends the download without dispatching an event; a picture already shown stays in place.
void RemotePicture::close() {
    if (!_job) return;
    _job->cancelled = true;
    _job.reset();
    removeEventListener(Event::ENTER_FRAME, on(this, &RemotePicture::onFrame));
}

void RemotePicture::onFrame(Event&) {
    if (!_job) return;
    bool ok;
    std::string why;
    std::vector<std::uint8_t> bytes;
    {
        // The lock covers only taking the result; decoding comes after it is released.
        std::lock_guard<std::mutex> lock(_job->m);
        if (!_job->done) return;
        ok = _job->ok;
        why = _job->why;
        bytes = std::move(_job->bytes);
    }
    // The job and the frame listener go before finish() dispatches, so a handler can call load()
    // again without its new download being undone here.
    _job.reset();
    removeEventListener(Event::ENTER_FRAME, on(this, &RemotePicture::onFrame));
    finish(ok, why, std::move(bytes));
}

void RemotePicture::finish(bool ok, const std::string& why, std::vector<std::uint8_t> bytes) {
    auto keep = pin();
    BitmapDataPtr data;
    if (ok) {
        auto size = pictureSize(bytes);
        // Read now and not from the job, so a side limit changed during the download applies.
        int maxSide = limits().maxSide;
        if (!size) {
            ok = false;
            _error = "not a PNG or JPEG picture";
        } else if (size->first > maxSide || size->second > maxSide) {
            ok = false;
            // The decode runs only when the size checks have passed, and leaves its result in data
            // for the bitmap below.
            _error = "picture larger than the side limit";
        } else if (!(data = BitmapData::loadImage(bytes)) || data->width() <= 0) {
            ok = false;
            _error = "picture could not be decoded";
        }
    } else {
        _error = why;
    }
    if (!ok) {
        dispatch(IO_ERROR);
        return;
    }
    // Reached only after a successful decode, so a failed load keeps the earlier picture. The
    // parent is checked because other code may have moved or removed the bitmap.
    if (_content && _content->parentRaw() == this) removeChild(_content.get());
    _content = std::make_shared<Bitmap>(data);
    addChild(_content);
    dispatch(Event::COMPLETE);
}

}  // namespace eng
