/*
 * Draws shapes, SVG documents and text into pixel images that carry their own scale and origin.
 * Each drawing method rejects empty input, lets boxFor choose the pixel box and the final scale,
 * and draws in local units through a Canvas laid over the image's pixels. Text is measured and
 * drawn through the same layout setup, so that boxes and pixels agree. Even the const methods
 * share the spare pixel buffer, and parsed SVG documents are kept between calls for as long as
 * their source lives.
 */
#include "engine/render/Rasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Pixel box of a local rect at a scale, with a pixel of room for anti-aliasing; the scale is
// lowered when the box would pass maxSide.
struct PixelBox {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    double sx = 1, sy = 1;
};

// Each axis is lowered on its own. With maxSide 4096 and pad 1 the room is 4092, so a width of
// 1000 at scale 5 would be 5000 pixels and the scale drops to 4.092. The 2 held back in room cover
// the pixels that floor and ceil can add.
PixelBox boxFor(const Rect& r, double sx, double sy, int maxSide, int pad) {
    PixelBox b;
    double room = maxSide - 2 * pad - 2;
    if (r.width * sx > room) sx = room / r.width;
    if (r.height * sy > room) sy = room / r.height;
    double l = std::floor(r.x * sx) - pad, t = std::floor(r.y * sy) - pad;
    double rr = std::ceil(r.right() * sx) + pad, bb = std::ceil(r.bottom() * sy) + pad;
    // Content this far out cannot be placed in pixels; it is not drawn.
    constexpr double FAR = 1e9;
    // Written as a negated "less than" so that NaN fails too. It must come before the casts to
    // int, and the box returned here has zero size, which callers take as nothing to draw.
    if (!(std::abs(l) < FAR && std::abs(t) < FAR && std::abs(rr) < FAR && std::abs(bb) < FAR)) return b;
    b.sx = sx;
    b.sy = sy;
    b.x0 = int(l);
    b.y0 = int(t);
    b.w = std::min(int(rr - l), maxSide);
    b.h = std::min(int(bb - t), maxSide);
    return b;
}

// A Cairo surface over the image's own pixel vector, made in the spare memory when there is some.
struct Canvas {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    // The surface draws straight into img.pixels, so that vector must not be resized while the
    // Canvas lives.
    Canvas(RasterImage& img, const PixelBox& b, std::vector<std::uint32_t>& spare) {
        img.width = b.w;
        img.height = b.h;
        img.scaleX = b.sx;
        img.scaleY = b.sy;
        img.originX = b.x0 / b.sx;
        img.originY = b.y0 / b.sy;
        // The swap takes the spare's capacity and leaves the spare empty; assign then allocates
        // only if that capacity is too small, and clears old pixels to transparent.
        img.pixels.swap(spare);
        img.pixels.assign(std::size_t(b.w) * b.h, 0);
        surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(img.pixels.data()), CAIRO_FORMAT_ARGB32,
                                                      b.w, b.h, b.w * 4);
        cr = cairo_create(surface);
        // Cairo applies the later call first, so a point is scaled and then shifted. For x0 = -3
        // and scale 2, local -1 becomes -2 and lands on pixel 1.
        cairo_translate(cr, -b.x0, -b.y0);
        cairo_scale(cr, b.sx, b.sy);
    }
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        cairo_surface_destroy(surface);
    }
    // A context made on a failed surface carries the error itself, so this one check covers both.
    bool ok() const { return cairo_status(cr) == CAIRO_STATUS_SUCCESS; }
};

void setColor(cairo_t* cr, std::uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          std::clamp(alpha, 0.0, 1.0));
}

// The caller owns the result and must destroy it. Measuring and drawing both use these options; if
// they differed, text could outgrow its measured box.
cairo_font_options_t* unhintedOptions() {
    // Unhinted metrics keep a layout the same at every scale, so measured boxes fit the pixels.
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    return o;
}

void configureLayout(PangoLayout* layout, const TextField& tf) {
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, tf.font().c_str());
    // An absolute size is in Pango units (1024 to the unit) and does not depend on the font map's
    // resolution.
    pango_font_description_set_absolute_size(fd, tf.fontSize() * PANGO_SCALE);
    pango_font_description_set_weight(fd, tf.bold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    pango_layout_set_text(layout, tf.text().c_str(), int(tf.text().size()));
    double wrap = tf.wrapWidth();
    if (wrap > 0) {
        pango_layout_set_width(layout, int(wrap * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    } else {
        // A width of -1 turns wrapping off. Pango then aligns lines only against the widest one,
        // and textOriginX places the whole block in the box.
        pango_layout_set_width(layout, -1);
    }
    PangoAlignment a = tf.align() == TextField::Align::Center  ? PANGO_ALIGN_CENTER
                       : tf.align() == TextField::Align::Right ? PANGO_ALIGN_RIGHT
                                                               : PANGO_ALIGN_LEFT;
    pango_layout_set_alignment(layout, a);
}

// The layout a text field is drawn with, on a Cairo context at the drawing scale.
PangoLayout* textLayout(cairo_t* cr, const TextField& tf) {
    // The caller must unref the layout. It picks up the matrix of cr here, so any scaling has to
    // be set before this call.
    PangoLayout* layout = pango_cairo_create_layout(cr);
    cairo_font_options_t* o = unhintedOptions();
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), o);
    cairo_font_options_destroy(o);
    pango_layout_context_changed(layout);
    configureLayout(layout, tf);
    return layout;
}

// Where the layout's origin goes in the field's box: lines that break only at newlines are
// placed as one block by the alignment.
double textOriginX(const TextField& tf, const PangoRectangle& logical) {
    double x = TextField::GUTTER - double(logical.x) / PANGO_SCALE;
    // Wrapped text was already aligned by Pango within its width. For unwrapped text, an inner
    // width of 90 and a block of 40 shift it by 25 when centred and by 50 when right-aligned.
    if (tf.wrapWidth() <= 0) {
        double inner = tf.boxWidth() - 2 * TextField::GUTTER;
        double tw = double(logical.width) / PANGO_SCALE;
        if (tf.align() == TextField::Align::Center) x += (inner - tw) / 2;
        else if (tf.align() == TextField::Align::Right) x += inner - tw;
    }
    return x;
}

}  // namespace

Rasterizer::Rasterizer() {
    _measureContext = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* o = unhintedOptions();
    pango_cairo_context_set_font_options(_measureContext, o);
    cairo_font_options_destroy(o);
}

Rasterizer::~Rasterizer() {
    for (auto& [key, e] : _svg)
        if (e.handle) g_object_unref(e.handle);
    if (_measureContext) g_object_unref(_measureContext);
}

void Rasterizer::reuse(std::vector<std::uint32_t>&& pixels) const {
    // A buffer that is not larger than the spare is not moved from and stays with the caller.
    if (pixels.capacity() > _spare.capacity()) _spare = std::move(pixels);
}

void Rasterizer::dropSpare() const {
    // Swapped out, not cleared: clearing would keep the memory.
    std::vector<std::uint32_t>().swap(_spare);
}

RasterImage Rasterizer::graphics(const Graphics& g, double sx, double sy, bool opaque) const {
    RasterImage img;
    Rect r = g.bounds();
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) return img;
    // The negated tests also reject a NaN scale.
    if (r.isEmpty() || !(sx > 0) || !(sy > 0)) return img;
    PixelBox box = boxFor(r, sx, sy, _maxSide, 1);
    if (box.w <= 0 || box.h <= 0) return img;
    Canvas c(img, box, _spare);
    // img already has its size set, so a fresh empty image is returned instead.
    if (!c.ok()) return {};
    cairo_t* cr = c.cr;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& p : g.paths()) {
        if (p.points.empty()) continue;
        cairo_new_path(cr);
        cairo_move_to(cr, p.points[0].x, p.points[0].y);
        for (std::size_t i = 1; i < p.points.size(); ++i) cairo_line_to(cr, p.points[i].x, p.points[i].y);
        if (p.closed) cairo_close_path(cr);
        if (p.fill.on && p.points.size() > 2) {
            setColor(cr, p.fill.color, opaque ? 1 : p.fill.alpha);
            // Preserve keeps the path for the stroke below.
            cairo_fill_preserve(cr);
        }
        if (p.stroke.on && p.points.size() > 1) {
            setColor(cr, p.stroke.color, opaque ? 1 : p.stroke.alpha);
            if (p.stroke.thickness <= 0) {
                // A hairline is one pixel wide whatever the scale.
                cairo_save(cr);
                // Cairo holds the path in device coordinates, so resetting the matrix changes the
                // pen but not the shape. The restore brings back the scale that the next path
                // needs.
                cairo_identity_matrix(cr);
                cairo_set_line_width(cr, 1);
                cairo_stroke_preserve(cr);
                cairo_restore(cr);
            } else {
                cairo_set_line_width(cr, p.stroke.thickness);
                cairo_stroke_preserve(cr);
            }
        }
        cairo_new_path(cr);
    }
    return img;
}

// The returned handle belongs to the cache, so callers must not unref it. It may be freed by a
// later call, once its source is gone.
RsvgHandle* Rasterizer::handleFor(const std::shared_ptr<const Picture::Source>& src) {
    auto it = _svg.find(src.get());
    // The key is a bare address, which a new source can get after an old one is freed; comparing
    // the weak pointer's target tells them apart.
    if (it != _svg.end() && !it->second.source.expired() && it->second.source.lock() == src) return it->second.handle;
    if (it != _svg.end()) {
        if (it->second.handle) g_object_unref(it->second.handle);
        _svg.erase(it);
    }
    // Forget documents of pictures that are gone.
    std::erase_if(_svg, [](auto& kv) {
        if (!kv.second.source.expired()) return false;
        if (kv.second.handle) g_object_unref(kv.second.handle);
        return true;
    });
    GError* err = nullptr;
    RsvgHandle* h = src->svg.empty()
                        ? nullptr
                        : rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(src->svg.data()), src->svg.size(), &err);
    if (err) g_clear_error(&err);
    // A null handle is stored as well, so a document that does not parse is not tried again on
    // each call.
    _svg[src.get()] = SvgEntry{src, h};
    return h;
}

RasterImage Rasterizer::picture(const std::shared_ptr<const Picture::Source>& src, double sx, double sy) {
    RasterImage img;
    if (!src || !(src->width > 0) || !(src->height > 0) || !(sx > 0) || !(sy > 0)) return img;
    RsvgHandle* h = handleFor(src);
    if (!h) return img;
    PixelBox box = boxFor({0, 0, src->width, src->height}, sx, sy, _maxSide, 0);
    if (box.w <= 0 || box.h <= 0) return img;
    Canvas c(img, box, _spare);
    if (!c.ok()) return {};
    RsvgRectangle viewport{0, 0, src->width, src->height};
    GError* err = nullptr;
    // A failed render still returns the image, with whatever was drawn before the error.
    if (!rsvg_handle_render_document(h, c.cr, &viewport, &err)) {
        if (err) g_clear_error(&err);
    }
    return img;
}

void Rasterizer::measureText(const TextField& tf, double& w, double& h) const {
    PangoLayout* layout = pango_layout_new(_measureContext);
    configureLayout(layout, tf);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    // Empty text has no width but keeps the height of one line, as Pango lays out an empty line
    // for it.
    w = tf.text().empty() ? 0 : double(logical.width) / PANGO_SCALE;
    h = double(logical.height) / PANGO_SCALE;
    g_object_unref(layout);
}

RasterImage Rasterizer::text(const TextField& tf, double sx, double sy) const {
    RasterImage img;
    double bw = tf.boxWidth(), bh = tf.boxHeight();
    if (tf.text().empty() || !(bw > 0) || !(bh > 0) || !(sx > 0) || !(sy > 0)) return img;
    // Pango spaces glyphs wrongly under a stretched matrix; text is drawn at one scale and the
    // texture takes the stretch.
    sx = sy = std::max(sx, sy);
    // For scales 1 and 2 both are 2 by now. The image records the scale really used, so its size
    // in local units still matches the box.
    PixelBox box = boxFor({0, 0, bw, bh}, sx, sy, _maxSide, 0);
    if (box.w <= 0 || box.h <= 0) return img;
    Canvas c(img, box, _spare);
    if (!c.ok()) return {};
    cairo_t* cr = c.cr;
    PangoLayout* layout = textLayout(cr, tf);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    double x = textOriginX(tf, logical);
    setColor(cr, tf.color(), 1);
    cairo_move_to(cr, x, TextField::GUTTER);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    return img;
}

Rect Rasterizer::textLayoutRect(const TextField& tf, double scale, bool ink) const {
    if (!(scale > 0)) scale = 1;
    // The same layout text() makes: on a Cairo context at the drawing scale, placed by the same rule.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    // Nothing is painted on this one-pixel surface; it only gives the layout a context with the
    // right scale.
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    PangoLayout* layout = textLayout(cr, tf);
    PangoRectangle inked, logical;
    pango_layout_get_extents(layout, &inked, &logical);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    double x = textOriginX(tf, logical);
    const PangoRectangle& e = ink ? inked : logical;
    if (tf.text().empty()) return {x, TextField::GUTTER, 0, 0};
    // Extents are relative to the layout's origin and in local units despite the scaled context,
    // so only the origin is added: an e.x of 2048 means 2 units right of x.
    return {x + double(e.x) / PANGO_SCALE, TextField::GUTTER + double(e.y) / PANGO_SCALE, double(e.width) / PANGO_SCALE,
            double(e.height) / PANGO_SCALE};
}

}  // namespace eng
