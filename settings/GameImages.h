// Game images: which image row a file belongs in, by its extension, and putting a
// game's images into a record's image rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TVexlor;

enum class ImageKind { None, Cartridge, Disk, Cassette };

// By the file name's extension, without regard to case: cartridges ".rom", ".col"
// and ".bin", disks ".dsk", cassettes ".cas" and ".ddp". A name with no extension,
// or a hidden file's name with no other dot, is of no kind.
ImageKind KindOfImage(std::string_view path);

enum class ImagePlacement {
    // The images alone: every other image row (cartridge, disks, cassettes) is
    // emptied, so that automatic emulation picks the machine for these images.
    // The snapshot is not a game's image and stays.
    Replace,
    // As Replace, and the emulation mode automatic: settings that were not made
    // for this game (the window's own) do not choose its machine.
    Play,
    // As Browse would put each one in: only the rows named change.
    Add,
};

// Puts images into record's rows by kind: a cartridge into Cartridge, disks into
// DiskA to DiskD and cassettes into CassetteA then CassetteB, in the order given.
// Returns "" when done. A list that the rows cannot hold (more images of a kind
// than rows, or a file of no kind) is refused with a sentence saying why, and the
// record stays as it was.
std::string PlaceImages(TVexlor &record, const std::vector<std::string> &images, ImagePlacement placement);
