// The encoding of a read-me's bytes.
#pragma once

#include <QByteArray>
#include <QString>

// The bytes as UTF-8 when they are valid UTF-8; else as Windows-1252, the encoding
// of read-mes written on Windows, whose bytes are all text.
QString DecodeReadMe(const QByteArray &bytes);
