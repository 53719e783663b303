#pragma once

#include "DayCount.h"
#include "Indexed.h"

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// Result records of the four exercises and their byte layouts in the
// monthly data files (little-endian, no header, oldest record first).
//
// Read() and Write() work on an open file at its current position and
// answer success. Read() fails for a record cut short at the end of the
// file. Write() appends; on a file opened Unbuffered it leaves the file as
// it was before the record when it cannot write all of it, so a failed
// append never leaves half a record.

// Telephone and memo protocol: per-length counters, stored repeatedly.
template <int FirstLength, int LastLength, int Copies, int InitialLength> struct tSpanStat
{
    using Counters = tIndexed<quint16, FirstLength, LastLength>;
    static constexpr int FirstLen = FirstLength;
    static constexpr int LastLen = LastLength;
    static constexpr int CounterCopies = Copies;
    static constexpr qint64 HeadSize = 24;
    static constexpr qint64 BlockSize = 2 * 2 * Counters::count;
    static constexpr qint64 RecordSize = HeadSize + Copies * BlockSize;

    qint16 Kind = 2;
    quint16 Reserved = 0;
    quint16 Mode = 0; // 1 heard, 2 read or seen, 3 both
    tDateTime DateTime = 0;
    quint16 TaskCount = 0;
    qint32 BestLength = 0; // -999: no block answered right twice
    quint16 ShortestLength = InitialLength;
    quint16 LongestLength = InitialLength;
    Counters Trials;
    Counters Right;

    // RecordSize bytes; decode() keeps the last of the repeated blocks.
    void encode(char *out) const;
    void decode(const char *in);
    QByteArray toBytes() const;

    bool Read(QIODevice &file);
    bool Write(QIODevice &file) const;

    bool operator==(const tSpanStat &) const = default;
};

// Word and picture search: questions and right answers per level 1..4.
struct tKatStat
{
    using Levels = tIndexed<quint16, 1, 4>;
    static constexpr qint64 RecordSize = 26;

    qint16 Kind = 2;
    tDateTime DateTime = 0;
    Levels Asked;
    Levels Correct;

    void encode(char *out) const;
    void decode(const char *in);
    QByteArray toBytes() const;

    bool Read(QIODevice &file);
    bool Write(QIODevice &file) const;

    bool operator==(const tKatStat &) const = default;
};

// One telephone run: lengths 3..15, 700 bytes (13 copies of the counters).
struct tTeleStat : tSpanStat<3, 15, 13, 3>
{
};
// One memo protocol run: lengths 1..20, 1624 bytes (20 copies).
struct tBmpSndStat : tSpanStat<1, 20, 20, 1>
{
};
// One word search run, 26 bytes.
struct tWortKatStat : tKatStat
{
};
// One picture search run, 26 bytes.
struct tBmpKatStat : tKatStat
{
};

static_assert(tTeleStat::RecordSize == 700);
static_assert(tBmpSndStat::RecordSize == 1624);

// Writes bytes at the end of an open file; when that fails the file is cut
// back to its former size. error receives the system's reason.
bool AppendWhole(QIODevice &file, const QByteArray &bytes, QString *error = nullptr);
