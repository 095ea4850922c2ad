// The response file: the option list, handed to the emulator in a temporary file.
#pragma once

#include <chrono>
#include <string>

// The folder where response files are made: TMPDIR, else /tmp, made absolute and
// ending in '/'.
std::string TemporaryDirectory();

// Writes bytes, exactly, into a new private file "m2b<hex digits>.tmp" in
// TemporaryDirectory(). Returns its path, or "" with nothing left behind when the
// file cannot be made or not every byte reaches it.
std::string WriteResponseFile(const std::string &bytes);

// How long a response file that no window deletes stays for its emulator: a minute
// is long past the moment an emulator reads its options, even one that hands the
// game to another process.
inline constexpr std::chrono::seconds StaleResponseAge{60};

// Deletes the response files in TemporaryDirectory() that launches without a window
// left for their emulators: files named as WriteResponseFile names them, owned by
// the effective user, last changed more than age ago. Links, folders and the files
// of other users stay.
void RemoveStaleResponseFiles(std::chrono::seconds age);

// Deletes the response file at path by the same rule, when it is that old already;
// a younger one stays for RemoveStaleResponseFiles at a later run. Whether it went.
bool RemoveResponseFileIfStale(const std::string &path, std::chrono::seconds age);
