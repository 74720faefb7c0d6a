/*
 * Renders SVG text into a Bitmap with librsvg and cairo, and picks attributes out of a tag.
 * UseSvgFont must come first, as it replaces the fontconfig configuration of the whole process.
 * FindAttribute and RootTag search the plain text and do not parse XML.
 */
#include "tools/content_builder/art/svg.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <stdexcept>

#include <fontconfig/fontconfig.h>
#include <librsvg/rsvg.h>

namespace Content
{

namespace
{

constexpr int MaxSide = 4096;

[[noreturn]] void Fail(GError* error)
{
    // The message is copied before the error that owns it is freed.
    std::string reason = error ? error->message : "cannot render the picture";
    g_clear_error(&error);
    reason.erase(reason.find_last_not_of('\n') + 1);
    throw std::runtime_error(reason);
}

Bitmap FromSurface(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    Bitmap bitmap(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    for (int y = 0; y < bitmap.height; ++y)
    {
        // Cairo may pad its rows, so each one is found by the stride, not by the width.
        const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                            y * cairo_image_surface_get_stride(surface));
        for (int x = 0; x < bitmap.width; ++x)
        {
            const uint32_t argb = row[x];
            // Cairo's ARGB32 is one 32-bit word with alpha at the top, and its colours stay
            // multiplied by alpha here.
            bitmap.At(x, y) = Pixel((argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff, argb >> 24) / 255.0f;
        }
    }
    return bitmap;
}

} // namespace

void UseSvgFont(const std::filesystem::path& font)
{
    // A new configuration knows no system fonts. Setting it as current takes a reference, so
    // destroying ours below does not free it.
    FcConfig* config = FcConfigCreate();
    FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(font.c_str()));
    FcConfigSetCurrent(config);
    FcConfigDestroy(config);
}

Bitmap RenderSvg(std::string_view document, float scale)
{
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error),
        g_object_unref);
    if (!handle)
    {
        Fail(error);
    }

    double width = 0;
    double height = 0;
    rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height);
    // The surface needs whole pixels: 100.4 at scale 2 comes to 201.
    const RsvgRectangle viewport{0, 0, std::round(width * scale), std::round(height * scale)};
    if (viewport.width < 1 || viewport.height < 1 || viewport.width > MaxSide || viewport.height > MaxSide)
    {
        throw std::runtime_error("the svg tag needs a width and a height that come to 1 to 4096 pixels");
    }

    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(viewport.width),
                                   static_cast<int>(viewport.height)),
        cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> canvas(cairo_create(surface.get()), cairo_destroy);
    if (!rsvg_handle_render_document(handle.get(), canvas.get(), &viewport, &error))
    {
        Fail(error);
    }
    return FromSurface(surface.get());
}

std::optional<std::string> FindAttribute(std::string_view tag, std::string_view name)
{
    const std::string start = std::string(name) + '=';
    for (size_t at = tag.find(start, 1); at != std::string_view::npos; at = tag.find(start, at + 1))
    {
        const size_t quote = at + start.size();
        // The space before the name keeps "href" from matching inside "xlink:href".
        if (std::isspace(static_cast<unsigned char>(tag[at - 1])) && quote < tag.size())
        {
            // The quote that opens the value must close it, so the other kind may stand inside;
            // without a closing one the rest of the tag is returned.
            return std::string(tag.substr(quote + 1, tag.find(tag[quote], quote + 1) - quote - 1));
        }
    }
    return std::nullopt;
}

std::string_view RootTag(std::string_view document)
{
    const size_t start = document.find("<svg");
    // The text stops short of the ">", and is empty where there is no "<svg".
    return start == std::string_view::npos ? "" : document.substr(start, document.find('>', start) - start);
}

} // namespace Content
