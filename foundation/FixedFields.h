#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The pieces every fixed-layout file of the program is made of: whole
// numbers and doubles in little-endian byte order, and 256-byte short texts
// (a length byte, up to 255 Windows-1252 characters, filler). The registry,
// the result records, the summaries and the task files all read and write
// them through here, so they agree on every byte.

namespace LE {
quint16 u16(const char *p);
qint16 i16(const char *p);
quint32 u32(const char *p);
qint32 i32(const char *p);
double f64(const char *p);
void put16(char *p, quint16 v);
void put32(char *p, quint32 v);
void putF64(char *p, double v);
} // namespace LE

inline constexpr int ShortTextSize = 256;
inline constexpr int ShortTextMaxLength = 255;

// The reason given for a text Windows-1252 cannot store.
QString UnstorableText(const QString &text);

// Why a text cannot be written as a short text (longer than 255 characters,
// or a character Windows-1252 does not have), or empty when it can. A text
// is never cut or altered on its way into a file: what cannot be stored as
// it is, is refused.
QString ShortTextProblem(const QString &text);

// The 256-byte field of a text, filler zero; nullopt when ShortTextProblem
// has an objection.
std::optional<QByteArray> EncodeShortText(const QString &text);

// The text of a field as its length byte gives it; every length 0..255
// reads, whatever the filler holds.
QString DecodeShortText(const char *field);

// Collects the bytes of a record or a whole file. The first text that
// cannot be stored is kept in error(); its field is written as an empty
// text so the layout stays whole, and the caller refuses the result.
class FieldWriter
{
public:
    void raw(const QByteArray &bytes) { m_bytes += bytes; }
    void u8(quint8 v) { m_bytes += char(v); }
    void u16(quint16 v);
    void i32(qint32 v);
    void f64(double v);
    // Answers false when the text cannot be stored.
    bool text(const QString &text);
    void fail(const QString &reason);

    const QByteArray &bytes() const { return m_bytes; }
    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }

private:
    QByteArray m_bytes;
    QString m_error;
};
