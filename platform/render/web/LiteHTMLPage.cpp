/*
 * Shows an HTML page through litehtml, with Pango for text and Cairo for drawing. The make
 * function checks the source and builds the document, which calls back into the page for fonts,
 * images and links. A layout at some width comes next, and drawing or link lookup relies on it.
 * Drawing goes through a cached band of pixels around the visible part, repainted when the view
 * leaves it or the scale changes. Images arrive later through the host, which is then told that
 * the layout may change.
 */
#include "platform/render/web/LiteHTMLPage.h"

#include "platform/foundation/Console.h"
#include "platform/render/CairoSupport.h"
#include "platform/render/TextLayout.h"
#include "platform/render/web/UserAgentStyleSheet.h"
#include "platform/uikit/ImageDecoder.h"
#include "platform/uikit/web/URLResolution.h"

#include <gumbo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <unordered_map>
#include <vector>

namespace platform::render {

namespace {

// Larger pictures than this are not decoded: no page of ours needs them, and a hostile one could
// ask for gigabytes.
constexpr CGFloat maxImagePixels = 4096.0 * 4096.0;

// One context serves all pages, so the built-in style sheet is parsed once. It is never deleted,
// so a page destroyed during exit still has it.
litehtml::context& engineContext() {
    static litehtml::context* context = [] {
        auto* made = new litehtml::context;
        made->load_master_stylesheet(userAgentStyleSheet);
        return made;
    }();
    return *context;
}

// The families a page names, with the platform's own system font names meaning ours.
std::string pangoFamilies(const std::string& faceName) {
    std::string out;
    std::size_t start = 0;
    // The start passes the size only after the last name has been handled. For example, "Helvetica
    // Neue", system-ui becomes Helvetica Neue,Inter,sans-serif,sans-serif: quotes and outer spaces
    // go, the system name is replaced, and the general fallback is added at the end.
    while (start <= faceName.size()) {
        std::size_t end = faceName.find(',', start);
        if (end == std::string::npos)
            end = faceName.size();
        std::string family = faceName.substr(start, end - start);
        family.erase(std::remove(family.begin(), family.end(), '"'), family.end());
        family.erase(std::remove(family.begin(), family.end(), '\''), family.end());
        const auto first = family.find_first_not_of(" \t\n");
        const auto last = family.find_last_not_of(" \t\n");
        family = first == std::string::npos ? "" : family.substr(first, last - first + 1);
        if (family == "-apple-system" || family == "system-ui" || family == "BlinkMacSystemFont" ||
            family == "sans-serif")
            family = "Inter,sans-serif";
        if (!family.empty())
            out += (out.empty() ? "" : ",") + family;
        start = end + 1;
    }
    return out.empty() ? "Inter,sans-serif" : out + ",sans-serif";
}

// Judges the first 4096 bytes. A zero byte rules the data out at once; other control characters
// may make up one percent, so a full sample passes with 40 and fails with 41. Bytes from 0x80 up
// are not counted, which lets UTF-8 through, and empty data passes.
bool looksLikeText(const std::string& data) {
    const std::size_t sample = std::min<std::size_t>(data.size(), 4096);
    std::size_t controls = 0;
    for (std::size_t i = 0; i < sample; ++i) {
        const auto ch = static_cast<unsigned char>(data[i]);
        if (ch == 0)
            return false;
        if (ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r' && ch != '\f')
            ++controls;
    }
    return controls * 100 <= sample;
}

// Walks the parsed tree without recursion, so that hostile nesting cannot exhaust the stack.
int nestingDepth(const GumboNode* root) {
    // The root counts as level 1, and each child carries its parent's level plus one.
    std::vector<std::pair<const GumboNode*, int>> stack{{root, 1}};
    int deepest = 0;
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, depth);
        // The node's contents are a union, so the child list may be read only for the types that
        // have one.
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT)
            continue;
        const GumboVector& children =
            node->type == GUMBO_NODE_ELEMENT ? node->v.element.children : node->v.document.children;
        for (unsigned i = 0; i < children.length; ++i)
            stack.emplace_back(static_cast<const GumboNode*>(children.data[i]), depth + 1);
    }
    return deepest;
}

// An upper bound of the element nesting, read off the tags without building a tree: every start
// tag opens a level unless it is void or self-closed, every end tag closes one. Unclosed
// paragraphs and list items make it overcount, never undercount.
int nestingUpperBound(const std::string& html) {
    static const std::set<std::string> voids = {"area",  "base", "br",   "col",   "embed",  "hr",    "img",
                                                "input", "link", "meta", "param", "source", "track", "wbr"};
    // For a div holding a br and two unclosed paragraphs, the count goes 1 for the div, stays
    // there for the br, then 2 and 3, while a parser puts both paragraphs at level 2.
    int depth = 0, deepest = 0;
    std::size_t i = 0;
    while ((i = html.find('<', i)) != std::string::npos) {
        if (html.compare(i, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", i + 4);
            i = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
        const bool closing = i + 1 < html.size() && html[i + 1] == '/';
        std::size_t nameStart = i + (closing ? 2 : 1);
        std::size_t nameEnd = nameStart;
        while (nameEnd < html.size() && std::isalnum(static_cast<unsigned char>(html[nameEnd])))
            ++nameEnd;
        const std::size_t tagEnd = html.find('>', nameEnd);
        // A bracket without a tag name, as in "a < b" or a doctype, opens nothing; the scan steps
        // over that one character and goes on.
        if (nameEnd == nameStart || tagEnd == std::string::npos) {
            ++i;
            continue;
        }
        std::string name = html.substr(nameStart, nameEnd - nameStart);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char ch) { return std::tolower(ch); });
        if (closing) {
            // Stray end tags stop at zero; a negative depth would hide the same number of later
            // start tags from the maximum.
            depth = std::max(0, depth - 1);
        } else if (!voids.count(name) && html[tagEnd - 1] != '/') {
            deepest = std::max(deepest, ++depth);
            if (name == "script" || name == "style") {
                // Their text is not markup.
                const std::size_t end = html.find("</" + name, tagEnd);
                // The scan resumes on the end tag, not after it, so that the next turn closes the
                // level just opened.
                i = end == std::string::npos ? html.size() : end;
                continue;
            }
        }
        i = tagEnd + 1;
    }
    return deepest;
}

// Letters cover 1 to 26, so 1 gives "a." and 26 gives "z."; an index outside that range gives an
// empty marker. The styles without a case of their own are numbered in decimal.
std::string markerText(litehtml::list_style_type type, int index) {
    using T = litehtml::list_style_type;
    switch (type) {
    case T::list_style_type_lower_alpha:
    case T::list_style_type_lower_latin:
        return index >= 1 && index <= 26 ? std::string(1, static_cast<char>('a' + index - 1)) + "." : "";
    case T::list_style_type_upper_alpha:
    case T::list_style_type_upper_latin:
        return index >= 1 && index <= 26 ? std::string(1, static_cast<char>('A' + index - 1)) + "." : "";
    default:
        return std::to_string(index) + ".";
    }
}

} // namespace

// What the engine holds as a font handle. The one Pango layout is reused for each measurement and
// each drawing, so its text is whatever was set last and must be set again before use.
struct LiteHTMLPage::Font {
    PangoLayout* layout = nullptr;
    int ascent = 0;
    int height = 0;
    // Layout measures every word of the page, and pages repeat their words.
    std::unordered_map<std::string, int> widths;
};

LiteHTMLPage::LiteHTMLPage(const URL& baseURL, WebPageHost& host)
    : baseURL_(baseURL)
    , host_(host)
    , alive_(std::make_shared<LiteHTMLPage*>(this)) {}

LiteHTMLPage::~LiteHTMLPage() {
    // The document deletes its fonts through this container, so it goes first.
    document_.reset();
    dropBand();
}

void LiteHTMLPage::dropBand() {
    if (band_.surface)
        cairo_surface_destroy(band_.surface);
    // Clearing the whole record leaves no surface, so the next cached draw has to paint a new
    // band.
    band_ = {};
}

// Returns null with the reason in whyNot when the page is refused. The depth is checked before the
// document is created, so markup nested too deeply does not reach the engine.
std::unique_ptr<LiteHTMLPage> LiteHTMLPage::make(const WebPageEngine::Source& source, std::string& whyNot) {
    if (!looksLikeText(source.html)) {
        whyNot = "the page is not HTML";
        return nullptr;
    }
    // Invalid byte sequences become replacement characters here, so the parsers and Pango get
    // valid UTF-8. The result is a separate allocation, copied and then freed.
    gchar* valid = g_utf8_make_valid(source.html.data(), static_cast<gssize>(source.html.size()));
    const std::string html(valid);
    g_free(valid);

    // The tree is built only when the quick count leaves a doubt.
    int depth = nestingUpperBound(html);
    if (depth > maxNestingDepth) {
        // The quick count can be too high, so a page over the limit is parsed and measured exactly
        // before it is refused. The depth is read before the tree is destroyed.
        GumboOutput* parsed = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
        depth = nestingDepth(parsed->document);
        gumbo_destroy_output(&kGumboDefaultOptions, parsed);
    }
    if (depth > maxNestingDepth) {
        whyNot = "the page's markup is nested " + std::to_string(depth) + " deep, more than " +
                 std::to_string(maxNestingDepth);
        return nullptr;
    }

    std::unique_ptr<LiteHTMLPage> page(new LiteHTMLPage(source.baseURL, source.host));
    // The page is handed over as the document's container and is called back while the document is
    // being built, so it has to exist first and outlive the document.
    page->document_ = litehtml::document::createFromUTF8(html.c_str(), page.get(), &engineContext());
    if (!page->document_) {
        whyNot = "the page could not be read";
        return nullptr;
    }
    return page;
}

CGFloat LiteHTMLPage::layout(CGFloat width) {
    // A width of zero or less is laid out as 1. The stored width also feeds the client rectangle,
    // the media features and the width of the band, so it is set before rendering.
    width_ = std::max<CGFloat>(width, 1);
    // The band shows the previous layout, so it cannot be reused even when the width is the same.
    dropBand();
    document_->render(static_cast<int>(width_));
    return document_->height();
}

// Finds the link by playing a hover, a press and a release at the point. The engine reports a hit
// through on_anchor_click, which fills clickedLink_ before the release call returns.
std::optional<URL> LiteHTMLPage::linkAt(CGPoint point) {
    const int x = static_cast<int>(point.x), y = static_cast<int>(point.y);
    litehtml::position::vector changed;
    // Without this reset, a point outside every link would return the link found by an earlier
    // call.
    clickedLink_.reset();
    document_->on_mouse_over(x, y, x, y, changed);
    document_->on_lbutton_down(x, y, x, y, changed);
    document_->on_lbutton_up(x, y, x, y, changed);
    // Leaving takes back the hover state that the first step set on the elements.
    document_->on_mouse_leave(changed);
    // A reference that starts with # points within the page and is reported as no link.
    if (!clickedLink_ || clickedLink_->empty() || (*clickedLink_)[0] == '#')
        return std::nullopt;
    return resolveReference(baseURL_, *clickedLink_);
}

// Compares in page coordinates against the area set by the current draw. Boxes that merely touch
// the edge count as visible.
bool LiteHTMLPage::isVisible(const litehtml::position& box) const {
    return box.right() >= visible_.minX() && box.x <= visible_.maxX() && box.bottom() >= visible_.minY() &&
           box.y <= visible_.maxY();
}

void LiteHTMLPage::draw(cairo_t* cr, const CGRect& clip) {
    // The clip callbacks receive no drawing context, so they take it from here; it is set only
    // while the document draws.
    drawing_ = cr;
    visible_ = clip;
    clipDepth_ = 0;
    // Rounding the origin down can lose the far edge, hence the extra unit. With a top of 10.9 and
    // a height of 5.2 the clip ends at 16.1; 10 plus 6 would stop at 16, and the added 1 reaches
    // 17.
    const litehtml::position area(
        static_cast<int>(std::floor(clip.minX())), static_cast<int>(std::floor(clip.minY())),
        static_cast<int>(std::ceil(clip.width())) + 1, static_cast<int>(std::ceil(clip.height())) + 1);
    document_->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, 0, &area);
    // Clips still open after drawing are undone, so the caller gets the context back at its own
    // save level.
    for (; clipDepth_ > 0; --clipDepth_)
        cairo_restore(cr);
    drawing_ = nullptr;
}

void LiteHTMLPage::drawCached(cairo_t* cr, const CGRect& visible) {
    double scale = 1, unused = 0;
    // The length of a unit step in device space gives the pixels per point, so the band is painted
    // at the resolution it will be shown at.
    cairo_user_to_device_distance(cr, &scale, &unused);
    scale = std::max(std::abs(scale), 0.25);
    // Only the vertical range is compared, because the band spans the full layout width.
    const bool inside = band_.surface && band_.scale == scale && visible.minY() >= band_.area.minY() &&
                        visible.maxY() <= band_.area.maxY();
    if (!inside) {
        // A quarter of a screen on either side: a new band every few finger-steps of scrolling.
        const CGFloat margin = std::max<CGFloat>(64, std::ceil(visible.height() / 4));
        const CGRect area{0, std::max<CGFloat>(0, std::floor(visible.minY() - margin)), width_,
                          std::ceil(visible.height() + 2 * margin)};
        const int pixelWidth = static_cast<int>(std::ceil(area.width() * scale));
        const int pixelHeight = static_cast<int>(std::ceil(area.height() * scale));
        // A band of the same pixel size is painted over in place, which spares an allocation while
        // scrolling.
        if (!band_.surface || cairo_image_surface_get_width(band_.surface) != pixelWidth ||
            cairo_image_surface_get_height(band_.surface) != pixelHeight) {
            dropBand();
            band_.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight);
            cairo_surface_set_device_scale(band_.surface, scale, scale);
        }
        band_.area = area;
        band_.scale = scale;
        cairo_t* bandContext = cairo_create(band_.surface);
        // A reused surface still holds the old band, and translucent content would blend with it,
        // so the pixels are cleared first.
        cairo_set_operator(bandContext, CAIRO_OPERATOR_CLEAR);
        cairo_paint(bandContext);
        cairo_set_operator(bandContext, CAIRO_OPERATOR_OVER);
        // The document draws in page coordinates; this brings the top of the band to the top of
        // the surface.
        cairo_translate(bandContext, 0, -area.minY());
        draw(bandContext, area);
        cairo_destroy(bandContext);
    }
    // The band is placed at its page position, and the rectangle lets only the visible part
    // through.
    cairo_set_source_surface(cr, band_.surface, band_.area.minX(), band_.area.minY());
    cairo_rectangle(cr, visible.minX(), visible.minY(), visible.width(), visible.height());
    cairo_fill(cr);
}

// Builds a font for the engine, which keeps it as an opaque handle until it passes it to
// delete_font.
litehtml::uint_ptr LiteHTMLPage::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                             litehtml::font_style italic, unsigned int decoration,
                                             litehtml::font_metrics* fm) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, pangoFamilies(faceName ? faceName : "").c_str());
    pango_font_description_set_weight(description, static_cast<PangoWeight>(std::clamp(weight, 100, 1000)));
    pango_font_description_set_style(description, italic == litehtml::fontStyleItalic ? PANGO_STYLE_ITALIC
                                                                                      : PANGO_STYLE_NORMAL);
    // An absolute size is in device units, so Pango does not scale it by the resolution as it
    // would a size in points.
    pango_font_description_set_absolute_size(description, std::max(size, 1) * PANGO_SCALE);

    auto* font = new Font;
    font->layout = pango_layout_new(TextLayout::context());
    pango_layout_set_font_description(font->layout, description);
    PangoAttrList* attributes = pango_attr_list_new();
    if (decoration & litehtml::font_decoration_underline)
        pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (decoration & litehtml::font_decoration_linethrough)
        pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(font->layout, attributes);
    // The layout holds its own reference to the attributes, so this one is given up.
    pango_attr_list_unref(attributes);

    PangoFontMetrics* metrics = pango_context_get_metrics(TextLayout::context(), description, nullptr);
    font->ascent = static_cast<int>(std::ceil(pango_font_metrics_get_ascent(metrics) / double(PANGO_SCALE)));
    const int descent =
        static_cast<int>(std::ceil(pango_font_metrics_get_descent(metrics) / double(PANGO_SCALE)));
    // Each metric is rounded up, and the height is never less than ascent plus descent. An ascent
    // of 14.2, a descent of 3.9 and a height of 20.1 become 15, 4 and 21.
    font->height =
        std::max(font->ascent + descent,
                 static_cast<int>(std::ceil(pango_font_metrics_get_height(metrics) / double(PANGO_SCALE))));
    pango_font_metrics_unref(metrics);
    pango_font_description_free(description);

    if (fm) {
        fm->ascent = font->ascent;
        // The remainder below the baseline, including any line gap, is reported as descent, so the
        // two parts add up to the height: 21 less 15 gives 6.
        fm->descent = font->height - font->ascent;
        fm->height = font->height;
        fm->x_height = std::max(1, font->ascent / 2);
        // Spaces need drawing only when a line runs under or through them; otherwise the
        // decoration would break between words.
        fm->draw_spaces =
            (decoration & (litehtml::font_decoration_underline | litehtml::font_decoration_linethrough)) != 0;
    }
    return reinterpret_cast<litehtml::uint_ptr>(font);
}

// Ends the life begun in create_font; a null handle is ignored.
void LiteHTMLPage::delete_font(litehtml::uint_ptr hFont) {
    auto* font = reinterpret_cast<Font*>(hFont);
    if (!font)
        return;
    g_object_unref(font->layout);
    delete font;
}

int LiteHTMLPage::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
    auto* font = reinterpret_cast<Font*>(hFont);
    if (!font || !text)
        return 0;
    // One lookup both finds a known width and reserves the place for a new one, so a repeated word
    // costs no shaping. The widths stay until the font is deleted.
    auto [known, added] = font->widths.try_emplace(text, 0);
    if (added) {
        pango_layout_set_text(font->layout, text, -1);
        PangoRectangle logical;
        pango_layout_get_extents(font->layout, nullptr, &logical);
        // Rounded up, so that a word 10.3 wide gets 11 and does not run into the next one.
        known->second = static_cast<int>(std::ceil(logical.width / double(PANGO_SCALE)));
    }
    return known->second;
}

void LiteHTMLPage::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                             litehtml::web_color color, const litehtml::position& pos) {
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    auto* font = reinterpret_cast<Font*>(hFont);
    // Text outside the area being drawn is skipped before the costly step of shaping it.
    if (!font || !text || !isVisible(pos))
        return;
    // The layout may hold a word measured or drawn earlier, so the text is set each time.
    pango_layout_set_text(font->layout, text, -1);
    cairo_set_source_rgba(cr, color.red / 255.0, color.green / 255.0, color.blue / 255.0,
                          color.alpha / 255.0);
    cairo_move_to(cr, pos.x, pos.y);
    pango_cairo_show_layout(cr, font->layout);
}

void LiteHTMLPage::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    const auto& c = marker.color;
    cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
    const auto& p = marker.pos;
    using T = litehtml::list_style_type;
    switch (marker.marker_type) {
    case T::list_style_type_none:
        return;
    case T::list_style_type_disc:
    case T::list_style_type_circle: {
        const double radius = std::min(p.width, p.height) / 2.0;
        // A new sub-path keeps the arc from being joined by a line to a current point left by
        // earlier drawing.
        cairo_new_sub_path(cr);
        // Half a unit is taken off for the outline, which is 1 wide and centred on the path: a box
        // of 6 gives a radius of 2.5 and an outer edge at 3.
        cairo_arc(cr, p.x + p.width / 2.0, p.y + p.height / 2.0, std::max(radius - 0.5, 0.5), 0, 2 * M_PI);
        if (marker.marker_type == T::list_style_type_disc) {
            cairo_fill(cr);
        } else {
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        return;
    }
    case T::list_style_type_square:
        cairo_rectangle(cr, p.x, p.y, p.width, p.height);
        cairo_fill(cr);
        return;
    default: {
        auto* font = reinterpret_cast<Font*>(marker.font);
        if (!font)
            return;
        const std::string text = markerText(marker.marker_type, marker.index);
        const int width = text_width(text.c_str(), marker.font);
        // Numbers and letters are aligned to the right and bottom of the marker box, so their full
        // stops line up. With x 10, width 20 and text 12 wide, the text starts at 18.
        litehtml::position at(p.x + p.width - width, p.y + p.height - font->height, width, font->height);
        draw_text(hdc, text.c_str(), marker.font, marker.color, at);
        return;
    }
    }
}

// The given base may itself be relative, so it is resolved against the page's base first. If it is
// missing or cannot be resolved, the page's base is used alone.
std::optional<URL> LiteHTMLPage::resolve(const char* src, const char* baseurl) const {
    if (!src || !*src)
        return std::nullopt;
    URL base = baseURL_;
    if (baseurl && *baseurl)
        if (auto given = resolveReference(baseURL_, baseurl))
            base = *given;
    return resolveReference(base, src);
}

LiteHTMLPage::Image* LiteHTMLPage::imageFor(const char* src, const char* baseurl) {
    auto url = resolve(src, baseurl);
    if (!url)
        return nullptr;
    // Images are keyed by absolute URL, so different spellings of one address share an entry.
    // Looking up an unknown one creates an empty entry, so callers must also check the bitmap.
    return &images_[url->absoluteString()];
}

void LiteHTMLPage::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                              bool redraw_on_ready) {
    auto url = resolve(src, baseurl);
    if (!url)
        return;
    Image& image = images_[url->absoluteString()];
    if (image.requested)
        return;
    // Marked before the fetch, so further uses of the picture do not start another. The mark stays
    // after a failure, so a missing picture is not asked for again during the page's life.
    image.requested = true;
    // The answer may come after the page has gone, so the callback captures a weak reference and
    // the key, not the page itself. Once the bitmap is stored, the host is told, since the
    // picture's size can move the content around it.
    host_.fetchSubresource(*url, [alive = std::weak_ptr<LiteHTMLPage*>(alive_),
                                  key = url->absoluteString()](std::optional<Data> data) {
        auto page = alive.lock();
        if (!page || !data)
            return;
        const auto size = ImageDecoder::pixelSize(*data);
        // The size is checked before decoding, when the memory for the pixels is not yet taken.
        // The limit is 16,777,216 pixels: 5000 by 3000 passes, 5000 by 4000 does not.
        if (!size || size->width * size->height > maxImagePixels) {
            platform::consoleLine("Web view: image " + key + " is not a picture that can be shown");
            return;
        }
        CGImageRef bitmap = ImageDecoder::decode(*data);
        if (!bitmap)
            return;
        (*page)->images_[key].bitmap = std::move(bitmap);
        (*page)->host_.subresourceDidChangeLayout();
    });
}

void LiteHTMLPage::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                  litehtml::size& sz) {
    const Image* image = imageFor(src, baseurl);
    if (image && image->bitmap) {
        sz.width = image->bitmap->width();
        sz.height = image->bitmap->height();
    } else {
        // A picture that has not arrived, or could not be decoded, takes no room of its own.
        sz.width = sz.height = 0;
    }
}

void LiteHTMLPage::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    // The root's background covers the whole clip box, not just its border box.
    const auto& box = bg.is_root ? bg.clip_box : bg.border_box;
    if (!isVisible(bg.clip_box))
        return;
    const CGRect rect{static_cast<CGFloat>(box.x), static_cast<CGFloat>(box.y),
                      static_cast<CGFloat>(box.width), static_cast<CGFloat>(box.height)};
    const CGRect clip{static_cast<CGFloat>(bg.clip_box.x), static_cast<CGFloat>(bg.clip_box.y),
                      static_cast<CGFloat>(bg.clip_box.width), static_cast<CGFloat>(bg.clip_box.height)};
    // The clip below can only be widened again by restoring the state, so the early exit comes
    // before this save.
    cairo_save(cr);
    cairo_rectangle(cr, clip.minX(), clip.minY(), clip.width(), clip.height());
    cairo_clip(cr);
    if (bg.color.alpha > 0) {
        // One radius serves all the corners, taken from the top left.
        roundedRectPath(cr, rect, bg.border_radius.top_left_x);
        cairo_set_source_rgba(cr, bg.color.red / 255.0, bg.color.green / 255.0, bg.color.blue / 255.0,
                              bg.color.alpha / 255.0);
        cairo_fill(cr);
    }
    const Image* image = bg.image.empty() ? nullptr : imageFor(bg.image.c_str(), bg.baseurl.c_str());
    if (image && image->bitmap && bg.image_size.width > 0 && bg.image_size.height > 0) {
        cairo_surface_t* surface = surfaceFor(*image->bitmap);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
        cairo_matrix_t matrix;
        // A pattern matrix leads from the page to the bitmap, so the offset is negative and the
        // scale is bitmap size over shown size. For a bitmap 200 wide shown 100 wide at x 30, page
        // x 80 becomes 50 and then bitmap x 100.
        cairo_matrix_init_translate(&matrix, -(bg.origin_box.x + bg.position_x),
                                    -(bg.origin_box.y + bg.position_y));
        cairo_matrix_t scale;
        cairo_matrix_init_scale(&scale, image->bitmap->width() / double(bg.image_size.width),
                                image->bitmap->height() / double(bg.image_size.height));
        // The order matters: the offset is in page units, so it has to be applied before the
        // scale.
        cairo_matrix_multiply(&matrix, &matrix, &scale);
        cairo_pattern_set_matrix(pattern, &matrix);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
        const double x = bg.origin_box.x + bg.position_x, y = bg.origin_box.y + bg.position_y;
        // The pattern repeats both ways whenever it repeats at all; the rectangle limits it to one
        // row or one column of tiles.
        switch (bg.repeat) {
        case litehtml::background_repeat_repeat:
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
            cairo_rectangle(cr, clip.minX(), clip.minY(), clip.width(), clip.height());
            break;
        case litehtml::background_repeat_repeat_x:
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
            cairo_rectangle(cr, clip.minX(), y, clip.width(), bg.image_size.height);
            break;
        case litehtml::background_repeat_repeat_y:
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
            cairo_rectangle(cr, x, clip.minY(), bg.image_size.width, clip.height());
            break;
        default:
            cairo_rectangle(cr, x, y, bg.image_size.width, bg.image_size.height);
            break;
        }
        cairo_set_source(cr, pattern);
        cairo_fill(cr);
        // The pattern holds its own reference to the surface, and both references taken here are
        // released.
        cairo_pattern_destroy(pattern);
        cairo_surface_destroy(surface);
    }
    cairo_restore(cr);
}

void LiteHTMLPage::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                const litehtml::position& draw_pos, bool root) {
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    if (!isVisible(draw_pos))
        return;
    // Every visible style is painted as a solid bar; a side without width, or with the style none
    // or hidden, is left out.
    auto side = [&](const litehtml::border& border, double x, double y, double w, double h) {
        if (border.width <= 0 || border.style <= litehtml::border_style_hidden)
            return;
        const auto& c = border.color;
        cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
    };
    const auto& p = draw_pos;
    side(borders.top, p.x, p.y, p.width, borders.top.width);
    // Bars lie inside the box: with y 0, height 50 and a border of 2, the bottom one starts at 48.
    // Left and right come last, so their colours win in the corners.
    side(borders.bottom, p.x, p.y + p.height - borders.bottom.width, p.width, borders.bottom.width);
    side(borders.left, p.x, p.y, borders.left.width, p.height);
    side(borders.right, p.x + p.width - borders.right.width, p.y, borders.right.width, p.height);
}

void LiteHTMLPage::set_caption(const litehtml::tchar_t* caption) {
    title_ = caption ? caption : "";
}

void LiteHTMLPage::set_base_url(const litehtml::tchar_t* base_url) {
    if (base_url && *base_url)
        if (auto base = resolveReference(baseURL_, base_url))
            baseURL_ = *base;
}

void LiteHTMLPage::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) {
    // Only records the address; linkAt reads it once the simulated click is over.
    clickedLink_ = url ? url : "";
}

void LiteHTMLPage::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    gchar* changed = nullptr;
    switch (tt) {
    case litehtml::text_transform_uppercase:
        // Changing case can change the number of bytes, so GLib returns a new string, which is
        // copied below and freed.
        changed = g_utf8_strup(text.c_str(), -1);
        break;
    case litehtml::text_transform_lowercase:
        changed = g_utf8_strdown(text.c_str(), -1);
        break;
    case litehtml::text_transform_capitalize:
        if (!text.empty()) {
            const gunichar first = g_utf8_get_char_validated(text.c_str(), -1);
            // These two values mean invalid or incomplete UTF-8; such text is left as it is.
            if (first != static_cast<gunichar>(-1) && first != static_cast<gunichar>(-2)) {
                char buffer[6];
                const int length = g_unichar_to_utf8(g_unichar_totitle(first), buffer);
                // Only the first character changes, so "élan" becomes "Élan". The new string is
                // complete before it is assigned, because the tail is read from the old text.
                text = std::string(buffer, length) + std::string(g_utf8_next_char(text.c_str()));
            }
        }
        return;
    default:
        return;
    }
    text = changed;
    g_free(changed);
}

void LiteHTMLPage::import_css(litehtml::tstring& text, const litehtml::tstring& url,
                              litehtml::tstring& baseurl) {
    // Style sheets of other files would need a fetch in the middle of layout; pages show with
    // their own inline styles.
    text.clear();
}

void LiteHTMLPage::set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius,
                            bool valid_x, bool valid_y) {
    if (!drawing_)
        return;
    cairo_save(drawing_);
    // Counts the saved states, so that del_clip and the end of draw restore exactly as many.
    ++clipDepth_;
    // An axis that is not to be clipped gets a range from -1e6 to 1e6, wide enough to act as no
    // limit on an ordinary page.
    const double x = valid_x ? pos.x : -1e6, w = valid_x ? pos.width : 2e6;
    const double y = valid_y ? pos.y : -1e6, h = valid_y ? pos.height : 2e6;
    cairo_rectangle(drawing_, x, y, w, h);
    cairo_clip(drawing_);
}

void LiteHTMLPage::del_clip() {
    // With no clip open, a restore would undo a state saved by someone else.
    if (!drawing_ || clipDepth_ == 0)
        return;
    cairo_restore(drawing_);
    --clipDepth_;
}

void LiteHTMLPage::get_client_rect(litehtml::position& client) const {
    // The page has no fixed viewport height, so twice the width stands in for it: a width of 390
    // gives 780.
    client = litehtml::position(0, 0, static_cast<int>(width_), static_cast<int>(width_ * 2));
}

void LiteHTMLPage::get_media_features(litehtml::media_features& media) const {
    litehtml::position client;
    // Taken from the client rectangle, so media queries see the same width as the layout.
    get_client_rect(client);
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = client.width;
    media.height = media.device_height = client.height;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 96;
}

void LiteHTMLPage::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    language = "en";
    culture.clear();
}

} // namespace platform::render
