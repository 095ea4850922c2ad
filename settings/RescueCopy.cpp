// A copy of the settings made elsewhere when their own file cannot take them.
#include "settings/RescueCopy.h"

#include "settings/FileDescriptor.h"
#include "settings/FileRead.h"
#include "settings/UnableText.h"
#include "settings/UniqueFile.h"
#include "settings/UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Room for the rest of the name within the 255 bytes a file name may have.
constexpr std::size_t MaxNameBytes = 160;

// The settings file's name without ".ini", cut where a character begins.
std::string NameOf(const std::string &settingsFile)
{
    std::string name = settingsFile.substr(settingsFile.find_last_of('/') + 1);
    constexpr std::string_view extension = ".ini";
    if (name.size() > extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
        name.resize(name.size() - extension.size());
    if (name.size() > MaxNameBytes) {
        std::size_t cut = MaxNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return name;
}

std::string Stamp(std::time_t when)
{
    std::tm local{};
    char stamp[32] = "";
    if (::localtime_r(&when, &local))
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    return stamp;
}

// The user's state folder, made where it is missing; else "" with why not.
std::string StateFolderMade(std::string &failure)
{
    const std::string state = StateFolder();
    if (state.empty()) {
        failure = "There is no home folder for a state folder.";
        return "";
    }
    const std::string folder = state + "/VexlorKit";
    if (const int error = MakeFolders(folder)) {
        failure = UnableText("make", folder, error);
        return "";
    }
    return folder;
}

// As the response files' folder is found: TMPDIR, else /tmp.
std::string TemporaryFolder()
{
    const char *fromEnvironment = std::getenv("TMPDIR");
    return fromEnvironment && *fromEnvironment ? fromEnvironment : "/tmp";
}

// Makes the copy in folder; "" with why not in failure.
std::string CopyInto(const std::string &folder, const std::string &base, const std::string &original,
                     const std::function<void(const std::string &)> &write, std::string &failure)
{
    std::string path;
    Fd fd;
    int clash = 0;
    const auto nameFor = [&](uint64_t) {
        ++clash;
        return folder + "/" + base + (clash == 1 ? "" : "-" + std::to_string(clash)) + ".ini";
    };
    if (const int error = CreateUniqueFile(nameFor, 0600, path, fd)) {
        failure = UnableText("make a file in", folder, error);
        return "";
    }
    // The mask of new files may have taken the owner's write permission.
    int error = ::fchmod(fd.get(), 0600) == 0 ? 0 : errno;
    if (error == 0)
        error = WriteAll(fd.get(), original, 0);
    if (error == 0 && ::fsync(fd.get()) != 0)
        error = errno;
    if (::close(fd.release()) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        failure = UnableText("write to", path, error);
        ::unlink(path.c_str());
        return "";
    }
    try {
        write(path);
        return path;
    } catch (const std::exception &e) {
        failure = e.what();
        if (failure.empty() || failure.back() != '.')
            failure += '.';
    }
    ::unlink(path.c_str());
    return "";
}

} // namespace

RescueCopy WriteRescueCopy(const std::string &settingsFile, std::time_t when,
                           const std::function<void(const std::string &copy)> &write)
{
    std::string original;
    if (ReadWholeFile(settingsFile, original))
        original.clear();
    const std::string base = "VexlorKit-rescued-" + NameOf(settingsFile) + "-" + Stamp(when);

    std::vector<std::string> failures;
    std::string failure;
    const std::string state = StateFolderMade(failure);
    for (const std::string &folder : {state, TemporaryFolder()}) {
        if (folder.empty()) {
            failures.push_back(failure);
            continue;
        }
        if (const std::string path = CopyInto(folder, base, original, write, failure); !path.empty())
            return {path, ""};
        failures.push_back(failure);
    }
    std::string why;
    for (const std::string &each : failures)
        why += (why.empty() ? "" : " ") + each;
    return {"", why};
}
