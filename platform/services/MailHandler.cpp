/*
 * Builds mailto: addresses from plain text and holds the process-wide mail handler. Building an
 * address does not consult the handler, so a caller must ask it separately whether mail can be
 * sent.
 */
#include "platform/services/MailHandler.h"

#include "platform/foundation/ServiceSlot.h"

namespace {

ServiceSlot<MailHandler>& installed() {
    static ServiceSlot<MailHandler> handler;
    return handler;
}

// Explicit ASCII ranges keep the result independent of the locale and reject each byte of a
// multibyte UTF-8 character.
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string percentEncoded(const std::string& text, bool keepAt) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Mail wants CRLF line breaks; a lone LF or CR becomes one.
        if (c == '\r' || c == '\n') {
            out += "%0D%0A";
            // Skips the LF of a CRLF pair, which would otherwise produce a second line break.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        if (isUnreserved(c) || (keepAt && c == '@')) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The byte is unsigned, so both indexes stay within 0 to 15. A UTF-8 "é", bytes C3 A9,
            // becomes %C3%A9.
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

} // namespace

std::shared_ptr<MailHandler> MailHandler::shared() {
    return installed().get();
}

void MailHandler::setShared(std::shared_ptr<MailHandler> handler) {
    installed().set(std::move(handler));
}

std::string mailtoAddress(const std::vector<std::string>& recipients, const std::string& subject,
                          const std::string& body) {
    std::string address = "mailto:";
    for (std::size_t i = 0; i < recipients.size(); ++i) {
        if (i > 0)
            address += ',';
        address += percentEncoded(recipients[i], true);
    }
    // Empty fields are left out: subject "Hi" with body "a b" gives ?subject=Hi&body=a%20b, and
    // the body alone gives ?body=a%20b.
    std::string query;
    if (!subject.empty())
        query += "subject=" + percentEncoded(subject, false);
    if (!body.empty())
        query += (query.empty() ? "" : "&") + std::string("body=") + percentEncoded(body, false);
    if (!query.empty())
        address += "?" + query;
    return address;
}
