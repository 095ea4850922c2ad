// The program's icon as it is installed into an icon theme, carried by the program
// itself: a copy that is not installed puts it where the desktop looks.
#pragma once

#include <cstddef>
#include <string_view>

struct EmbeddedFile {
    // Its place below a theme's folder: "48x48/apps/<application id>.png".
    const char *path;
    std::string_view bytes;
};

// The SVG and every PNG size that is installed for the menus, made from
// data/icons as the build is configured.
extern const EmbeddedFile ProgramIconFiles[];
extern const std::size_t ProgramIconFilesCount;
