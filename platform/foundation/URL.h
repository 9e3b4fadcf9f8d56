#pragma once

#include <optional>
#include <string>

// An address: absolute ("https://example.com/a?b", "mailto:x@y.org", "file:///tmp/a",
// "app-settings:") or relative ("a/b"), made only of the characters an address may hold.
class URL {
public:
    // Nothing when the text is not a well-formed address (empty, blanks, characters that
    // must be percent-encoded, a broken escape, a bad scheme, host or port).
    static std::optional<URL> string(const std::string& text);
    // The file URL of a path (a relative one taken from the current folder), with the
    // characters that need it percent-encoded.
    static URL fileURL(const std::string& path);

    const std::string& absoluteString() const { return text_; }
    // The parts as written (escapes kept); empty when the address has none.
    const std::string& scheme() const { return scheme_; }
    const std::string& host() const { return host_; }
    const std::string& path() const { return path_; }
    const std::string& query() const { return query_; }
    bool isFileURL() const { return scheme_ == "file"; }
    // The path with its percent escapes decoded (a file URL's file system path).
    std::string decodedPath() const;

    bool operator==(const URL& other) const { return text_ == other.text_; }

private:
    URL() = default;
    std::string text_;
    std::string scheme_;
    std::string host_;
    std::string path_;
    std::string query_;
};
