#include "WavFile.h"

#include <QFile>
#include <QtEndian>

namespace {

constexpr quint16 FormatPcm = 1;
constexpr quint16 FormatFloat = 3;
constexpr quint16 FormatExtensible = 0xFFFE;

quint16 u16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 u32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

bool refuse(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

qint64 WavFile::durationMs() const
{
    if (sampleRate <= 0)
        return 0;
    return (frames() * 1000 + sampleRate - 1) / sampleRate;
}

bool WavFile::parse(const QByteArray &bytes, WavFile &result, QString *error, const QString &fileName)
{
    // The file is named when its name is known, so that the trainee's
    // message says which one to replace.
    const QString named = fileName.isEmpty() ? QString() : u' ' + fileName;
    const QString damagedHeader = QStringLiteral("der Kopf der WAV-Datei%1 beschädigt ist").arg(named);
    // Filled in here and handed over only when the whole header is sound.
    result = WavFile();
    WavFile wav;
    const char *data = bytes.constData();
    const qint64 size = bytes.size();
    if (size == 0)
        return refuse(error, QStringLiteral("die Datei%1 leer ist").arg(named));
    if (size < 12 || bytes.left(4) != "RIFF" || bytes.mid(8, 4) != "WAVE")
        return refuse(error, QStringLiteral("die Datei%1 keine WAV-Datei ist").arg(named));

    bool haveFormat = false;
    quint16 formatTag = 0;
    qint64 pos = 12;
    while (pos + 8 <= size) {
        const QByteArray id = bytes.mid(pos, 4);
        const qint64 chunkSize = u32(data + pos + 4);
        const qint64 body = pos + 8;
        if (id == "fmt ") {
            if (chunkSize < 16 || body + 16 > size)
                return refuse(error, damagedHeader);
            formatTag = u16(data + body);
            wav.channels = u16(data + body + 2);
            wav.sampleRate = int(u32(data + body + 4));
            wav.blockAlign = u16(data + body + 12);
            wav.bitsPerSample = u16(data + body + 14);
            // The extensible header names the real format in its sub-format
            // GUID, whose first two bytes are the format tag.
            if (formatTag == FormatExtensible && chunkSize >= 40 && body + 26 <= size)
                formatTag = u16(data + body + 24);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return refuse(error, damagedHeader);
            wav.dataOffset = body;
            // A file cut short plays what it holds; the size field of a
            // header written while recording may also be 0 or too large.
            qint64 available = size - body;
            wav.dataBytes = (chunkSize == 0 || chunkSize > available) ? available : chunkSize;
            break;
        }
        // Chunks are padded to an even length.
        pos = body + chunkSize + (chunkSize & 1);
    }
    if (!haveFormat || wav.dataOffset == 0)
        return refuse(error, damagedHeader);

    if (formatTag == FormatPcm) {
        switch (wav.bitsPerSample) {
        case 8:
            wav.format = UInt8;
            break;
        case 16:
            wav.format = Int16;
            break;
        case 24:
            wav.format = Int24;
            break;
        case 32:
            wav.format = Int32;
            break;
        default:
            break;
        }
    } else if (formatTag == FormatFloat && wav.bitsPerSample == 32) {
        wav.format = Float32;
    }
    const int bytesPerSample = wav.bitsPerSample / 8;
    if (wav.format == Unknown || wav.channels < 1 || wav.channels > 8 || wav.sampleRate < 1000 ||
        wav.sampleRate > 384000 || wav.blockAlign != wav.channels * bytesPerSample)
        return refuse(
            error,
            QStringLiteral("die WAV-Datei%1 ein Format hat, das nicht abgespielt werden kann").arg(named));
    wav.dataBytes -= wav.dataBytes % wav.blockAlign;
    result = wav;
    return true;
}

qint64 WavFile::fileDurationMs(const QString &path)
{
    QFile file(path);
    WavFile wav;
    if (!file.open(QIODevice::ReadOnly) || !parse(file.readAll(), wav))
        return -1;
    return wav.durationMs();
}
