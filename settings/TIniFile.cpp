// The settings file on disk: lenient reads, all-or-nothing writes.
#include "settings/FolderLock.h"
#include "settings/TIniFile.h"

#include "settings/FileEncoding.h"
#include "settings/FileReplace.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

// The base is built before path_, so fullPath is still whole when the message joins it; only then
// is it moved into path_.
IniWriteError::IniWriteError(std::string fullPath, int error, const std::string &reason)
    : std::runtime_error("Unable to write to " + fullPath + ": " + reason), path_(std::move(fullPath)), error_(error)
{
}

IniWriteError::Kind IniWriteError::kind() const
{
    // 0 marks a rule of the settings file's own (no regular file, too large). It is refused, like
    // permission, read-only file system and directory errors. Any other errno, such as ENOSPC or
    // EIO, is unforeseen.
    switch (error_) {
    case 0:
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return Kind::Refused;
    default:
        return Kind::Unforeseen;
    }
}

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 const std::string &defaultValue) const
{
    // Each read opens and parses the whole file again; a missing or unreadable file yields
    // defaultValue.
    return Read().ReadString(section, key, defaultValue);
}

int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const
{
    return Read().ReadInteger(section, key, defaultValue);
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    // Each write is a separate locked read, edit and replace; keys that must land together go
    // through one Update.
    Update([&](IniText &text) { text.WriteString(section, key, value); });
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value)
{
    Update([&](IniText &text) { text.WriteInteger(section, key, value); });
}

IniText TIniFile::Read() const
{
    ReadFailure ignored;
    return Read(ignored);
}

IniText TIniFile::Read(ReadFailure &failure) const
{
    std::string bytes;
    failure = ReadWholeFile(fileName_, bytes);
    // On any failure, a missing file included, the bytes are not decoded and an empty text is
    // returned.
    return failure ? IniText() : IniText(DecodeFile(bytes).text);
}

void TIniFile::Update(const std::function<void(IniText &)> &edit)
{
    // The file is read and replaced by one writer at a time.
    const FolderOfFileLock locked(fileName_);
    // A file that exists but cannot be read is not replaced: its content would be lost.
    std::string bytes;
    // A missing file counts as empty, so the first save creates it. A system failure passes its
    // errno; any other reason passes 0, which kind() treats as refused.
    if (const ReadFailure failure = ReadWholeFile(fileName_, bytes); failure && !failure.Missing())
        Fail(failure.kind == ReadFailure::Kind::System ? failure.error : 0, failure.Reason());
    DecodedFile file = DecodeFile(bytes);
    IniText text(file.text);
    edit(text);
    // Written back in the encoding it came in.
    file.text = text.Bytes();
    if (const int error = ReplaceFile(fileName_, EncodeFile(file)))
        Fail(error, std::strerror(error));
}

void TIniFile::Fail(int error, const std::string &reason) const
{
    std::error_code ignored;
    // The error_code overload does not throw; when absolute fails it gives an empty path, and the
    // message names fileName_ as given.
    const auto full = std::filesystem::absolute(fileName_, ignored);
    throw IniWriteError(full.empty() ? fileName_ : full.string(), error, reason);
}
