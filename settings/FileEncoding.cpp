// The encoding of a settings file, decided once where its bytes are read and written.
#include "settings/FileEncoding.h"

#include <vector>

namespace {

// These marks are removed by DecodeFile and put back by EncodeFile, so the encoding alone decides
// whether a saved file starts with one.
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LEMark = "\xFF\xFE";
constexpr std::string_view Utf16BEMark = "\xFE\xFF";

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
// Lone surrogates in this range stand for the bytes 0x80 to 0xFF that are no UTF-8.
bool IsByteEscape(char16_t u) { return u >= 0xDC80 && u <= 0xDCFF; }

// Surrogates, which only come here alone, take the three-byte form as well.
void AppendUtf8(std::string &out, char32_t c)
{
    // For example, U+00E9 is below 0x800, so it takes two bytes: 0xC0 | (0xE9 >> 6) = 0xC3, then
    // 0x80 | 0x29 = 0xA9.
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Byte gives 0 past the end, and 0 fails every continuation range, so a sequence cut short by the
// end of the string is refused without separate bounds checks.
unsigned char Byte(std::string_view s, std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0; }
bool InRange(unsigned char b, unsigned char low, unsigned char high) { return b >= low && b <= high; }

// The length of the well-formed UTF-8 character at i, with its code point; 0 when
// there is none.
std::size_t Utf8Character(std::string_view s, std::size_t i, char32_t &c)
{
    const unsigned char b = Byte(s, i);
    std::size_t length;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // The narrowed bounds for the second byte refuse overlong forms (after E0 or F0), surrogates
    // (after ED) and code points past U+10FFFF (after F4). Lead bytes C0, C1 and F5 and above are
    // refused outright.
    if (b < 0x80) {
        c = b;
        return 1;
    } else if (InRange(b, 0xC2, 0xDF)) {
        length = 2;
        c = b & 0x1F;
    } else if (InRange(b, 0xE0, 0xEF)) {
        length = 3;
        c = b & 0x0F;
        low = b == 0xE0 ? 0xA0 : 0x80;
        high = b == 0xED ? 0x9F : 0xBF;
    } else if (InRange(b, 0xF0, 0xF4)) {
        length = 4;
        c = b & 0x07;
        low = b == 0xF0 ? 0x90 : 0x80;
        high = b == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (!InRange(Byte(s, i + 1), low, high))
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = Byte(s, i + k);
        if (!InRange(next, 0x80, 0xBF))
            return 0;
        // E2 82 AC traces as c = 2, then 0x82, then (0x82 << 6) | 0x2C = 0x20AC, with length 3.
        c = (c << 6) | (next & 0x3F);
    }
    return length;
}

// The three-byte form of a surrogate at i (ED A0..BF 80..BF), or 0.
char16_t SpelledSurrogate(std::string_view s, std::size_t i)
{
    // Past the end Byte gives 0, which is in no range here.
    if (Byte(s, i) != 0xED || !InRange(Byte(s, i + 1), 0xA0, 0xBF) || !InRange(Byte(s, i + 2), 0x80, 0xBF))
        return 0;
    // ED A0 80 gives 0xD000 | (0x20 << 6) | 0 = 0xD800.
    return char16_t(0xD000 | ((Byte(s, i + 1) & 0x3F) << 6) | (Byte(s, i + 2) & 0x3F));
}

std::string FromUtf16(std::string_view bytes, bool bigEndian)
{
    const auto unit = [&](std::size_t n) {
        const unsigned char first = Byte(bytes, 2 * n);
        const unsigned char second = Byte(bytes, 2 * n + 1);
        return char16_t(bigEndian ? first << 8 | second : second << 8 | first);
    };
    // DecodeFile has already set aside an odd last byte, so count units cover every byte passed
    // in.
    const std::size_t count = bytes.size() / 2;
    std::string text;
    for (std::size_t n = 0; n < count; ++n) {
        const char16_t u = unit(n);
        // A high unit pairs only with a low one right after it. D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600. Any other high or low unit stands alone.
        if (IsHigh(u) && n + 1 < count && IsLow(unit(n + 1))) {
            AppendUtf8(text, 0x10000 + (char32_t(u - 0xD800) << 10) + (unit(n + 1) - 0xDC00));
            ++n;
        } else if (IsByteEscape(u)) {
            text += char(u - 0xDC00);
        } else {
            AppendUtf8(text, u);
        }
    }
    return text;
}

std::string ToUtf16(std::string_view text, bool bigEndian)
{
    // Each unit, with the bytes a lone high surrogate was spelled with: should a
    // low one follow, the two would read as a pair, so those bytes go as bytes.
    struct Unit {
        char16_t value;
        std::size_t spelledAt = std::string_view::npos;
    };
    std::vector<Unit> units;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c;
        if (const std::size_t length = Utf8Character(text, i, c)) {
            if (c >= 0x10000) {
                units.push_back({char16_t(0xD800 + ((c - 0x10000) >> 10))});
                units.push_back({char16_t(0xDC00 + ((c - 0x10000) & 0x3FF))});
            } else {
                units.push_back({char16_t(c)});
            }
            i += length;
        } else if (const char16_t s = SpelledSurrogate(text, i); s != 0 && !IsByteEscape(s)) {
            units.push_back({s, IsHigh(s) ? i : std::string_view::npos});
            i += 3;
        } else {
            // Only bytes from 0x80 up reach this branch, since Utf8Character takes every byte
            // below 0x80, so the escape always lies between DC80 and DCFF.
            units.push_back({char16_t(0xDC00 + Byte(text, i))});
            i += 1;
        }
    }

    std::vector<char16_t> reversed;
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        // Walking backwards lets a spelled high surrogate see the unit that will follow it. If
        // that unit is low, the two would read back as one character, so the high one's three
        // bytes go as escapes instead. They are pushed last byte first, and the final reversal
        // puts them back in order.
        if (it->spelledAt != std::string_view::npos && !reversed.empty() && IsLow(reversed.back())) {
            for (std::size_t k = 3; k-- > 0;)
                reversed.push_back(char16_t(0xDC00 + Byte(text, it->spelledAt + k)));
        } else {
            reversed.push_back(it->value);
        }
    }
    std::string bytes;
    for (auto it = reversed.rbegin(); it != reversed.rend(); ++it) {
        const char high = char(*it >> 8);
        const char low = char(*it & 0xFF);
        // Each unit becomes two bytes, with the high byte first only for big-endian.
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

} // namespace

DecodedFile DecodeFile(std::string_view bytes)
{
    DecodedFile file;
    const auto startsWith = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    if (startsWith(Utf16LEMark) || startsWith(Utf16BEMark)) {
        const bool bigEndian = startsWith(Utf16BEMark);
        file.encoding = bigEndian ? FileEncoding::Utf16BE : FileEncoding::Utf16LE;
        bytes.remove_prefix(2);
        // The odd byte is kept aside and appended after the text by EncodeFile, so the file's
        // length survives a round trip.
        if (bytes.size() % 2 != 0) {
            file.oddByte = std::string(bytes.substr(bytes.size() - 1));
            bytes.remove_suffix(1);
        }
        file.text = FromUtf16(bytes, bigEndian);
    } else if (startsWith(Utf8Mark)) {
        file.encoding = FileEncoding::Utf8WithMark;
        file.text = std::string(bytes.substr(Utf8Mark.size()));
    } else {
        // With no mark, the bytes are taken as they stand. EncodeFile then returns them unchanged,
        // so a single-byte file is never re-encoded.
        file.text = std::string(bytes);
    }
    return file;
}

std::string EncodeFile(const DecodedFile &file)
{
    switch (file.encoding) {
    case FileEncoding::Utf8WithMark:
        return std::string(Utf8Mark) + file.text;
    case FileEncoding::Utf16LE:
        return std::string(Utf16LEMark) + ToUtf16(file.text, false) + file.oddByte;
    case FileEncoding::Utf16BE:
        return std::string(Utf16BEMark) + ToUtf16(file.text, true) + file.oddByte;
    case FileEncoding::Bytes:
        break;
    }
    return file.text;
}
