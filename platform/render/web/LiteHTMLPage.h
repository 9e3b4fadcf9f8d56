#pragma once

#include "platform/uikit/imageio/CGImage.h"
#include "platform/uikit/web/WebPage.h"

#include <cairo.h>
#include <litehtml.h>
#include <pango/pango.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::render {

// A page laid out by litehtml, its text measured and drawn with Pango and its boxes with Cairo,
// in points (one CSS pixel is one point, as on the phone).
class LiteHTMLPage : public WebPage, private litehtml::document_container {
public:
    // Deeper markup is refused: the layout engine walks the tree recursively.
    static constexpr int maxNestingDepth = 256;

    // Null, with the reason, for data that is not a page this engine can show.
    static std::unique_ptr<LiteHTMLPage> make(const WebPageEngine::Source& source, std::string& whyNot);
    ~LiteHTMLPage() override;

    CGFloat layout(CGFloat width) override;
    std::optional<URL> linkAt(CGPoint point) override;
    std::string title() const override { return title_; }

    // Draws the part of the page inside `clip` (page coordinates) with the page's origin at the
    // context's origin.
    void draw(cairo_t* cr, const CGRect& clip);
    // The same through a band of pixels kept around the visible part: a scrolling frame copies
    // from it, and the page is walked again only when the visible part leaves it.
    void drawCached(cairo_t* cr, const CGRect& visible);

private:
    LiteHTMLPage(const URL& baseURL, WebPageHost& host);

    struct Font;
    struct Image {
        CGImageRef bitmap;
        bool requested = false;
    };

    // The container's calls from litehtml.
    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override { return pt; }
    int get_default_font_size() const override { return 16; }
    const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                    bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                        litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                      const litehtml::position& draw_pos, bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override {}
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t* cursor) override {}
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                    litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                  bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element>
    create_element(const litehtml::tchar_t* tag_name, const litehtml::string_map& attributes,
                   const std::shared_ptr<litehtml::document>& doc) override {
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

    bool isVisible(const litehtml::position& box) const;
    std::optional<URL> resolve(const char* src, const char* baseurl) const;
    Image* imageFor(const char* src, const char* baseurl);

    struct Band {
        cairo_surface_t* surface = nullptr;
        CGRect area;
        CGFloat scale = 0;
    };
    void dropBand();

    URL baseURL_;
    Band band_;
    WebPageHost& host_;
    std::string title_;
    std::map<std::string, Image> images_;
    std::shared_ptr<litehtml::document> document_;
    CGFloat width_ = 0;
    cairo_t* drawing_ = nullptr; // only while draw() runs
    CGRect visible_;
    int clipDepth_ = 0;
    std::optional<std::string> clickedLink_;
    // Lets image arrivals find out whether the page still exists.
    std::shared_ptr<LiteHTMLPage*> alive_;
};

} // namespace platform::render
