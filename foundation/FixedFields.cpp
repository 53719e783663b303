/*
 * Reads and writes the little-endian numbers and 256-byte short texts of fixed-layout files: LE
 * converts single values at a pointer, and FieldWriter appends them to one byte array while
 * keeping only the first failure.
 */
#include "FixedFields.h"

#include "Codec1252.h"

#include <QtEndian>

#include <bit>
#include <cstring>

namespace LE {

quint16 u16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}
qint16 i16(const char *p)
{
    return qFromLittleEndian<qint16>(p);
}
quint32 u32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}
qint32 i32(const char *p)
{
    return qFromLittleEndian<qint32>(p);
}
double f64(const char *p)
{
    // The eight bytes are read as an integer and reinterpreted bit for bit, so no numeric
    // conversion touches the double's pattern.
    return std::bit_cast<double>(qFromLittleEndian<quint64>(p));
}
void put16(char *p, quint16 v)
{
    qToLittleEndian<quint16>(v, p);
}
void put32(char *p, quint32 v)
{
    qToLittleEndian<quint32>(v, p);
}
void putF64(char *p, double v)
{
    qToLittleEndian<quint64>(std::bit_cast<quint64>(v), p);
}

} // namespace LE

QString UnstorableText(const QString &text)
{
    return QStringLiteral("Der Text \"") + text +
           QStringLiteral("\" enthält Zeichen, die nicht gespeichert werden können.");
}

QString ShortTextProblem(const QString &text)
{
    // Windows-1252 has one byte per character, so characters count as bytes.
    if (text.size() > ShortTextMaxLength)
        return QStringLiteral("Der Text \"%1...\" ist länger als %2 Zeichen.")
            .arg(text.left(20))
            .arg(ShortTextMaxLength);
    if (!Win1252::canEncode(text))
        return UnstorableText(text);
    return {};
}

std::optional<QByteArray> EncodeShortText(const QString &text)
{
    if (text.size() > ShortTextMaxLength)
        return std::nullopt;
    const std::optional<QByteArray> encoded = Win1252::encode(text);
    if (!encoded)
        return std::nullopt;
    QByteArray field(ShortTextSize, '\0');
    // The length fits one byte because texts over 255 characters were refused above; "Abc" gives
    // the byte 3, then 'A', 'b', 'c', then 252 zero bytes.
    field[0] = char(quint8(encoded->size()));
    std::memcpy(field.data() + 1, encoded->constData(), std::size_t(encoded->size()));
    return field;
}

QString DecodeShortText(const char *field)
{
    // Reads as many bytes as the length byte says without further checks, so field must point at a
    // whole 256-byte field.
    const int length = quint8(field[0]);
    return Win1252::decode(QByteArray(field + 1, length));
}

void FieldWriter::u16(quint16 v)
{
    char b[2];
    LE::put16(b, v);
    m_bytes.append(b, 2);
}

void FieldWriter::i32(qint32 v)
{
    char b[4];
    LE::put32(b, quint32(v));
    m_bytes.append(b, 4);
}

void FieldWriter::f64(double v)
{
    char b[8];
    LE::putF64(b, v);
    m_bytes.append(b, 8);
}

bool FieldWriter::text(const QString &text)
{
    const std::optional<QByteArray> field = EncodeShortText(text);
    if (!field) {
        fail(ShortTextProblem(text));
        // A zeroed field reads back as an empty text of length 0 and keeps every later field at
        // its expected offset.
        m_bytes += QByteArray(ShortTextSize, '\0');
        return false;
    }
    m_bytes += *field;
    return true;
}

void FieldWriter::fail(const QString &reason)
{
    // Only the first reason is kept; later failures leave it unchanged.
    if (m_error.isEmpty())
        m_error = reason;
}
