#include "TaskFile.h"

#include "Codec1252.h"

#include <QtEndian>
#include <cstring>

namespace {

// Walks through the file's bytes; every read checks that the bytes are
// there, so a short or damaged file is refused instead of read past.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes) {}

    qint64 remaining() const { return m_bytes.size() - m_pos; }
    bool has(qint64 size) const { return size >= 0 && remaining() >= size; }

    const char *take(qint64 size)
    {
        const char *at = m_bytes.constData() + m_pos;
        m_pos += size;
        return at;
    }
    quint16 u16() { return qFromLittleEndian<quint16>(take(2)); }
    qint32 i32() { return qFromLittleEndian<qint32>(take(4)); }
    QString text()
    {
        const char *record = take(TextRecordSize);
        const int length = quint8(record[0]);
        return Win1252::decode(QByteArray(record + 1, length));
    }

private:
    const QByteArray &m_bytes;
    qint64 m_pos = 0;
};

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

bool readConfig(Reader &in, int number, tConfig &config, QString *error)
{
    const QString where = QStringLiteral("Fall %1: ").arg(number);
    if (!in.has(TextRecordSize + 4))
        return fail(error, where + QStringLiteral("die Datei endet vor der Tabellengröße"));
    config.Title = in.text();
    config.RowCount = in.u16();
    config.ColCount = in.u16();
    if (config.RowCount < 1 || config.RowCount > tConfig::MaxRows || config.ColCount < 1 ||
        config.ColCount > tConfig::MaxCols)
        return fail(error, where + QStringLiteral("%1 Zeilen und %2 Spalten (erlaubt sind je 1 bis 10)")
                                       .arg(config.RowCount)
                                       .arg(config.ColCount));
    if (!in.has(qint64(config.RowCount) * config.ColCount * TextRecordSize + 4))
        return fail(error, where + QStringLiteral("die Datei endet in der Tabelle"));
    for (int row = 1; row <= config.RowCount; ++row)
        for (int col = 1; col <= config.ColCount; ++col)
            config.Cells(row, col).Text = in.text();
    const qint32 lines = in.i32();
    // The count is checked against the bytes left before anything is
    // reserved, so a damaged count cannot ask for gigabytes.
    if (lines > 0 && !in.has(qint64(lines) * TextRecordSize))
        return fail(error, where + QStringLiteral("die Datei endet in den Einleitungszeilen"));
    for (qint32 i = 0; i < lines; ++i)
        config.IntroLines.append(in.text());
    return true;
}

} // namespace

std::optional<tTaskFile> ReadTaskFile(const QByteArray &bytes, QString *error)
{
    Reader in(bytes);
    if (!in.has(2)) {
        fail(error, QStringLiteral("die Datei ist leer oder zu kurz"));
        return std::nullopt;
    }
    const int count = in.u16();
    if (count == 0) {
        fail(error, QStringLiteral("die Datei enthält keinen Fall"));
        return std::nullopt;
    }
    tTaskFile file;
    for (int i = 1; i <= count; ++i) {
        auto config = std::make_shared<tConfig>();
        if (!readConfig(in, i, *config, error))
            return std::nullopt;
        file.Configs.append(config);
    }
    if (!in.has(tCfgSettings::Size)) {
        fail(error, QStringLiteral("die Datei endet vor dem Einstellungsblock"));
        return std::nullopt;
    }
    const char *block = in.take(tCfgSettings::Size);
    file.Settings.ShowTime = qFromLittleEndian<qint32>(block);
    std::memcpy(file.Settings.Reserved.data(), block + 4, file.Settings.Reserved.size());
    return file;
}

namespace {

bool putText(QByteArray &out, const QString &text, const QString &where, QString *error)
{
    const auto bytes = Win1252::encode(text);
    if (!bytes)
        return fail(error,
                    where +
                        QStringLiteral(": \"%1\" enthält Zeichen, die Windows-1252 nicht kennt").arg(text));
    if (bytes->size() > MaxTextLength)
        return fail(
            error, where + QStringLiteral(": \"%1\" ist länger als %2 Zeichen").arg(text).arg(MaxTextLength));
    QByteArray record(TextRecordSize, '\0');
    record[0] = char(quint8(bytes->size()));
    std::memcpy(record.data() + 1, bytes->constData(), std::size_t(bytes->size()));
    out.append(record);
    return true;
}

void putU16(QByteArray &out, quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    out.append(raw, 2);
}

void putI32(QByteArray &out, qint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    out.append(raw, 4);
}

} // namespace

std::optional<QByteArray> WriteTaskFile(const tTaskFile &file, QString *error)
{
    if (file.Configs.size() > 0xFFFF) {
        fail(error, QStringLiteral("mehr als 65535 Fälle"));
        return std::nullopt;
    }
    QByteArray out;
    putU16(out, quint16(file.Configs.size()));
    int number = 0;
    for (const auto &config : file.Configs) {
        const QString where = QStringLiteral("Fall %1").arg(++number);
        if (config->RowCount < 1 || config->RowCount > tConfig::MaxRows || config->ColCount < 1 ||
            config->ColCount > tConfig::MaxCols) {
            fail(error, where + QStringLiteral(": %1 Zeilen und %2 Spalten (erlaubt sind je 1 bis 10)")
                                    .arg(config->RowCount)
                                    .arg(config->ColCount));
            return std::nullopt;
        }
        if (!putText(out, config->Title, where, error))
            return std::nullopt;
        putU16(out, config->RowCount);
        putU16(out, config->ColCount);
        for (int row = 1; row <= config->RowCount; ++row)
            for (int col = 1; col <= config->ColCount; ++col)
                if (!putText(out, config->Cells(row, col).Text, where, error))
                    return std::nullopt;
        putI32(out, qint32(config->IntroLines.size()));
        for (const QString &line : config->IntroLines)
            if (!putText(out, line, where, error))
                return std::nullopt;
    }
    putI32(out, file.Settings.ShowTime);
    out.append(file.Settings.Reserved.data(), qsizetype(file.Settings.Reserved.size()));
    return out;
}
