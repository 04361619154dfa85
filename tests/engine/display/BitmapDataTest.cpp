/*
 * Exercises bitmaps as pixel stores and as picture files. Most tests start from one small sample
 * whose pixels differ in alpha, then change it, encode and decode it, or dispose of it, and
 * compare the pixels that come out. Damaged input, impossible paths and bitmaps without pixels
 * must end in a null, false or empty result. The JPEG test makes its own input with gdk-pixbuf and
 * is skipped where that cannot encode one.
 */
#include <gtest/gtest.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <zlib.h>

#include "engine/display/BitmapData.h"
#include "engine/display/Shape.h"

namespace {

// The sample mixes a partly transparent background with an opaque, a fully transparent and a half
// transparent pixel, so a mistake in alpha handling shows up in at least one of them.
std::shared_ptr<eng::BitmapData> sample(bool transparent) {
    auto b = std::make_shared<eng::BitmapData>(5, 3, transparent, 0x80102030);
    b->setPixel32(0, 0, 0xFFFF0000);
    // White under alpha 0 is deliberate data: storage with premultiplied colour would lose it, and
    // the pixel comparison after a round trip would fail.
    b->setPixel32(4, 2, 0x00FFFFFF);
    b->setPixel32(2, 1, 0x7F00FF00);
    return b;
}

TEST(BitmapData, PixelsAreStraightArgbAndOpaqueBitmapsStayOpaque) {
    auto t = sample(true);
    EXPECT_EQ(t->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(t->getPixel32(1, 0), 0x80102030u);
    EXPECT_EQ(t->getPixel32(2, 1), 0x7F00FF00u);
    EXPECT_EQ(t->getPixel32(-1, 0), 0u);
    EXPECT_EQ(t->getPixel32(5, 0), 0u);
    t->setPixel32(9, 9, 0xFFFFFFFF);  // outside: ignored
    auto o = sample(false);
    // Without transparency the alpha byte is forced to FF and the colour is kept: 0x80102030 reads
    // back as 0xFF102030.
    EXPECT_EQ(o->getPixel32(1, 0), 0xFF102030u);
    EXPECT_EQ(o->getPixel32(4, 2), 0xFFFFFFFFu);
}

TEST(BitmapData, FillRectIsClippedToTheBitmap) {
    eng::BitmapData b(4, 4, true);
    auto v = b.version();
    // The rectangle spans x -2 to 2 and y 2 to 11, so only columns 0 and 1 of rows 2 and 3 lie
    // inside the 4 x 4 bitmap.
    b.fillRect({-2, 2, 4, 9}, 0xFF0000FF);
    EXPECT_GT(b.version(), v);
    EXPECT_EQ(b.getPixel32(0, 3), 0xFF0000FFu);
    EXPECT_EQ(b.getPixel32(1, 2), 0xFF0000FFu);
    EXPECT_EQ(b.getPixel32(2, 2), 0u);
    EXPECT_EQ(b.getPixel32(0, 1), 0u);
}

TEST(BitmapData, PngRoundTripKeepsEveryPixel) {
    for (bool transparent : {true, false}) {
        auto b = sample(transparent);
        auto bytes = b->encodePNG();
        ASSERT_FALSE(bytes.empty());
        auto back = eng::BitmapData::loadPNG(bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->width(), 5);
        EXPECT_EQ(back->height(), 3);
        EXPECT_EQ(back->transparent(), transparent);
        EXPECT_EQ(back->pixels(), b->pixels());
    }
}

TEST(BitmapData, SavedFilesLoadBackAndFailuresAreReported) {
    // The process id in the name keeps test runs that happen at the same time out of each other's
    // directory.
    auto dir = std::filesystem::temp_directory_path() / ("bitmapdata-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = (dir / "shot.png").string();
    auto b = sample(true);
    ASSERT_TRUE(b->savePNG(path));
    // A successful save must not leave its temporary file beside the target.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    auto back = eng::BitmapData::loadFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels(), b->pixels());
    // Saving does not create missing directories; it reports failure instead.
    EXPECT_FALSE(b->savePNG((dir / "missing" / "x.png").string()));
    EXPECT_FALSE(eng::BitmapData::loadFile((dir / "nothing.png").string()));
    eng::BitmapData empty(0, 0);
    EXPECT_FALSE(empty.savePNG(path + "2"));
    std::filesystem::remove_all(dir);
}

TEST(BitmapData, CorruptPicturesGiveNullNotACrash) {
    auto good = sample(true)->encodePNG();
    std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {1, 2, 3},
        std::vector<std::uint8_t>(good.begin(), good.begin() + 8),
        std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2),
        {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F'},
    };
    // The PNG signature and header chunk fill the first 33 bytes, so damage from byte 40 on leaves
    // a valid header and strikes the chunks behind it.
    auto flipped = good;
    for (std::size_t i = 40; i < flipped.size(); i += 7) flipped[i] ^= 0x5A;
    bad.push_back(flipped);
    // A well-formed header claiming a picture far too large to allocate.
    auto huge = good;
    // The PNG header holds the width as four big-endian bytes at offset 16; 0x000186A0 is 100000.
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;  // 100000 wide
    // The checksum covers the chunk type and its 13 data bytes, 17 in all from offset 12. It is
    // recomputed and stored big-endian at offset 29, so that the picture is not turned down merely
    // for a wrong checksum.
    uLong crc = crc32(0, &huge[12], 17);
    for (int i = 0; i < 4; ++i) huge[29 + i] = std::uint8_t(crc >> (24 - 8 * i));
    bad.push_back(huge);
    for (std::size_t i = 0; i < bad.size(); ++i) {
        EXPECT_FALSE(eng::BitmapData::loadPNG(bad[i])) << "case " << i;
        EXPECT_FALSE(eng::BitmapData::loadImage(bad[i])) << "case " << i;
    }
}

TEST(BitmapData, JpegPicturesDecode) {
    GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 16, 8);
    ASSERT_TRUE(pb);
    // The fill colour is in RGBA order, which gives red 0x20, green 0x80 and blue 0xE0 in the
    // checks below.
    gdk_pixbuf_fill(pb, 0x2080E0FF);
    gchar* buf = nullptr;
    gsize len = 0;
    bool saved = gdk_pixbuf_save_to_buffer(pb, &buf, &len, "jpeg", nullptr, "quality", "95", nullptr);
    g_object_unref(pb);
    if (!saved) GTEST_SKIP() << "no JPEG encoder here";
    // The bytes are copied because the encoder's buffer belongs to GLib and is freed with g_free
    // right after.
    std::vector<std::uint8_t> bytes(buf, buf + len);
    g_free(buf);
    auto b = eng::BitmapData::loadImage(bytes);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->width(), 16);
    EXPECT_EQ(b->height(), 8);
    EXPECT_FALSE(b->transparent());
    std::uint32_t p = b->getPixel32(7, 4);
    // JPEG is lossy, so each channel may be off by up to 4.
    EXPECT_NEAR(int((p >> 16) & 0xFF), 0x20, 4);
    EXPECT_NEAR(int((p >> 8) & 0xFF), 0x80, 4);
    EXPECT_NEAR(int(p & 0xFF), 0xE0, 4);
}

TEST(BitmapData, DrawWithoutARendererLeavesThePixels) {
    auto b = sample(true);
    auto before = b->pixels();
    eng::Shape s;
    s.graphics().beginFill(0);
    s.graphics().drawRect(0, 0, 10, 10);
    b->draw(s);
    EXPECT_EQ(b->pixels(), before);
}

TEST(BitmapData, DisposedBitmapsAreEmpty) {
    auto b = sample(true);
    b->dispose();
    EXPECT_EQ(b->width(), 0);
    EXPECT_EQ(b->getPixel32(0, 0), 0u);
    EXPECT_TRUE(b->encodePNG().empty());
    // Filling a disposed bitmap must be harmless, although the rectangle is not empty.
    b->fillRect({0, 0, 5, 5}, 0xFFFFFFFF);
    // A negative size gives an empty bitmap rather than a huge allocation.
    eng::BitmapData negative(-4, 10);
    EXPECT_EQ(negative.width(), 0);
    EXPECT_TRUE(negative.pixels().empty());
}

}  // namespace
