// The lock of the log's folder, which whoever renames the logs holds.
#pragma once

// Taken on a descriptor of the folder opened for reading (each one's lock is its
// own), so that a launch making a fresh log and the cut-over of an earlier
// launch's log never rename the same file at once. A lock that cannot be had
// within a few seconds, or at all (some network mounts), is done without: waiting
// longer would hold the emulator's output up with it.
void LockLogFolder(int folder);
void UnlockLogFolder(int folder);
