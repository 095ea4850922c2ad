// Game images into a record's image rows.
#include "settings/GameImages.h"

#include "settings/TVexlor.h"

#include <array>
#include <cctype>

namespace {

struct ExtensionRow {
    const char *extension;
    ImageKind kind;
};

// The extensions are lower case because SameLetters lowers only the name's letters before it
// compares them.
const ExtensionRow extensions[] = {
    {"rom", ImageKind::Cartridge}, {"col", ImageKind::Cartridge}, {"bin", ImageKind::Cartridge},
    {"dsk", ImageKind::Disk},      {"cas", ImageKind::Cassette},  {"ddp", ImageKind::Cassette},
};

using Setter = void (TVexlor::*)(const std::string &);

// The rows of each kind, in the order they are filled, and what the rows are
// called in a refusal.
struct KindRows {
    ImageKind kind;
    std::vector<Setter> setters;
    const char *noun;
    const char *rows;
};

// "Auto", the first emulation mode: the machine follows the images.
constexpr int32_t AutomaticEmulation = 0;

// The order of each kind's setters is the order images fill them, and their counts are the limits:
// one cartridge, four disks and two cassettes.
const KindRows kindRows[] = {
    {ImageKind::Cartridge, {&TVexlor::SetCartridge}, "cartridge", "one cartridge slot"},
    {ImageKind::Disk,
     {&TVexlor::SetDiskA, &TVexlor::SetDiskB, &TVexlor::SetDiskC, &TVexlor::SetDiskD},
     "disk",
     "four disk drives"},
    {ImageKind::Cassette, {&TVexlor::SetCassetteA, &TVexlor::SetCassetteB}, "cassette", "two cassette drives"},
};

// Equal only when both strings end together: "ROM" matches "rom", but "roms" and "ro" do not.
bool SameLetters(std::string_view a, const char *b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i])
            return false;
    return i == a.size() && !b[i];
}

} // namespace

ImageKind KindOfImage(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // A dot at 0 is a hidden file's name with no other dot, so ".rom" is of no kind; the name is
    // taken after the last slash, so "dir.d/game" has no extension either.
    if (dot == std::string_view::npos || dot == 0)
        return ImageKind::None;
    const std::string_view extension = name.substr(dot + 1);
    for (const ExtensionRow &row : extensions)
        if (SameLetters(extension, row.extension))
            return row.kind;
    return ImageKind::None;
}

std::string PlaceImages(TVexlor &record, const std::vector<std::string> &images, ImagePlacement placement)
{
    // Pointers into images sorted by kind, with the same index as kindRows, so each kind keeps the
    // order it was given in.
    std::array<std::vector<const std::string *>, std::size(kindRows)> byKind;
    for (const std::string &image : images) {
        const ImageKind kind = KindOfImage(image);
        std::size_t k = 0;
        while (k < std::size(kindRows) && kindRows[k].kind != kind)
            ++k;
        // The first image of no kind refuses the whole list before any setter runs.
        if (k == std::size(kindRows))
            return "\"" + image
                   + "\" is no game image: the emulator takes cartridges (.rom, .col, .bin), disks (.dsk) "
                     "and cassettes (.cas, .ddp)";
        byKind[k].push_back(&image);
    }
    // Counts are checked before anything is written, so a refusal leaves the record unchanged.
    for (std::size_t k = 0; k < std::size(kindRows); ++k)
        if (byKind[k].size() > kindRows[k].setters.size())
            return "There are " + std::to_string(byKind[k].size()) + " " + kindRows[k].noun
                   + " images, and the emulator has " + kindRows[k].rows;

    for (std::size_t k = 0; k < std::size(kindRows); ++k) {
        const std::vector<Setter> &setters = kindRows[k].setters;
        // With two disks, Replace and Play set DiskA and DiskB and empty DiskC and DiskD, and also
        // the cartridge and cassettes, which have no images; Add changes only DiskA and DiskB.
        for (std::size_t row = 0; row < setters.size(); ++row) {
            if (row < byKind[k].size())
                (record.*setters[row])(*byKind[k][row]);
            else if (placement != ImagePlacement::Add)
                (record.*setters[row])("");
        }
    }
    // Set after the rows, and only for Play.
    if (placement == ImagePlacement::Play)
        record.SetEmuMode(AutomaticEmulation);
    return "";
}
