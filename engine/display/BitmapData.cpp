#include "engine/display/BitmapData.h"

#include <png.h>
// clang-format off
#include <cstdio>  // before jpeglib.h, which uses FILE without including it
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/ReadFile.h"

namespace eng {

namespace {
// Null until setDrawHook() is called; one hook serves all bitmaps.
BitmapData::DrawHook gDrawHook = nullptr;

// Larger pictures are refused rather than risking a huge allocation from a hostile header.
constexpr int MAX_SIDE = 16384;
constexpr long long MAX_PIXELS = 64LL * 1024 * 1024;

// A progressive JPEG with more scans than this is refused; ordinary ones have ten or fewer.
constexpr int MAX_JPEG_SCANS = 32;
// Damaged-data warnings read past before a JPEG is given up.
constexpr int MAX_JPEG_WARNINGS = 16;

// Both limits are needed: 16384 x 16384 passes the side check but has 268,435,456 pixels against
// 67,108,864 allowed, while 8192 x 8192 just fits. The sides are tested first, so the long long
// product cannot overflow.
bool sizeAcceptable(long long w, long long h) { return w > 0 && h > 0 && w <= MAX_SIDE && h <= MAX_SIDE && w * h <= MAX_PIXELS; }

// The read position in a byte vector it does not own; the vector must outlive the decoding.
struct PngReader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t pos = 0;
};

void pngRead(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
    // png_error does not return, so the copy below runs only when n bytes are left.
    if (r->pos + n > r->bytes->size()) png_error(png, "truncated");
    std::memcpy(out, r->bytes->data() + r->pos, n);
    r->pos += n;
}

void pngWrite(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// Output goes straight to a vector, so there is nothing to flush. It is still passed, because
// libpng replaces a null flush function with its own, which expects a FILE.
void pngFlush(png_structp) {}

// libpng reports problems through longjmp; nothing is printed.
void pngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWarning(png_structp, png_const_charp) {}

// The length is checked first because png_sig_cmp reads eight bytes.
bool isPNG(const std::vector<std::uint8_t>& b) { return b.size() >= 8 && png_sig_cmp(b.data(), 0, 8) == 0; }
bool isJPEG(const std::vector<std::uint8_t>& b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

// JPEG through libjpeg, reading from memory (never waiting for more data: a file cut short ends
// where it stops). Pictures come from the host and the web, so the decoder's work is bounded up
// front: arithmetic coding is refused, and a progressive file may
// hold at most MAX_JPEG_SCANS scans, each of which is one pass over the picture. Its work is then
// at most that many passes over a picture whose size sizeAcceptable() already limits.
struct JpegFailure {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    int warnings = 0;
};

[[noreturn]] void jpegFail(j_common_ptr c) { std::longjmp(reinterpret_cast<JpegFailure*>(c->err)->jump, 1); }

void jpegMessage(j_common_ptr c, int level) {
    auto* f = reinterpret_cast<JpegFailure*>(c->err);
    if (level >= 0) return;  // trace messages
    // A file cut short is a failed picture; other damage is read past, a bounded number of times.
    if (c->err->msg_code == JWRN_JPEG_EOF || ++f->warnings > MAX_JPEG_WARNINGS) jpegFail(c);
}

void jpegProgress(j_common_ptr c) {
    auto* d = reinterpret_cast<j_decompress_ptr>(c);
    if (d->input_scan_number > MAX_JPEG_SCANS) jpegFail(c);
}

// libjpeg reports failure by the jump back to the setjmp; what it allocated goes with
// jpeg_destroy_decompress, and our own objects are made before the setjmp and freed on return.
std::shared_ptr<BitmapData> decodeJPEG(const std::vector<std::uint8_t>& bytes) {
    jpeg_decompress_struct d{};
    JpegFailure failure{};
    jpeg_progress_mgr progress{};
    std::shared_ptr<BitmapData> result;
    std::vector<JSAMPLE> row;
    d.err = jpeg_std_error(&failure.mgr);
    failure.mgr.error_exit = jpegFail;
    failure.mgr.emit_message = jpegMessage;
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&d);
        return nullptr;
    }
    jpeg_create_decompress(&d);
    progress.progress_monitor = jpegProgress;
    d.progress = &progress;
    jpeg_mem_src(&d, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&d, TRUE) != JPEG_HEADER_OK) jpegFail(reinterpret_cast<j_common_ptr>(&d));
    if (d.arith_code || !sizeAcceptable(d.image_width, d.image_height)) jpegFail(reinterpret_cast<j_common_ptr>(&d));
    bool cmyk = d.jpeg_color_space == JCS_CMYK || d.jpeg_color_space == JCS_YCCK;
    d.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&d);
    int w = int(d.output_width), h = int(d.output_height), channels = d.output_components;
    if (!sizeAcceptable(w, h) || channels != (cmyk ? 4 : 3)) jpegFail(reinterpret_cast<j_common_ptr>(&d));
    result = std::make_shared<BitmapData>(w, h, false);
    row.resize(std::size_t(w) * channels);
    auto& px = result->pixels();
    while (d.output_scanline < d.output_height) {
        std::size_t y = d.output_scanline;
        JSAMPROW rows[1] = {row.data()};
        if (jpeg_read_scanlines(&d, rows, 1) != 1) jpegFail(reinterpret_cast<j_common_ptr>(&d));
        for (int x = 0; x < w; ++x) {
            const JSAMPLE* s = &row[std::size_t(x) * channels];
            std::uint8_t* o = &px[(y * w + x) * 4];
            if (cmyk) {
                // Adobe's files store CMYK inverted (each channel is "how much is left"); others
                // store the ink itself.
                auto left = [&](int i) { return d.saw_Adobe_marker ? int(s[i]) : 255 - int(s[i]); };
                o[0] = std::uint8_t(left(0) * left(3) / 255);
                o[1] = std::uint8_t(left(1) * left(3) / 255);
                o[2] = std::uint8_t(left(2) * left(3) / 255);
            } else {
                o[0] = s[0];
                o[1] = s[1];
                o[2] = s[2];
            }
            o[3] = 255;
        }
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    result->markChanged();
    return result;
}
}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillARGB)
    : _w(std::max(0, width)), _h(std::max(0, height)), _transparent(transparent) {
    // A refused size gives an empty 0 x 0 bitmap, not an error; a caller can tell by width() and
    // height().
    if (!sizeAcceptable(_w, _h)) _w = _h = 0;
    _px.resize(std::size_t(_w) * _h * 4);
    fillRect({0, 0, double(_w), double(_h)}, fillARGB);
    // fillRect() has raised the counter; a new bitmap starts at 0.
    _version = 0;
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    // Outside the picture the answer is 0, the same as for a transparent black pixel.
    if (x < 0 || y < 0 || x >= _w || y >= _h) return 0;
    const std::uint8_t* p = &_px[(std::size_t(y) * _w + x) * 4];
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= _w || y >= _h) return;
    std::uint8_t* p = &_px[(std::size_t(y) * _w + x) * 4];
    p[0] = (argb >> 16) & 0xFF;
    p[1] = (argb >> 8) & 0xFF;
    p[2] = argb & 0xFF;
    // An opaque bitmap keeps alpha at 255 whatever the caller passes.
    p[3] = _transparent ? (argb >> 24) & 0xFF : 0xFF;
    markChanged();
}

void BitmapData::fillRect(const Rect& r, std::uint32_t argb) {
    // Fractional edges grow outwards to whole pixels, then are clipped to the bitmap: edges at 1.5
    // and 3.5 fill columns 1 to 3.
    int x0 = std::max(0, int(std::floor(r.x))), y0 = std::max(0, int(std::floor(r.y)));
    int x1 = std::min(_w, int(std::ceil(r.right()))), y1 = std::min(_h, int(std::ceil(r.bottom())));
    std::uint8_t c[4] = {std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb),
                         std::uint8_t(_transparent ? argb >> 24 : 0xFF)};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) std::memcpy(&_px[(std::size_t(y) * _w + x) * 4], c, 4);
    markChanged();
}

void BitmapData::setDrawHook(DrawHook h) { gDrawHook = h; }

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix) {
    if (gDrawHook && _w > 0 && _h > 0) {
        gDrawHook(*this, source, matrix);
        markChanged();
    }
}

void BitmapData::dispose() {
    // With a zero size the bounds checks in the pixel methods turn every coordinate away, so none
    // reaches the freed buffer.
    _w = _h = 0;
    _px.clear();
    _px.shrink_to_fit();
    markChanged();
}

std::shared_ptr<BitmapData> BitmapData::loadPNG(const std::vector<std::uint8_t>& bytes) {
    if (!isPNG(bytes)) return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png) return nullptr;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    // Declared before setjmp so a longjmp out of libpng leaves them in a defined state.
    std::shared_ptr<BitmapData> result;
    std::vector<png_bytep> rows;
    PngReader reader{&bytes};
    // setjmp returns 0 at first; a later png_error, from libpng or from the checks below, comes
    // back here with 1 and the load ends in null.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    png_set_read_fn(png, &reader, pngRead);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // Checked on the header alone, before memory for the pixels is taken.
    if (!sizeAcceptable(w, h)) png_error(png, "too large");
    int colorType = png_get_color_type(png, info);
    // Read before the transformations, since it records whether the source had transparency; the
    // buffer gets an alpha byte either way.
    bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    // From here each format is brought to 8-bit RGBA: palettes, low-depth gray and tRNS are
    // expanded, 16-bit samples cut to 8, gray turned into RGB, and alpha 255 added where there is
    // none.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // libpng writes rows straight into the result, so a row must be exactly four bytes per pixel,
    // 40 bytes for a width of 10.
    if (png_get_rowbytes(png, info) != std::size_t(w) * 4) png_error(png, "unexpected layout");
    result = std::make_shared<BitmapData>(int(w), int(h), hasAlpha);
    auto& px = result->pixels();
    rows.resize(h);
    // These point into the result's own buffer, which must not be resized until the read is over.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = &px[std::size_t(y) * w * 4];
    png_read_image(png, rows.data());
    // Reads on to the end of the file, so data cut off after the last row fails as well.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return result;
}

std::shared_ptr<BitmapData> BitmapData::loadImage(const std::vector<std::uint8_t>& bytes) {
    if (isPNG(bytes)) return loadPNG(bytes);
    if (isJPEG(bytes)) return decodeJPEG(bytes);
    return nullptr;
}

std::shared_ptr<BitmapData> BitmapData::loadFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(path, bytes)) return nullptr;
    return loadImage(bytes);
}

std::vector<std::uint8_t> BitmapData::encodePNG() const {
    std::vector<std::uint8_t> out;
    if (_w <= 0 || _h <= 0) return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    std::vector<std::uint8_t> rgb;
    std::vector<png_const_bytep> rows(_h);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        // Returns a new empty vector because out may already hold part of a file.
        return {};
    }
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    png_set_IHDR(png, info, _w, _h, 8, _transparent ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    if (_transparent) {
        for (int y = 0; y < _h; ++y) rows[y] = &_px[std::size_t(y) * _w * 4];
    } else {
        // An opaque picture is stored without alpha, so each pixel's first three bytes are packed
        // together: pixel 2 moves from offset 8 to offset 6.
        rgb.resize(std::size_t(_w) * _h * 3);
        for (std::size_t i = 0, n = std::size_t(_w) * _h; i < n; ++i) std::memcpy(&rgb[i * 3], &_px[i * 4], 3);
        for (int y = 0; y < _h; ++y) rows[y] = &rgb[std::size_t(y) * _w * 3];
    }
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool BitmapData::savePNG(const std::string& path) const {
    std::vector<std::uint8_t> bytes = encodePNG();
    // A disposed bitmap or a failed encoding stops here, before a file is touched.
    if (bytes.empty()) return false;
    // Written beside the target and renamed, so a crash never leaves half a picture.
    std::string tmp = path + ".tmp";
    {
        // The stream lives in this block so that it is closed before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            out.close();
            std::remove(tmp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        // The old target is left alone when the rename fails; only the temporary file is removed.
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
