// A set-up's name and the name of its file.
#include "settings/SetupNames.h"

#include <algorithm>
#include <array>

namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Capital digits only, as Escaped writes them: "%2f" is no escape and stays three plain
// characters.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// '%' and two capital hexadecimal digits at i: what an escape looks like.
bool EscapeAt(std::string_view text, std::size_t i)
{
    // Needs two bytes after i, so a '%' at or next to the end is never an escape.
    return text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0;
}

bool StandsAsFileName(std::string_view name)
{
    // Empty names and names with a leading dot, a '/', a control character or anything that looks
    // like an escape all take the escaped spelling.
    if (name.empty() || name.front() == '.')
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (name[i] == '/' || IsControl(static_cast<unsigned char>(name[i])) || EscapeAt(name, i))
            return false;
    return true;
}

// Example: ".cfg/50%" becomes "%2Ecfg%2F50%25"; a '.' after the first byte stays as it is.
std::string Escaped(std::string_view name)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string stem;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c == '%' || c == '/' || IsControl(c) || (i == 0 && c == '.'))
            stem += {'%', digits[c >> 4], digits[c & 15]};
        else
            stem += char(c);
    }
    return stem;
}

// Decodes every well-formed escape, whether or not Escaped would have written it; SetupNameOfStem
// rejects stems that do not survive the round trip.
std::string Unescaped(std::string_view stem)
{
    std::string name;
    for (std::size_t i = 0; i < stem.size(); ++i) {
        if (EscapeAt(stem, i)) {
            name += char(HexValue(stem[i + 1]) * 16 + HexValue(stem[i + 2]));
            i += 2;
        } else {
            name += stem[i];
        }
    }
    return name;
}

// The white space of Unicode, and the characters of no width, in UTF-8: a name
// of nothing else would show as no name at all.
constexpr std::array<std::string_view, 18> WideBlanks = {
    "\u00a0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
    "\u2007", "\u2008", "\u2009", "\u200a", "\u200b", "\u202f", "\u205f", "\u3000", "\ufeff"};

bool AllBlank(std::string_view name)
{
    // ASCII blanks, controls and DEL move on one byte and the listed wide blanks move on their
    // whole sequence; any other byte makes the name visible, and an empty name counts as all
    // blank.
    for (std::size_t i = 0; i < name.size();) {
        if (static_cast<unsigned char>(name[i]) <= ' ' || name[i] == '\x7f') {
            ++i;
            continue;
        }
        const auto blank = std::find_if(WideBlanks.begin(), WideBlanks.end(),
                                        [&](std::string_view b) { return name.substr(i, b.size()) == b; });
        if (blank == WideBlanks.end())
            return false;
        i += blank->size();
    }
    return true;
}

// Only ASCII a to z fold, so "é" and "É" stay different names.
char Folded(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

} // namespace

std::string SetupStem(std::string_view name)
{
    // A name is either kept as it is or escaped whole, never in part: "A%41" becomes "A%2541".
    return StandsAsFileName(name) ? std::string(name) : Escaped(name);
}

std::optional<std::string> SetupNameOfStem(std::string_view stem)
{
    std::string name = Unescaped(stem);
    // Example: the stem "%41" decodes to "A", whose stem is "A" and not "%41", so that stem names
    // no set-up.
    if (SetupStem(name) != stem || !SetupNameFault(name).empty())
        return std::nullopt;
    return name;
}

std::string SetupNameFault(std::string_view name)
{
    if (AllBlank(name))
        return "A set-up needs a name.";
    if (name.find_first_of("\r\n") != std::string_view::npos)
        return "A set-up's name cannot hold a line break.";
    // Compares without regard to case, so "default" is refused as well.
    if (SameSetupName(name, DefaultSetupName))
        return "\"" + std::string(DefaultSetupName) + "\" is the name of the usual settings; choose another one.";
    // Measures the escaped spelling, in which each escaped byte takes three.
    if (SetupStem(name).size() > MaxSetupStemLength)
        return "The name is too long for a file name.";
    return "";
}

bool SameSetupName(std::string_view a, std::string_view b)
{
    // Lengths are compared first; folding never changes a length.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Folded(x) == Folded(y);
           });
}

bool SetupNameBefore(std::string_view a, std::string_view b)
{
    const bool folded = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                     [](char x, char y) {
                                                         return static_cast<unsigned char>(Folded(x))
                                                                < static_cast<unsigned char>(Folded(y));
                                                     });
    // Names that differ only in case fall back to plain byte order, so "ABC" sorts before "abc"
    // every time.
    if (folded || !SameSetupName(a, b))
        return folded;
    return a < b;
}
