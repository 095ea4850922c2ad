// The CRC-32 of a file's bytes, as the catalogues give it.
#pragma once

#include <QByteArray>

#include <atomic>
#include <optional>

// The CRC-32 (zlib's) of every byte of the file at path; nothing when it cannot
// be read, or when stop was set while it was read.
std::optional<quint32> FileCrc32(const QByteArray &path, const std::atomic<bool> &stop);
