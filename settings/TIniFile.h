// The settings file: a profile file on one path, read and written key by key.
#pragma once

#include "settings/FileRead.h"
#include "settings/IniText.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

// "Unable to write to <full path>: <reason>": the file was left as it was.
class IniWriteError : public std::runtime_error {
public:
    // A file or folder that the user made read-only, or something at the path that
    // is no settings file, was made so on purpose and stays so: the save is refused.
    // A full disk, an I/O error or a folder gone were not foreseen, and may be put
    // right while the settings wait.
    enum class Kind { Refused, Unforeseen };

    // error: the errno, or 0 where the file broke a rule of the settings file's own
    // (no regular file, too large); reason says it in words.
    IniWriteError(std::string fullPath, int error, const std::string &reason);

    const std::string &Path() const { return path_; }
    int Error() const { return error_; }
    Kind kind() const;

private:
    std::string path_;
    int error_;
};

class TIniFile {
public:
    // Opening reads nothing; every operation works on the file as it is then.
    explicit TIniFile(std::string fileName);

    const std::string &FileName() const { return fileName_; }

    std::string ReadString(std::string_view section, std::string_view key, const std::string &defaultValue) const;
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int32_t value);

    // The whole file; empty when it is missing or cannot be read (ReadWholeFile),
    // and then failure says why.
    IniText Read() const;
    IniText Read(ReadFailure &failure) const;
    // Applies edit to the file as it is now and writes the result at once, so that
    // several keys land together or not at all. Throws IniWriteError.
    void Update(const std::function<void(IniText &)> &edit);

private:
    [[noreturn]] void Fail(int error, const std::string &reason) const;

    std::string fileName_;
};
