/*
 * Resolves a reference by escaping it and then testing its forms from the most complete to the
 * least: own scheme, own host, empty, fragment only, query only, and last a path. Each later form
 * borrows more of the base address, so the tests must stay in this order. Only the path form has
 * its dot segments removed.
 */
#include "platform/uikit/web/URLResolution.h"

#include <cctype>
#include <vector>

namespace {

// Pages write spaces and non-ASCII letters into their links; an address holds them escaped.
std::string escaped(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Bytes are read as unsigned, since a negative char would break both the comparisons and the
    // table index. A percent sign passes through, so what a page has already escaped is not
    // escaped twice: "a b%20c" becomes "a%20b%20c".
    for (unsigned char ch : text) {
        if (ch <= 0x20 || ch >= 0x7F || ch == '"' || ch == '<' || ch == '>' || ch == '`' || ch == '{' ||
            ch == '}' || ch == '|' || ch == '\\' || ch == '^') {
            out += '%';
            out += hex[ch >> 4];
            out += hex[ch & 15];
        } else {
            out += static_cast<char>(ch);
        }
    }
    return out;
}

// True if a colon comes after a letter and then nothing but letters, digits, '+', '-' or '.'. So
// "mailto:x" has a scheme, while "a/b:c" has none because the slash comes first.
bool hasScheme(const std::string& ref) {
    if (ref.empty() || !std::isalpha(static_cast<unsigned char>(ref[0])))
        return false;
    for (char ch : ref) {
        if (ch == ':')
            return true;
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '+' && ch != '-' && ch != '.')
            return false;
    }
    return false;
}

// Expects a path that begins with a slash, which the start at 1 skips. Each ".." drops the segment
// kept before it, and at the root it drops nothing: "/a/b/../c" becomes "/a/c".
std::string withoutDotSegments(const std::string& path) {
    std::vector<std::string> kept;
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            if (!kept.empty())
                kept.pop_back();
            // An empty last segment keeps the closing slash, so "/a/b/.." becomes "/a/" and not
            // "/a".
            if (end == path.size())
                kept.emplace_back();
        } else if (segment == ".") {
            if (end == path.size())
                kept.emplace_back();
        } else {
            kept.push_back(segment);
        }
        start = end + 1;
    }
    std::string out;
    for (const auto& segment : kept)
        out += "/" + segment;
    return out.empty() ? "/" : out;
}

} // namespace

std::optional<URL> resolveReference(const URL& base, const std::string& rawReference) {
    std::string reference = escaped(rawReference);
    if (hasScheme(reference))
        return URL::string(reference);
    const std::string& text = base.absoluteString();
    const std::size_t schemeEnd = text.find(':');
    if (schemeEnd == std::string::npos)
        return std::nullopt;
    const std::string scheme = text.substr(0, schemeEnd);
    if (reference.rfind("//", 0) == 0)
        return URL::string(scheme + ":" + reference);

    // scheme://authority, then the path, query and fragment.
    std::size_t authorityEnd = schemeEnd + 1;
    if (text.compare(schemeEnd + 1, 2, "//") == 0)
        authorityEnd = text.find_first_of("/?#", schemeEnd + 3);
    // With nothing after the host, the whole text is the origin and the path below becomes "/".
    if (authorityEnd == std::string::npos)
        authorityEnd = text.size();
    const std::string origin = text.substr(0, authorityEnd);
    const std::size_t pathEnd = text.find_first_of("?#", authorityEnd);
    std::string path =
        text.substr(authorityEnd, pathEnd == std::string::npos ? std::string::npos : pathEnd - authorityEnd);
    if (path.empty())
        path = "/";
    const std::size_t fragment = text.find('#', authorityEnd);
    const std::string withoutFragment = text.substr(0, fragment);

    if (reference.empty())
        return URL::string(withoutFragment);
    if (reference[0] == '#')
        return URL::string(withoutFragment + reference);
    if (reference[0] == '?')
        return URL::string(origin + path + reference);

    // Query and fragment are set aside first, so that slashes and dots inside them are not taken
    // for path segments.
    const std::size_t refPathEnd = reference.find_first_of("?#");
    std::string refPath = reference.substr(0, refPathEnd);
    const std::string rest = refPathEnd == std::string::npos ? "" : reference.substr(refPathEnd);
    // A relative path replaces what follows the last slash of the base path: "c" read against
    // "/a/b" gives "/a/c".
    if (refPath.empty() || refPath[0] != '/')
        refPath = path.substr(0, path.rfind('/') + 1) + refPath;
    return URL::string(origin + withoutDotSegments(refPath) + rest);
}
