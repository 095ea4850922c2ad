// The game images named on the command line.
#include "app/CommandImages.h"

#include "settings/GameImages.h"
#include "settings/TVexlor.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string CurrentFolder()
{
    std::string folder(256, '\0');
    while (!::getcwd(folder.data(), folder.size())) {
        if (errno != ERANGE)
            return "";
        folder.resize(folder.size() * 2);
    }
    folder.resize(std::strlen(folder.c_str()));
    return folder;
}

} // namespace

std::string ReadyImages(std::vector<std::string> &images)
{
    if (images.empty())
        return "";
    // Each relative name is joined to the start folder; when that folder could not be read, the
    // name stays as given. An empty name becomes the folder itself plus "/", which the folder
    // check below then refuses.
    const std::string here = CurrentFolder();
    for (std::string &image : images)
        if (image.empty() || image.front() != '/')
            image = here + (here.empty() || here.back() == '/' ? "" : "/") + image;
    // The rows' own rule, tried on a record of no consequence.
    TVexlor scratch;
    // A refusal from PlaceImages comes back without its full stop, so one is added here. The
    // images are only placed on a throwaway record, so nothing real is changed.
    if (std::string refused = PlaceImages(scratch, images, ImagePlacement::Replace); !refused.empty())
        return refused + ".";
    // Files are checked only after every image has passed PlaceImages, and the first missing file
    // or folder found ends the check.
    for (const std::string &image : images) {
        struct stat status;
        if (::stat(image.c_str(), &status) != 0)
            return "Cannot find the image \"" + image + "\": " + std::strerror(errno) + ".";
        if (S_ISDIR(status.st_mode))
            return "\"" + image + "\" is a folder, not a game image.";
    }
    return "";
}
