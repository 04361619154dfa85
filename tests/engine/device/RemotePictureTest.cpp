/*
 * Runs RemotePicture against an HTTP server on the same machine and checks what reaches the game:
 * one COMPLETE with a decoded picture, one IO_ERROR with a message, or nothing once the load was
 * closed or dropped. Downloads go on beside the game and are delivered by its frames, so the tests
 * run frames with short real sleeps in between until something is reported or the time is up.
 * Helper functions make the picture bytes, including JPEGs coded in unusual ways. The limits are
 * shared by all pictures, so the fixture saves and restores them.
 */
#include "engine/device/RemotePicture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <jpeglib.h>

#include "DisguisedUrls.h"
#include "engine/device/LocalHttpServer.h"
#include "engine/events/Listener.h"
#include "support/TestWorld.h"

namespace {

using eng::RemotePicture;
using test::LocalHttpServer;

// One flat colour, written as alpha, red, green and blue from the highest byte down, so any pixel
// can stand for the whole picture.
std::vector<std::uint8_t> pngBytes(int w, int h, std::uint32_t argb) {
    eng::BitmapData b(w, h, true, argb);
    return b.encodePNG();
}

// GLib allocates the encoded buffer, so it is copied into the vector first and then released with
// g_free. The pixbuf has its own reference to give back.
std::vector<std::uint8_t> jpegBytes(int w, int h) {
    GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h);
    gdk_pixbuf_fill(pb, 0x2080E0FF);
    gchar* buf = nullptr;
    gsize len = 0;
    gdk_pixbuf_save_to_buffer(pb, &buf, &len, "jpeg", nullptr, "quality", "95", nullptr);
    std::vector<std::uint8_t> out(buf, buf + len);
    g_free(buf);
    g_object_unref(pb);
    return out;
}

// How a generated JPEG is coded.
struct JpegCoding {
    bool arithmetic = false;
    bool progressive = false;
    bool scanPerCoefficient = false;  // progressive with one scan for each coefficient of each colour
    bool cmyk = false;  // as print software writes it: inverted CMYK with an Adobe marker
    std::size_t cutAfterFirstScanHeader = 0;  // when not 0, only this many bytes of the first scan's data are kept
};

// A w x h picture of stripes, coded by libjpeg as asked.
std::vector<std::uint8_t> jpegCoded(int w, int h, const JpegCoding& coding) {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    // The error handler has to be in place before the compressor is created, since creating it can
    // already report an error.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    // Starting from null and 0 makes jpeg_mem_dest allocate the buffer itself. It belongs to the
    // caller afterwards, which is why it is freed at the end with std::free.
    unsigned char* buf = nullptr;
    unsigned long len = 0;
    jpeg_mem_dest(&c, &buf, &len);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    const int channels = coding.cmyk ? 4 : 3;
    c.input_components = channels;
    c.in_color_space = coding.cmyk ? JCS_CMYK : JCS_RGB;
    // Reads the input colour space set above and fills in every other parameter. Quality,
    // arithmetic coding and the scan list must therefore come after it, or they would be
    // overwritten.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    c.arith_code = coding.arithmetic;
    // Declared outside the branch because the compressor keeps only a pointer to the entries,
    // which must live until compression has finished.
    std::vector<jpeg_scan_info> scans;
    if (coding.scanPerCoefficient) {
        // The first scan holds coefficient 0 of all three colours. The loop adds one for each of
        // the other 63 in each colour, 3 * 63 = 189, which makes 190 scans for one small picture.
        scans.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
        for (int comp = 0; comp < 3; ++comp)
            for (int k = 1; k < 64; ++k) scans.push_back({1, {comp, 0, 0, 0}, k, k, 0, 0});
        c.scan_info = scans.data();
        c.num_scans = int(scans.size());
    } else if (coding.progressive) {
        jpeg_simple_progression(&c);
    }
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> row(std::size_t(w) * channels);
    // Red changes every ten rows: rows 0 to 9 are bright at 220 and rows 10 to 19 dark at 30.
    // Tests look at rows 4 and 14, far enough from an edge for the loss in a JPEG not to matter.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Inverted CMYK with no black reads as the same red, green and blue.
            row[std::size_t(x) * channels] = JSAMPLE(y % 20 < 10 ? 220 : 30);
            row[std::size_t(x) * channels + 1] = JSAMPLE(90);
            row[std::size_t(x) * channels + 2] = JSAMPLE(x * 20);
            if (coding.cmyk) row[std::size_t(x) * channels + 3] = JSAMPLE(255);
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<std::uint8_t> out(buf, buf + len);
    std::free(buf);
    if (coding.cutAfterFirstScanHeader > 0) {
        // Looks for the marker FF DA that begins a scan, starting behind the two bytes that open
        // the file. The two bytes after the marker give the header's length, high byte first and
        // counting themselves. With three colours that length is 12, so 2 + 12 = 14 bytes are
        // kept, and then the wanted number of data bytes.
        for (std::size_t i = 2; i + 3 < out.size(); ++i) {
            if (out[i] == 0xFF && out[i + 1] == 0xDA) {
                std::size_t header = 2 + ((std::size_t(out[i + 2]) << 8) | out[i + 3]);
                out.resize(i + header + coding.cutAfterFirstScanHeader);
                break;
            }
        }
    }
    return out;
}

LocalHttpServer::Reply reply(std::vector<std::uint8_t> body, int status = 200) {
    LocalHttpServer::Reply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

class RemotePictureTest : public ::testing::Test {
protected:
    // A proxy set in the environment could otherwise take the requests meant for the server on
    // this machine.
    void SetUp() override {
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        saved = RemotePicture::limits();
    }
    // The picture goes first, so a download still running has nobody to deliver to. The wait ends
    // after ten seconds at the latest, so a stuck download cannot hold up the whole run.
    void TearDown() override {
        picture.reset();
        RemotePicture::setLimits(saved);
        // No download of one test may deliver into the next.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (RemotePicture::runningDownloads() > 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    // Starts a load and counts its events.
    void start(const std::string& url) {
        // Replaces the picture of an earlier load. The counters are left as they are, so a test
        // that starts several loads sets them back to 0 itself.
        picture = std::make_shared<RemotePicture>();
        picture->addEventListener(eng::Event::COMPLETE, eng::on(picture.get(), "ok", [this](eng::Event&) { ++completes; }));
        picture->addEventListener(RemotePicture::IO_ERROR, eng::on(picture.get(), "err", [this](eng::Event&) { ++errors; }));
        picture->load(url);
    }
    // Runs frames until the load has reported (at most a few seconds of real time).
    void runUntilReported() {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        // Either event ends the loop. Frames pass much faster than real time here, so the sleep is
        // what gives the download a chance to finish. When time runs out the function just
        // returns, and the caller's checks on the counters fail.
        while (completes + errors == 0 && std::chrono::steady_clock::now() < until) {
            world.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    test::TestWorld world;
    LocalHttpServer server;
    std::shared_ptr<RemotePicture> picture;
    int completes = 0, errors = 0;
    RemotePicture::Limits saved;
};

TEST_F(RemotePictureTest, APngArrivesOnALaterFrameAndIsShown) {
    server.route("/icon.png", reply(pngBytes(24, 16, 0xFF10C020)));
    start(server.url("/icon.png"));
    EXPECT_EQ(completes, 0) << "nothing is delivered inside load";
    EXPECT_TRUE(picture->loading());
    runUntilReported();
    ASSERT_EQ(completes, 1) << picture->error();
    EXPECT_EQ(errors, 0);
    EXPECT_FALSE(picture->loading());
    ASSERT_TRUE(picture->content());
    // The loaded picture must hang below the RemotePicture itself, or it would not be drawn with
    // it.
    EXPECT_EQ(picture->content()->parentRaw(), picture.get());
    EXPECT_EQ(picture->width(), 24);
    EXPECT_EQ(picture->height(), 16);
    // PNG loses nothing, so the exact colour must come back.
    EXPECT_EQ(picture->content()->bitmapData()->getPixel32(3, 3), 0xFF10C020u);
    world.frames(5);
    EXPECT_EQ(completes, 1) << "one load, one event";
}

TEST_F(RemotePictureTest, AJpegArrivesAndARedirectBetweenWebAddressesIsFollowed) {
    server.route("/photo.jpg", reply(jpegBytes(20, 10)));
    LocalHttpServer::Reply moved;
    moved.status = 302;
    moved.location = server.url("/photo.jpg");
    server.route("/moved", moved);
    start(server.url("/moved"));
    runUntilReported();
    ASSERT_EQ(completes, 1) << picture->error();
    EXPECT_EQ(picture->content()->bitmapData()->width(), 20);
    EXPECT_EQ(picture->content()->bitmapData()->height(), 10);
    // One request at the final address: the redirect was followed once, and the picture was not
    // fetched again.
    EXPECT_EQ(server.hits("/photo.jpg"), 1);
}

TEST_F(RemotePictureTest, EverythingButAPngOrJpegWithinTheLimitsFails) {
    // Tight limits let small and quick replies break them: 9000 bytes against 4000, a stall of
    // 3000 ms against 400, and a side of 65 against 64.
    RemotePicture::Limits small = saved;
    small.maxBytes = 4000;
    small.timeoutMs = 400;
    small.maxSide = 64;
    RemotePicture::setLimits(small);

    std::vector<std::uint8_t> text{'<', 'h', 't', 'm', 'l', '>'};
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>";
    std::vector<std::uint8_t> gif{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
    auto broken = pngBytes(8, 8, 0xFFFFFFFF);
    // 8 bytes of signature and 25 of the header chunk fit into 40, so the size can be read and the
    // failure has to come from decoding.
    broken.resize(40);  // the header survives, the pixels do not
    LocalHttpServer::Reply slow = reply(pngBytes(4, 4, 0xFF000000));
    slow.stallMs = 3000;
    LocalHttpServer::Reply hang;
    hang.hang = true;
    LocalHttpServer::Reply toFile;
    toFile.status = 302;
    // The first address is a proper web address. Only the target of the redirect is not, so the
    // target has to be checked as well.
    toFile.location = "file:///etc/hostname";
    std::vector<std::uint8_t> large(9000, 0x55);
    const auto signature = pngBytes(4, 4, 0);
    std::copy(signature.begin(), signature.begin() + 8, large.begin());  // a PNG signature, then far too much

    // The body is a proper picture, so only the status 404 can make this load fail.
    server.route("/missing.png", reply(pngBytes(4, 4, 0), 404));
    server.route("/page", reply(text));
    server.route("/vector.svg", reply(std::vector<std::uint8_t>(svg.begin(), svg.end())));
    server.route("/anim.gif", reply(gif));
    server.route("/broken.png", reply(broken));
    server.route("/huge.png", reply(pngBytes(65, 10, 0xFF000000)));
    server.route("/large.png", reply(large));
    server.route("/slow.png", slow);
    server.route("/hang.png", hang);
    server.route("/tofile", toFile);
    // Status 200 with no bytes at all must not count as a success.
    server.route("/empty", reply({}));

    for (const char* path : {"/missing.png", "/page", "/vector.svg", "/anim.gif", "/broken.png", "/huge.png", "/large.png",
                             "/slow.png", "/hang.png", "/tofile", "/empty"}) {
        SCOPED_TRACE(path);
        completes = errors = 0;
        start(server.url(path));
        runUntilReported();
        EXPECT_EQ(completes, 0);
        // Exactly one error, whichever of the reasons applied.
        EXPECT_EQ(errors, 1);
        EXPECT_FALSE(picture->content());
        EXPECT_FALSE(picture->error().empty());
        EXPECT_EQ(picture->numChildren(), 0);
    }
}

// Pictures are decoded on the game's thread, so every one must be decoded or refused within a
// bounded amount of work. An arithmetic-coded progressive picture cut after its first scan header
// (about 200 bytes, with a small header size that passes the side limit) kept a decoder waiting
// for more data busy for minutes, and the frame never returned.
TEST_F(RemotePictureTest, JpegsWhoseDecodingIsNotBoundedAreRefusedAndTheFramesGoOn) {
    struct Case {
        const char* path;
        JpegCoding coding;
    };
    // Each picture breaks the bounds in its own way: by arithmetic coding, by 190 scans, or by
    // data that ends early. The first combines arithmetic coding, progressive scans and a cut.
    const Case refused[] = {
        {"/frozen.jpg", {.arithmetic = true, .progressive = true, .cutAfterFirstScanHeader = 1}},
        {"/arithmetic.jpg", {.arithmetic = true}},
        {"/every-coefficient-a-scan.jpg", {.scanPerCoefficient = true}},
        {"/cut-short.jpg", {.progressive = true, .cutAfterFirstScanHeader = 20}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path);
        auto bytes = jpegCoded(9, 250, c.coding);
        // The header still tells a valid size, so the refusal below does not come from an
        // unreadable header.
        ASSERT_TRUE(RemotePicture::pictureSize(bytes));
        EXPECT_EQ(*RemotePicture::pictureSize(bytes), (std::pair<int, int>{9, 250}));
        server.route(c.path, reply(bytes));
        completes = errors = 0;
        start(server.url(c.path));
        runUntilReported();
        EXPECT_EQ(completes, 0);
        ASSERT_EQ(errors, 1);
        EXPECT_EQ(picture->error(), "picture could not be decoded");
        EXPECT_EQ(picture->numChildren(), 0);
        // The game has to keep running after each refusal.
        world.frames(2);
    }
    // Keeps the first case as small as described above, so no limit on the number of bytes could
    // be what stops it.
    EXPECT_LT(jpegCoded(9, 250, refused[0].coding).size(), 210u);

    // An ordinary progressive picture, the same in sequential order and in print colours still arrive.
    for (JpegCoding coding : {JpegCoding{.progressive = true}, JpegCoding{}, JpegCoding{.cmyk = true}}) {
        SCOPED_TRACE(coding.progressive ? "progressive" : coding.cmyk ? "cmyk" : "sequential");
        server.route("/fine.jpg", reply(jpegCoded(9, 250, coding)));
        completes = errors = 0;
        start(server.url("/fine.jpg"));
        runUntilReported();
        ASSERT_EQ(completes, 1) << picture->error();
        auto data = picture->content()->bitmapData();
        EXPECT_EQ(data->width(), 9);
        EXPECT_EQ(data->height(), 250);
        // Shifting by 16 leaves red in the lowest byte. Row 4 was written as 220 and row 14 as 30.
        // The bounds of 180 and 70 leave room for what JPEG coding changes.
        std::uint32_t red = (data->getPixel32(4, 4) >> 16) & 0xFF, dark = (data->getPixel32(4, 14) >> 16) & 0xFF;
        EXPECT_GT(red, 180u);
        EXPECT_LT(dark, 70u);
        EXPECT_EQ(data->getPixel32(4, 4) >> 24, 0xFFu);
    }
}

TEST_F(RemotePictureTest, AddressesThatAreNotWebAddressesAreNeverFetched) {
    // The route exists, so a count of 0 at the end means that no request was made, and not that
    // the path was unknown.
    server.route("/icon.png", reply(pngBytes(4, 4, 0xFF000000)));
    std::string port = std::to_string(server.port());
    // Besides other schemes the list has addresses without a host, one with a line break that
    // would add a header to the request, and one with a space.
    for (const std::string& url : {std::string("file:///etc/hostname"), "ftp://127.0.0.1:" + port + "/icon.png",
                                   "gopher://127.0.0.1:" + port + "/icon.png", std::string("javascript:alert(1)"),
                                   std::string("icon.png"), std::string(""), std::string("http://"), std::string("http:///icon.png"),
                                   "http://127.0.0.1:" + port + "/icon.png\r\nHost: evil", "http://127.0.0.1:" + port + "/a b.png"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(RemotePicture::acceptedAddress(url));
        completes = errors = 0;
        start(url);
        EXPECT_EQ(errors, 0) << "a refusal, too, is told on a later frame";
        runUntilReported();
        EXPECT_EQ(errors, 1);
    }
    // These are only put to the address check and never loaded.
    for (const char* url : test::DISGUISED_URLS) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(RemotePicture::acceptedAddress(url));
    }
    EXPECT_EQ(server.hits("/icon.png"), 0);
    // The scheme counts in any mix of upper and lower case.
    EXPECT_TRUE(RemotePicture::acceptedAddress("HTTPS://example.org/x.png"));
}

TEST_F(RemotePictureTest, AClosedOrDiscardedLoadDeliversNothing) {
    LocalHttpServer::Reply slow = reply(pngBytes(4, 4, 0xFF000000));
    slow.stallMs = 150;
    server.route("/slow.png", slow);
    start(server.url("/slow.png"));
    picture->close();
    EXPECT_FALSE(picture->loading());
    // 400 ms is well beyond the server's 150 ms stall, so a late delivery would happen inside this
    // loop.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    while (std::chrono::steady_clock::now() < until) {
        world.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(completes + errors, 0);
    EXPECT_FALSE(picture->content());

    start(server.url("/slow.png"));
    picture.reset();  // the download goes on beside the game and is dropped
    // Forty rounds with at least 5 ms of sleep make 200 ms, again longer than the stall.
    for (int i = 0; i < 40; ++i) {
        world.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(completes + errors, 0);
}

TEST_F(RemotePictureTest, ANewLoadReplacesTheOneRunning) {
    LocalHttpServer::Reply slow = reply(pngBytes(4, 4, 0xFFFF0000));
    slow.stallMs = 200;
    server.route("/slow.png", slow);
    server.route("/fast.png", reply(pngBytes(6, 6, 0xFF0000FF)));
    start(server.url("/slow.png"));
    // Called on the same picture without close(), so its listeners stay. The one COMPLETE they
    // count must belong to the second address.
    picture->load(server.url("/fast.png"));
    runUntilReported();
    ASSERT_EQ(completes, 1);
    EXPECT_EQ(picture->url(), server.url("/fast.png"));
    EXPECT_EQ(picture->content()->bitmapData()->width(), 6);
    // The first reply is held back for 200 ms. These 400 ms let it arrive and show that it neither
    // sends an event nor replaces the picture.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    while (std::chrono::steady_clock::now() < until) {
        world.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(picture->content()->bitmapData()->width(), 6);
}

// pictureSize() works on the raw bytes and gives an empty result where it finds no size: for
// another format, for a JPEG that ends right after its opening bytes, and for no bytes at all.
TEST(RemotePictureSize, HeadersOfPngAndJpegTellTheSize) {
    auto png = eng::BitmapData(33, 7).encodePNG();
    ASSERT_TRUE(RemotePicture::pictureSize(png));
    EXPECT_EQ(*RemotePicture::pictureSize(png), (std::pair<int, int>{33, 7}));
    auto jpg = jpegBytes(41, 9);
    ASSERT_TRUE(RemotePicture::pictureSize(jpg));
    EXPECT_EQ(*RemotePicture::pictureSize(jpg), (std::pair<int, int>{41, 9}));
    EXPECT_FALSE(RemotePicture::pictureSize({'G', 'I', 'F', '8', '9', 'a'}));
    EXPECT_FALSE(RemotePicture::pictureSize({0xFF, 0xD8, 0xFF}));
    EXPECT_FALSE(RemotePicture::pictureSize({}));
}

}  // namespace
