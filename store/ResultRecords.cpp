/*
 * Converts the exercise result records to and from their fixed little-endian byte layouts and
 * appends them to open files. Each record type builds a zeroed buffer of RecordSize bytes, fills
 * it with encode(), and hands it to AppendWhole(). Reading goes the other way: it reads exactly
 * RecordSize bytes into a stack buffer, then calls decode(). The two span layouts, telephone and
 * memo protocol, are compiled here by explicit instantiation.
 */
#include "ResultRecords.h"

#include "StoreFiles.h"

#include <QFileDevice>
#include <cstring>

bool AppendWhole(QIODevice &file, const QByteArray &bytes, QString *error)
{
    auto *onDisk = qobject_cast<QFileDevice *>(&file);
    // Only an unbuffered file reports a failed write at once, while the
    // former size can still be restored.
    Q_ASSERT(!onDisk || (onDisk->openMode() & QIODevice::Unbuffered));
    // A device that is not a file gets -1 here, so a failed write on it is never rolled back.
    const qint64 before = onDisk ? onDisk->size() : -1;
    bool ok = file.write(bytes) == bytes.size();
    if (ok && onDisk)
        ok = onDisk->flush();
    if (ok)
        return true;
    if (error)
        *error = file.errorString();
    if (onDisk && before >= 0) {
        // The write came up short but the system gave no reason, so the message names the file
        // instead.
        if (onDisk->error() == QFileDevice::NoError && error) {
            const auto *dataFile = dynamic_cast<const DataFile *>(onDisk);
            *error = IncompleteWriteText(dataFile ? dataFile->name() : onDisk->fileName());
        }
        // The error is cleared, the file is cut back, and the position is set to the former end,
        // so the next append starts where the failed one began.
        onDisk->unsetError();
        onDisk->resize(before);
        onDisk->seek(before);
    }
    return false;
}

template <int F, int L, int C, int I> void tSpanStat<F, L, C, I>::encode(char *out) const
{
    LE::put16(out + 0, quint16(Kind));
    LE::put16(out + 2, Reserved);
    LE::put16(out + 4, Mode);
    LE::putF64(out + 6, DateTime);
    LE::put16(out + 14, TaskCount);
    LE::put32(out + 16, quint32(BestLength));
    LE::put16(out + 20, ShortestLength);
    LE::put16(out + 22, LongestLength);
    for (int copy = 0; copy < C; ++copy) {
        // For telephone there are 13 lengths (3..15), so each block is 2*2*13 = 52 bytes and 24 +
        // 13*52 = 700. Within a block, length 5's trials sit at block+4 and its right answers at
        // block+26+4 = block+30.
        char *block = out + HeadSize + copy * BlockSize;
        for (int n = F; n <= L; ++n) {
            LE::put16(block + 2 * (n - F), Trials[n]);
            LE::put16(block + 2 * Counters::count + 2 * (n - F), Right[n]);
        }
    }
}

template <int F, int L, int C, int I> void tSpanStat<F, L, C, I>::decode(const char *in)
{
    Kind = LE::i16(in + 0);
    Reserved = LE::u16(in + 2);
    Mode = LE::u16(in + 4);
    DateTime = LE::f64(in + 6);
    TaskCount = LE::u16(in + 14);
    BestLength = LE::i32(in + 16);
    ShortestLength = LE::u16(in + 20);
    LongestLength = LE::u16(in + 22);
    // Every copy is read into the same counters; the last one stays.
    for (int copy = 0; copy < C; ++copy) {
        const char *block = in + HeadSize + copy * BlockSize;
        for (int n = F; n <= L; ++n) {
            Trials[n] = LE::u16(block + 2 * (n - F));
            Right[n] = LE::u16(block + 2 * Counters::count + 2 * (n - F));
        }
    }
}

template <int F, int L, int C, int I> QByteArray tSpanStat<F, L, C, I>::toBytes() const
{
    QByteArray bytes(RecordSize, '\0');
    encode(bytes.data());
    return bytes;
}

template <int F, int L, int C, int I> bool tSpanStat<F, L, C, I>::Read(QIODevice &file)
{
    char buffer[RecordSize];
    // A short read at the end of the file returns false without calling decode, so the record
    // keeps its old values.
    if (file.read(buffer, RecordSize) != RecordSize)
        return false;
    decode(buffer);
    return true;
}

template <int F, int L, int C, int I> bool tSpanStat<F, L, C, I>::Write(QIODevice &file) const
{
    // No error text is requested here, so the system's reason is dropped.
    return AppendWhole(file, toBytes());
}

// Memo protocol has 20 lengths, so each block is 80 bytes and 24 + 20*80 = 1624.
template struct tSpanStat<3, 15, 13, 3>;
template struct tSpanStat<1, 20, 20, 1>;

void tKatStat::encode(char *out) const
{
    LE::put16(out + 0, quint16(Kind));
    LE::putF64(out + 2, DateTime);
    // Each level takes 4 bytes starting at offset 10, so level 4's correct count lies at 24..25,
    // which fills the 26 bytes.
    for (int level = 1; level <= 4; ++level) {
        LE::put16(out + 10 + 4 * (level - 1), Asked[level]);
        LE::put16(out + 12 + 4 * (level - 1), Correct[level]);
    }
}

void tKatStat::decode(const char *in)
{
    Kind = LE::i16(in + 0);
    DateTime = LE::f64(in + 2);
    for (int level = 1; level <= 4; ++level) {
        Asked[level] = LE::u16(in + 10 + 4 * (level - 1));
        Correct[level] = LE::u16(in + 12 + 4 * (level - 1));
    }
}

QByteArray tKatStat::toBytes() const
{
    QByteArray bytes(RecordSize, '\0');
    encode(bytes.data());
    return bytes;
}

bool tKatStat::Read(QIODevice &file)
{
    char buffer[RecordSize];
    if (file.read(buffer, RecordSize) != RecordSize)
        return false;
    decode(buffer);
    return true;
}

bool tKatStat::Write(QIODevice &file) const
{
    return AppendWhole(file, toBytes());
}
