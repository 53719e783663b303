#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Windows-1252, the code page of every text in the program's files. The
// conversion is done here by table rather than through a system codec, so
// it gives the same bytes on every platform, with or without ICU.
namespace Win1252 {

QString decode(const QByteArray &bytes);
QChar decodeByte(quint8 byte);

// The byte of one character, or nullopt when the code page has none.
std::optional<char> encodeChar(QChar c);

// nullopt when a character cannot be stored in Windows-1252; callers must
// refuse such a text instead of writing a substitute byte.
std::optional<QByteArray> encode(const QString &text);
bool canEncode(const QString &text);

} // namespace Win1252
