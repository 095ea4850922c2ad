// The desktop entry of a set-up.
#include "settings/SetupMenuEntry.h"

#include "settings/FileRead.h"
#include "settings/FileReplace.h"
#include "settings/MenuEntryIcon.h"
#include "settings/ProgramPaths.h"
#include "settings/UnableText.h"
#include "settings/UserFolders.h"

#include <cerrno>
#include <cstdint>
#include <unistd.h>

namespace {

// Capital digits for the '_' escapes of bytes; the checksum tail of a cut name uses lower-case
// digits instead.
constexpr char HexDigits[] = "0123456789ABCDEF";
// The app id macro and this literal join at compile time, so every entry's file name starts with
// the program's id.
constexpr std::string_view EntryPrefix = VEXLORKIT_APP_ID ".setup-";
constexpr std::string_view EntrySuffix = ".desktop";
// What a save's new file adds to the name (".<name>.<up to 9 digits>.new") must
// still fit in 255 bytes.
constexpr std::size_t MaxEntryFileName = 255 - 15;
// The key that names the settings file an entry starts; HasMenuEntry compares this line exactly to
// tell our entries from others.
constexpr std::string_view SettingsKey = "X-VexlorKit-Settings=";

// C0 controls and DEL only; bytes from 0x80 up count as text, so UTF-8 passes.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

bool HasControl(std::string_view text)
{
    for (const char c : text)
        if (IsControl(static_cast<unsigned char>(c)))
            return true;
    return false;
}

// The length of the UTF-8 sequence at text[i], or 0 where there is none.
std::size_t Utf8Length(std::string_view text, std::size_t i)
{
    // Example: "é" is C3 A9; C3 falls in C2 to DF, so the length is 2, and A9 has the continuation
    // bits 10, so 2 is returned.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80)
        return 1;
    // Lead bytes C0, C1 and F5 to FF give 0, and so does a lone continuation byte from 80 to BF.
    const std::size_t length = c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3 : c >= 0xf0 && c <= 0xf4 ? 4 : 0;
    // Keeps the continuation reads below from running past the end of text.
    if (length == 0 || i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80)
            return 0;
    // The length is at least 2 here, so text[i + 1] exists and has already been checked as a
    // continuation byte.
    const auto second = static_cast<unsigned char>(text[i + 1]);
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    if ((c == 0xe0 && second < 0xa0) || (c == 0xed && second > 0x9f) || (c == 0xf0 && second < 0x90)
        || (c == 0xf4 && second > 0x8f))
        return 0;
    return length;
}

bool IsUtf8(std::string_view text)
{
    // Steps one sequence at a time; one bad sequence fails the whole text, and an empty text
    // counts as UTF-8.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8Length(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// A value of the entry: backslashes, tabs and line breaks escaped, and blanks at
// either end kept, as readers strip them.
std::string EscapedValue(std::string_view text)
{
    std::string value;
    // Only the first and last bytes need \s: "  x" becomes "\s x", and the inner blank is kept
    // because the value no longer starts with one.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\')
            value += "\\\\";
        else if (c == '\t')
            value += "\\t";
        else if (c == '\n')
            value += "\\n";
        else if (c == '\r')
            value += "\\r";
        else if (c == ' ' && (i == 0 || i + 1 == text.size()))
            value += "\\s";
        else
            value += c;
    }
    return value;
}

// A name shows as it is, but for control characters other than a tab.
std::string ShownName(std::string_view name)
{
    std::string shown;
    // Every control byte but a tab becomes U+FFFD, and EscapedValue then escapes the tab;
    // multi-byte characters pass through byte by byte.
    for (const char c : name)
        shown += IsControl(static_cast<unsigned char>(c)) && c != '\t' ? std::string("\ufffd") : std::string(1, c);
    return shown;
}

// One argument of the command line, quoted as desktop entries quote: in double
// quotes, with '"', '`', '$' and '\' escaped, and '%' doubled, as a '%' alone
// would start a field code.
std::string QuotedArgument(std::string_view argument)
{
    // Example: a%b"c becomes "a%%b\"c", with the quotes around it.
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
        if (c == '%')
            quoted += '%';
    }
    return quoted + '"';
}

// 64-bit FNV-1a over the bytes of the whole name; only names too long to spell out in full use it.
uint64_t Checksum(std::string_view text)
{
    uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

// The name goes through MenuEntryFileName, which escapes '/', so the name adds no folder to the
// path.
std::string EntryPath(const std::string &applications, std::string_view name)
{
    return applications + "/" + MenuEntryFileName(name);
}

} // namespace

std::string MenuEntryFileName(std::string_view name)
{
    std::string id;
    std::size_t whole = 0; // the part of id that holds whole bytes of the name
    const std::size_t room = MaxEntryFileName - EntryPrefix.size() - EntrySuffix.size();
    // "__" and 16 digits: an escape is '_' and two capital digits, so no name gives "__".
    const std::size_t cutRoom = room - 18;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        // Letters, digits and '-' pass; every other byte, '_' and '.' among them, becomes '_' and
        // two capital digits, so "Donkey Kong" gives "Donkey_20Kong".
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-')
            id += c;
        else
            id += {'_', HexDigits[b >> 4], HexDigits[b & 15]};
        // whole holds the longest id so far that ends on a whole byte and still leaves room for
        // the 18-character tail, so a cut never splits an escape.
        if (id.size() <= cutRoom)
            whole = id.size();
    }
    if (id.size() > room) {
        static constexpr char lower[] = "0123456789abcdef";
        id.resize(whole);
        id += "__";
        const uint64_t sum = Checksum(name);
        // Sixteen lower-case digits of the checksum, most significant first, as shift runs from 60
        // down to 0.
        for (int shift = 60; shift >= 0; shift -= 4)
            id += lower[(sum >> shift) & 15];
    }
    return std::string(EntryPrefix) + id + std::string(EntrySuffix);
}

std::string MenuEntryFault(const std::string &program, const std::string &name, const std::string &settingsFile)
{
    // Checks in order: no program, then text that is not UTF-8, then control characters in the
    // paths; a control in the name passes, as ShownName replaces it.
    const std::string start = "\"" + name + "\" cannot be shown in the applications menu: ";
    if (program.empty())
        return start + "the program's own file cannot be found.";
    if (!IsUtf8(name) || !IsUtf8(program) || !IsUtf8(settingsFile))
        return start + "desktop entries hold only UTF-8 text, and its name or file is not.";
    if (HasControl(program) || HasControl(settingsFile))
        return start + "the path of its file or of the program holds a control character.";
    return "";
}

std::string MenuEntryText(const std::string &program, const std::string &name, const std::string &settingsFile,
                          const std::string &icon)
{
    const std::string start = program.find('%') == std::string::npos ? "" : "env ";
    // The command is quoted for the Exec line first and then escaped as a value, so a '\' in a
    // path ends up as four backslashes in the file.
    const std::string command =
        start + QuotedArgument(program) + " --launch --settings " + QuotedArgument(settingsFile);
    // Name carries the shown form of the name, while the settings key keeps the exact path that
    // HasMenuEntry compares.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" + EscapedValue(ShownName(name)) + "\n"
           "Comment=Start Vexlor with this VexlorKit set-up\n"
           "Exec=" + EscapedValue(command) + "\n"
           "TryExec=" + EscapedValue(program) + "\n"
           "Icon=" + EscapedValue(icon) + "\n"
           "Terminal=false\n"
           "Categories=Game;Emulator;\n"
           + std::string(SettingsKey) + EscapedValue(settingsFile) + "\n";
}

bool HasMenuEntry(const std::string &applications, const std::string &name, const std::string &settingsFile)
{
    std::string text;
    // With no home folder, or an entry that cannot be read, there is no entry of ours.
    if (applications.empty() || ReadWholeFile(EntryPath(applications, name), text))
        return false;
    // The line is built exactly as MenuEntryText writes it, so only an entry that starts this very
    // settings file matches.
    const std::string line = std::string(SettingsKey) + EscapedValue(settingsFile);
    for (std::size_t at = 0; at < text.size();) {
        // A last line without '\n' ends at the end of text; at then passes the size and the loop
        // stops.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        if (std::string_view(text).substr(at, end - at) == line)
            return true;
        at = end + 1;
    }
    return false;
}

std::string WriteMenuEntry(const std::string &applications, const std::string &program, const std::string &name,
                           const std::string &settingsFile)
{
    // Checked before anything touches the disk, so a fault makes no folder and no file.
    if (const std::string fault = MenuEntryFault(program, name, settingsFile); !fault.empty())
        return fault;
    if (applications.empty())
        return "\"" + name + "\" cannot be shown in the applications menu: there is no home folder.";
    if (const int error = MakeFolders(applications))
        return UnableText("write to", applications, error);
    const std::string path = EntryPath(applications, name);
    // The icon is looked up again on every write, and the whole text of the entry is written each
    // time.
    const int error =
        ReplaceFile(path, MenuEntryText(program, name, settingsFile, MenuEntryIcon(applications, program)));
    return error == 0 ? "" : UnableText("write to", path, error);
}

std::string RemoveMenuEntry(const std::string &applications, const std::string &name, const std::string &settingsFile)
{
    // An entry that starts another settings file stays in place, and that counts as success.
    if (!HasMenuEntry(applications, name, settingsFile))
        return "";
    const std::string path = EntryPath(applications, name);
    // An entry that was already gone after the check is no failure.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return UnableText("remove", path, errno);
    return "";
}
