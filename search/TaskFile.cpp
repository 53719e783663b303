/*
 * Converts between the bytes of a task file and a tTaskFile. Reading goes through Reader, which
 * checks that enough bytes remain before each field. Each configuration is read in file order by
 * readConfig, and the fixed settings block follows. Any shortfall or bad table size stops the read
 * with a German reason. Writing lays the fields out in the same order through FieldWriter and
 * refuses what the format cannot hold.
 */
#include "TaskFile.h"

#include "FixedFields.h"

#include <cstring>

namespace {

// Walks through the file's bytes; every read checks that the bytes are
// there, so a short or damaged file is refused instead of read past.
class Reader
{
public:
    // Reader keeps a reference to the byte array, so the array must outlive it; ReadTaskFile's
    // argument does.
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes) {}

    qint64 remaining() const { return m_bytes.size() - m_pos; }
    bool has(qint64 size) const { return size >= 0 && remaining() >= size; }

    // take does no check of its own: every caller here calls has() for those bytes first.
    const char *take(qint64 size)
    {
        const char *at = m_bytes.constData() + m_pos;
        m_pos += size;
        return at;
    }
    quint16 u16() { return LE::u16(take(2)); }
    qint32 i32() { return LE::i32(take(4)); }
    QString text() { return DecodeShortText(take(ShortTextSize)); }

private:
    const QByteArray &m_bytes;
    qint64 m_pos = 0;
};

// Stores the reason only when the caller passed a place for it and always answers false, so a
// check can end with return fail(...).
bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

bool readConfig(Reader &in, int number, tConfig &config, QString *error)
{
    const QString where = QStringLiteral("Fall %1: ").arg(number);
    if (!in.has(ShortTextSize + 4))
        return fail(error, where + QStringLiteral("die Datei endet vor der Tabellengröße"));
    config.Title = in.text();
    config.RowCount = in.u16();
    config.ColCount = in.u16();
    if (config.RowCount < 1 || config.RowCount > tConfig::MaxRows || config.ColCount < 1 ||
        config.ColCount > tConfig::MaxCols)
        return fail(error, where + QStringLiteral("%1 Zeilen und %2 Spalten (erlaubt sind je 1 bis 10)")
                                       .arg(config.RowCount)
                                       .arg(config.ColCount));
    // The cells and the 4-byte line count are checked in one step. A 4×4 table needs 16 × 256 + 4
    // = 4100 bytes.
    if (!in.has(qint64(config.RowCount) * config.ColCount * ShortTextSize + 4))
        return fail(error, where + QStringLiteral("die Datei endet in der Tabelle"));
    for (int row = 1; row <= config.RowCount; ++row)
        for (int col = 1; col <= config.ColCount; ++col)
            config.Cells(row, col).Text = in.text();
    const qint32 lines = in.i32();
    // The count is checked against the bytes left before anything is
    // reserved, so a damaged count cannot ask for gigabytes.
    if (lines > 0 && !in.has(qint64(lines) * ShortTextSize))
        return fail(error, where + QStringLiteral("die Datei endet in den Einleitungszeilen"));
    // A count of 0 or less reads no lines.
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
    // The count is an unsigned 16-bit field, so there are at most 65535 configurations; 0 is
    // refused.
    const int count = in.u16();
    if (count == 0) {
        fail(error, QStringLiteral("die Datei enthält keinen Fall"));
        return std::nullopt;
    }
    tTaskFile file;
    for (int i = 1; i <= count; ++i) {
        auto config = std::make_shared<tConfig>();
        // readConfig has already set the reason. The configurations read so far are dropped
        // together with file.
        if (!readConfig(in, i, *config, error))
            return std::nullopt;
        file.Configs.append(config);
    }
    if (!in.has(tCfgSettings::Size)) {
        fail(error, QStringLiteral("die Datei endet vor dem Einstellungsblock"));
        return std::nullopt;
    }
    // The first 4 bytes of the block are ShowTime, and the other 100 are kept as they are in
    // Reserved. Bytes after the block are never read.
    const char *block = in.take(tCfgSettings::Size);
    file.Settings.ShowTime = LE::i32(block);
    std::memcpy(file.Settings.Reserved.data(), block + 4, file.Settings.Reserved.size());
    return file;
}

std::optional<QByteArray> WriteTaskFile(const tTaskFile &file, QString *error)
{
    // The count field holds 16 bits, so more configurations could not be stored.
    if (file.Configs.size() > 0xFFFF) {
        fail(error, QStringLiteral("mehr als 65535 Fälle"));
        return std::nullopt;
    }
    FieldWriter out;
    out.u16(quint16(file.Configs.size()));
    int number = 0;
    for (const auto &config : file.Configs) {
        const QString where = QStringLiteral("Fall %1: ").arg(++number);
        if (config->RowCount < 1 || config->RowCount > tConfig::MaxRows || config->ColCount < 1 ||
            config->ColCount > tConfig::MaxCols) {
            fail(error, where + QStringLiteral("%1 Zeilen und %2 Spalten (erlaubt sind je 1 bis 10)")
                                    .arg(config->RowCount)
                                    .arg(config->ColCount));
            return std::nullopt;
        }
        out.text(config->Title);
        out.u16(config->RowCount);
        out.u16(config->ColCount);
        for (int row = 1; row <= config->RowCount; ++row)
            for (int col = 1; col <= config->ColCount; ++col)
                out.text(config->Cells(row, col).Text);
        out.i32(qint32(config->IntroLines.size()));
        for (const QString &line : config->IntroLines)
            out.text(line);
        // The writer's state is checked after each configuration, so a refused text is reported
        // with that configuration's number.
        if (!out.ok()) {
            fail(error, where + out.error());
            return std::nullopt;
        }
    }
    // ShowTime is written as stored, not as effectiveShowTime, so a 0 read from a file is written
    // back as 0.
    out.i32(file.Settings.ShowTime);
    out.raw(QByteArray(file.Settings.Reserved.data(), qsizetype(file.Settings.Reserved.size())));
    return out.bytes();
}
