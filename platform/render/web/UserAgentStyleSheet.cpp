/*
 * Supplies the CSS text that gives HTML elements their starting look: which ones are blocks, list
 * items, table parts or hidden, and with what margins and fonts. It is one constant string with no
 * logic, so a changed rule shifts the layout of each page that does not override it.
 */
#include "platform/render/web/UserAgentStyleSheet.h"

namespace platform::render {

// Margins in em follow the element's own font size: inside the 16px body an h1 at 2em is 32px, and
// its 0.67em margin is then about 21px. The selectors for a ul inside another list are more
// specific than plain ul, so a nested ul loses its vertical margins while a nested ol keeps its
// 1em.
const char* const userAgentStyleSheet = R"css(
html { display: block; }
head, script, style, title, meta, link, noscript, template, base { display: none; }
body { display: block; margin: 8px; font-family: sans-serif; font-size: 16px; line-height: 1.3; color: black; }
article, aside, blockquote, dd, div, dl, dt, figure, footer, form, header, hr, main, nav, ol, p, pre, section,
ul, h1, h2, h3, h4, h5, h6 { display: block; }
p, blockquote, dl, figure, pre { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
h1 { font-size: 2em; margin: 0.67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: 0.83em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: 1em 0; font-weight: bold; }
h4 { margin: 1.33em 0; font-weight: bold; }
h5 { font-size: 0.83em; margin: 1.67em 0; font-weight: bold; }
h6 { font-size: 0.67em; margin: 2.33em 0; font-weight: bold; }
ul, ol { margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; margin-top: 0; margin-bottom: 0; }
li { display: list-item; }
dd { margin-left: 40px; }
b, strong, th { font-weight: bold; }
i, em, cite { font-style: italic; }
u { text-decoration: underline; }
s, del { text-decoration: line-through; }
small { font-size: 0.83em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }
pre, code { font-family: monospace; }
pre { white-space: pre; }
a { color: #0066CC; text-decoration: underline; cursor: pointer; }
hr { border: 1px inset #C0C0C0; margin: 0.5em 0; }
img { display: inline-block; }
br { display: block; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }
caption { display: table-caption; text-align: center; }
)css";

} // namespace platform::render
