// The program's working folder as the window changes it.
#include "ui/window/WorkingFolder.h"

#include "ui/window/BackgroundWork.h"
#include "settings/PathParts.h"
#include "ui/widgets/PathThreads.h"

#include <filesystem>

namespace {

// The folder the program is in, as the system gives it; "" when it cannot (it
// was removed). The system knows it without asking the file system.
std::string CurrentFolder()
{
    std::error_code error;
    return std::filesystem::current_path(error).string();
}

} // namespace

WorkingFolder::WorkingFolder(const PathWork &work, QObject *parent) : QObject(parent), work_(work) {}

WorkingFolder::~WorkingFolder()
{
    *gone_ = true;
}

void WorkingFolder::EnterStored(const std::string &folder)
{
    stored_ = folder;
    inStorableFolder_ = false;
    Enter(folder, false);
}

void WorkingFolder::EnterPicked(const std::string &folder)
{
    Enter(folder, true);
}

void WorkingFolder::Enter(const std::string &folder, bool picked)
{
    changes_.push_back({JoinedPath(Folder(), folder), picked});
    // In order, on one thread: the last folder asked for is the one the program
    // ends in, and a launch asked for after it counts from it.
    RunBeside(
        FolderThread(), this,
        [enter = work_.enterFolder, folder, gone = gone_] { return !*gone && enter(folder); },
        [this, picked](bool entered) {
            changes_.pop_front();
            // A stored folder not entered is still the one to keep, even where an
            // earlier one was entered.
            if (entered)
                inStorableFolder_ = true;
            else if (!picked)
                inStorableFolder_ = false;
            emit changed();
        });
    emit changed();
}

std::string WorkingFolder::Folder() const
{
    return changes_.empty() ? CurrentFolder() : changes_.back().folder;
}

std::string WorkingFolder::Entered() const
{
    return !changes_.empty() && changes_.back().picked ? changes_.back().folder : CurrentFolder();
}

std::string WorkingFolder::Resolve(const std::string &path) const
{
    return JoinedPath(Folder(), path);
}

std::optional<std::string> WorkingFolder::ToStore() const
{
    std::string folder = stored_;
    if (!changes_.empty() && changes_.back().picked)
        folder = changes_.back().folder;
    else if (changes_.empty() && inStorableFolder_)
        folder = CurrentFolder();
    if (folder.empty() || folder.find_first_of("\r\n") != std::string::npos)
        return std::nullopt;
    return folder;
}
