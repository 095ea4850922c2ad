// Set-ups made, renamed and deleted, with their desktop entries.
#include "settings/Setups.h"

#include "settings/FileDescriptor.h"
#include "settings/RenameNoReplace.h"
#include "settings/SetupMenuEntry.h"
#include "settings/TIniFile.h"
#include "settings/UnableText.h"
#include "settings/UserFolders.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string NoSetup(const std::string &name) { return "There is no set-up named \"" + name + "\"."; }

// Makes a rename or a new file last through a crash.
void SyncFolder(const std::string &folder)
{
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd)
        (void)::fsync(fd.get());
}

bool SameFile(const std::string &a, const std::string &b)
{
    struct stat first, second;
    return ::lstat(a.c_str(), &first) == 0 && ::lstat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev
           && first.st_ino == second.st_ino;
}

// The failures of the steps that follow a change that was made, one after another.
void Append(std::string &failures, const std::string &failure)
{
    if (!failure.empty())
        failures += (failures.empty() ? "" : " ") + failure;
}

} // namespace

std::string Setups::MakeFolder() const
{
    int error = 0;
    // Where the settings folder is made for the user, this one is private as well.
    if (defaultFile_.makeFolder)
        error = MakeFolders(folder_);
    else if (::mkdir(folder_.c_str(), 0777) != 0 && errno != EEXIST)
        error = errno;
    return error == 0 ? "" : UnableText("write to", folder_, error);
}

std::string Setups::Create(const std::string &name, const std::function<void(const std::string &file)> &write) const
{
    if (std::string fault = NameFault(name); !fault.empty())
        return fault;
    if (std::string failure = MakeFolder(); !failure.empty())
        return failure;
    const std::string file = File(name);
    // Made exclusively, so that a set-up that came in the meantime is never overwritten.
    Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
    if (!fd) {
        const int error = errno;
        if (error == EEXIST)
            if (std::string fault = NameFault(name); !fault.empty())
                return fault;
        return UnableText("write to", file, error);
    }
    fd.reset();
    try {
        write(file);
    } catch (const IniWriteError &failure) {
        ::unlink(file.c_str());
        return std::string(failure.what()) + ".";
    } catch (...) {
        ::unlink(file.c_str());
        throw;
    }
    SyncFolder(folder_);
    return "";
}

std::string Setups::Rename(const std::string &name, const std::string &newName) const
{
    if (name == DefaultSetupName)
        return "The set-up \"Default\" cannot be renamed.";
    const std::optional<std::string> from = Find(name);
    if (!from)
        return NoSetup(name);
    if (newName == name)
        return "";
    if (std::string fault = NameFault(newName, name); !fault.empty())
        return fault;
    const std::string to = File(newName);
    const bool inMenu = HasMenuEntry(name);

    // On a file system that ignores case, a new name that differs only in case is
    // the very file.
    int error = 0;
    if (SameSetupName(SetupStem(name), SetupStem(newName)) && SameFile(*from, to))
        error = ::rename(from->c_str(), to.c_str()) == 0 ? 0 : errno;
    else
        error = RenameWithoutReplacing(*from, to);
    if (error == EEXIST)
        if (std::string fault = NameFault(newName, name); !fault.empty())
            return fault;
    if (error != 0)
        return UnableText("rename", *from, error);
    SyncFolder(folder_);

    std::string failures = MoveChoice(SetupStem(name), SetupStem(newName));
    if (inMenu) {
        Append(failures, WriteMenuEntry(applications_, program_, newName, to));
        Append(failures, RemoveMenuEntry(applications_, name, *from));
    }
    return failures;
}

std::string Setups::Delete(const std::string &name) const
{
    if (name == DefaultSetupName)
        return "The set-up \"Default\" cannot be deleted.";
    const std::optional<std::string> file = Find(name);
    if (!file)
        return NoSetup(name);
    if (::unlink(file->c_str()) != 0)
        return UnableText("delete", *file, errno);
    SyncFolder(folder_);
    std::string failures = RemoveMenuEntry(applications_, name, *file);
    Append(failures, MoveChoice(SetupStem(name), ""));
    return failures;
}

bool Setups::HasMenuEntry(const std::string &name) const { return ::HasMenuEntry(applications_, name, File(name)); }

std::string Setups::ShowInMenu(const std::string &name, bool show) const
{
    if (!show)
        return RemoveMenuEntry(applications_, name, File(name));
    // The program's own entry opens the window on it already.
    if (name == DefaultSetupName)
        return "The set-up \"Default\" is in the applications menu as VexlorKit itself.";
    const std::optional<std::string> file = Find(name);
    if (!file)
        return NoSetup(name);
    return WriteMenuEntry(applications_, program_, name, *file);
}
