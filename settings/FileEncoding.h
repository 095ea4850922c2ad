// The encoding of a settings file, decided once where its bytes are read and written.
#pragma once

#include <string>
#include <string_view>

// Editors on the system the settings file comes from save it as single-byte text,
// as UTF-8 behind a byte order mark, or as UTF-16 behind a byte order mark.
enum class FileEncoding { Bytes, Utf8WithMark, Utf16LE, Utf16BE };

// A file's text as the profile format reads it: byte strings, a UTF-16 file's text
// as UTF-8, never a byte order mark.
struct DecodedFile {
    FileEncoding encoding = FileEncoding::Bytes;
    std::string text;
    std::string oddByte; // a UTF-16 file's last byte when its length is odd
};

// A UTF-16 file's text comes back unit for unit and anything written to it reads
// back byte for byte. What is no text on one side stands for itself on the other: a
// lone surrogate reads as its three-byte UTF-8 form, and a byte that is no UTF-8 is
// written as a lone surrogate from U+DC80 to U+DCFF, which reads back as that byte.
// The one thing not kept is such a surrogate in a file that holds it for its own
// sake, if the bytes it reads as spell UTF-8 with the ones beside them: no text
// that any editor writes holds one.
DecodedFile DecodeFile(std::string_view bytes);
std::string EncodeFile(const DecodedFile &file);
