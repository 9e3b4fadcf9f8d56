/*
 * Turns text into a URL by cutting pieces off a shrinking view in a fixed order: fragment, query,
 * scheme, authority, and what is left is the path. Each piece is checked against its own character
 * set, and the first that fails makes the parse return nothing. The parts keep their percent
 * escapes until decodedPath turns the path's into raw bytes. fileURL goes the other way and builds
 * the URL from a file system path by encoding it.
 */
#include "platform/foundation/URL.h"

#include <cctype>
#include <filesystem>

namespace {

bool isUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool isSubDelim(unsigned char c) {
    switch (c) {
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
        return true;
    default:
        return false;
    }
}
bool isPathChar(unsigned char c) {
    return isUnreserved(c) || isSubDelim(c) || c == ':' || c == '@';
}

// Every character is allowed by `allowed` or starts a complete percent escape.
template <typename Allowed> bool isEncoded(std::string_view s, Allowed allowed) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c == '%') {
            // The escape must fit whole: "%41" at i = 0 tests 2 >= 3 and goes on to the digits,
            // while "%4" tests 2 >= 2 and is refused.
            if (i + 2 >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(s[i + 2])))
                return false;
            i += 2;
        } else if (!allowed(c)) {
            return false;
        }
    }
    return true;
}

bool isValidScheme(std::string_view s) {
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0])))
        return false;
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    return true;
}

bool isValidHost(std::string_view host) {
    if (host.starts_with('[')) {
        // At least one character must stand between the brackets, so "[]" fails and "[::1]"
        // passes.
        if (!host.ends_with(']') || host.size() < 3)
            return false;
        for (unsigned char c : host.substr(1, host.size() - 2))
            if (!std::isxdigit(c) && c != ':' && c != '.')
                return false;
        return true;
    }
    return isEncoded(host, [](unsigned char c) { return isUnreserved(c) || isSubDelim(c); });
}

// Expects a hex digit, checked beforehand by isEncoded: 'F' gives 'f' - 'a' + 10 = 15.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

} // namespace

std::optional<URL> URL::string(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    URL url;
    url.text_ = text;
    std::string_view rest(text);

    // The fragment goes first because a '?', ':' or '/' after the '#' belongs to it. It is checked
    // but stored only as part of text_.
    if (auto hash = rest.find('#'); hash != std::string_view::npos) {
        auto fragment = rest.substr(hash + 1);
        if (!isEncoded(fragment, [](unsigned char c) { return isPathChar(c) || c == '/' || c == '?'; }))
            return std::nullopt;
        rest = rest.substr(0, hash);
    }
    // Cutting the query before looking for a scheme keeps the colon in "a?b:c" from ending one.
    if (auto question = rest.find('?'); question != std::string_view::npos) {
        auto query = rest.substr(question + 1);
        if (!isEncoded(query, [](unsigned char c) { return isPathChar(c) || c == '/' || c == '?'; }))
            return std::nullopt;
        url.query_ = std::string(query);
        rest = rest.substr(0, question);
    }
    // A colon before any slash ends the scheme; a relative reference has neither.
    if (auto colon = rest.find(':'); colon != std::string_view::npos && colon < rest.find('/')) {
        // ":x" gives an empty scheme here, which isValidScheme refuses.
        auto scheme = rest.substr(0, colon);
        if (!isValidScheme(scheme))
            return std::nullopt;
        url.scheme_ = std::string(scheme);
        rest = rest.substr(colon + 1);
    }
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        auto slash = rest.find('/');
        auto authority = rest.substr(0, slash);
        // The slash stays with the path: "//example.com/a" leaves "/a", and "//example.com" leaves
        // an empty path.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        // User info is checked and then dropped from the host. Splitting at the last '@' leaves
        // any earlier one in the user info, where it is refused.
        if (auto at = authority.rfind('@'); at != std::string_view::npos) {
            auto userInfo = authority.substr(0, at);
            if (!isEncoded(userInfo,
                           [](unsigned char c) { return isUnreserved(c) || isSubDelim(c) || c == ':'; }))
                return std::nullopt;
            authority = authority.substr(at + 1);
        }
        // In "[::1]" a ']' follows the last colon, so that colon is part of the address; in
        // "[::1]:80" none does, so a port follows. An empty port, as in "host:", passes.
        auto portColon = authority.rfind(':');
        if (portColon != std::string_view::npos && authority.find(']', portColon) == std::string_view::npos) {
            for (unsigned char c : authority.substr(portColon + 1))
                if (!std::isdigit(c))
                    return std::nullopt;
            authority = authority.substr(0, portColon);
        }
        if (!isValidHost(authority))
            return std::nullopt;
        url.host_ = std::string(authority);
    }
    if (!isEncoded(rest, [](unsigned char c) { return isPathChar(c) || c == '/'; }))
        return std::nullopt;
    url.path_ = std::string(rest);
    return url;
}

URL URL::fileURL(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string absolute = path;
    if (absolute.empty() || absolute[0] != '/') {
        std::error_code ec;
        auto cwd = std::filesystem::current_path(ec);
        absolute = (ec ? std::filesystem::path("/") : cwd).string() + "/" + path;
    }
    std::string encoded;
    // '%', '?' and '#' are not path characters, so they are escaped too; a literal '%' becomes
    // "%25" and decodedPath restores it. Encoding goes byte by byte: a space, 0x20, gives "%20".
    for (unsigned char c : absolute) {
        if (isPathChar(c) || c == '/') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    URL url;
    url.scheme_ = "file";
    url.path_ = encoded;
    url.text_ = "file://" + encoded;
    return url;
}

// Relies on string() or fileURL having left only complete escapes in path_. "%2F" decodes to a
// plain slash, so the result can no longer tell it from a separator.
std::string URL::decodedPath() const {
    std::string out;
    for (std::size_t i = 0; i < path_.size(); ++i) {
        if (path_[i] == '%' && i + 2 < path_.size()) {
            out += static_cast<char>(hexValue(path_[i + 1]) * 16 + hexValue(path_[i + 2]));
            i += 2;
        } else {
            out += path_[i];
        }
    }
    return out;
}
