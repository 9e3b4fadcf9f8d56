/*
 * Converts between bytes and padded base64 text by packing three bytes, or four values of six
 * bits, into one 24-bit number. The decoder accepts only what the encoder would write, so accepted
 * text encodes back to itself.
 */
#include "platform/foundation/Base64.h"

namespace platform {

namespace {
constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}
} // namespace

std::string base64Encode(const Data& data) {
    std::string out;
    // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        std::uint32_t n = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += alphabet[n >> 18];
        out += alphabet[(n >> 12) & 63];
        out += alphabet[(n >> 6) & 63];
        out += alphabet[n & 63];
    }
    // One byte left gives two characters and "==", two give three and "=". The byte 0x4D becomes n
    // = 0x4D0000 and is written "TQ==".
    if (std::size_t rest = data.size() - i) {
        std::uint32_t n = data[i] << 16;
        if (rest == 2)
            n |= data[i + 1] << 8;
        out += alphabet[n >> 18];
        out += alphabet[(n >> 12) & 63];
        out += rest == 2 ? alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<Data> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    Data out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int a = sextet(text[i]), b = sextet(text[i + 1]);
        // Padding stands for zero bits in the last group only; elsewhere "=" makes sextet() return
        // -1 and the text is refused.
        int c = text[i + 2] == '=' && last ? 0 : sextet(text[i + 2]);
        int d = text[i + 3] == '=' && last ? 0 : sextet(text[i + 3]);
        if (a < 0 || b < 0 || c < 0 || d < 0 || (text[i + 2] == '=' && text[i + 3] != '='))
            return std::nullopt;
        // "TQ==" gives 0x4D0000 and one byte; "TR==" gives 0x4D1000, whose low 16 bits are not
        // zero, so it is refused.
        std::uint32_t n = (a << 18) | (b << 12) | (c << 6) | d;
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (text[i + 2] != '=')
            out.push_back(static_cast<std::uint8_t>(n >> 8));
        else if (n & 0xFFFF)
            return std::nullopt; // bits after the padding must be zero
        if (text[i + 3] != '=')
            out.push_back(static_cast<std::uint8_t>(n));
        else if (n & 0xFF)
            return std::nullopt;
    }
    return out;
}

} // namespace platform
