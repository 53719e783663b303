#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Code pages of RTF text. The program's own pages are Windows-1252; pages
// written elsewhere may name another code page (\ansicpg, \fcharset), which
// is decoded through the platform's converters when it has them.
namespace RtfCharset {

constexpr int Cp1252 = 1252;

// The Windows code page that belongs to an RTF \fcharset value; 0 when the
// charset says nothing beyond the document's own code page.
int codePageOfCharset(int charset);

// Decodes bytes of the given code page. Unknown or unsupported code pages
// are read as Windows-1252, so text is never dropped.
QString decode(const QByteArray &bytes, int codePage);

// The Windows-1252 byte of a character, or nullopt when it has none.
std::optional<char> encode1252(QChar c);

} // namespace RtfCharset
