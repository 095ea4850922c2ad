// The lock of a folder, which whoever renames files there holds: the logs' keepers
// as they cut a log over, and every save of a settings file, so that two saves of
// files in one folder (two copies of the program, or the window and its games)
// never read and replace a file across each other.
#pragma once

#include "settings/FileDescriptor.h"

#include <string>

// Taken on a descriptor of the folder opened for reading (each one's lock is its
// own). A lock that cannot be had within a few seconds, or at all (some network
// mounts), is done without: waiting longer would hold up whoever waits for it.
void LockFolder(int folder);
void UnlockFolder(int folder);

// The lock of the folder of path while this lives; none where the folder cannot
// be opened.
class FolderOfFileLock {
public:
    explicit FolderOfFileLock(const std::string &path);
    ~FolderOfFileLock();
    FolderOfFileLock(const FolderOfFileLock &) = delete;
    FolderOfFileLock &operator=(const FolderOfFileLock &) = delete;

private:
    Fd folder_;
};
