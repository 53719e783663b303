#pragma once

// Fixture files for the store's tests, put together byte by byte from the
// documented layouts, independently of the program's own writers.

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <bit>
#include <initializer_list>

#include "FileSizeLimit.h"

namespace Fx {

inline QByteArray u16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
inline QByteArray i32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
inline QByteArray f64(double v)
{
    QByteArray b(8, '\0');
    qToLittleEndian(std::bit_cast<quint64>(v), b.data());
    return b;
}

// A 256-byte short text of Latin-1 characters (the fixtures use none of
// the 0x80..0x9F range, where Windows-1252 and Latin-1 differ).
inline QByteArray text(const QString &t, char filler = '\0')
{
    const QByteArray chars = t.toLatin1();
    QByteArray b(256, filler);
    b[0] = char(chars.size());
    b.replace(1, chars.size(), chars);
    return b;
}

inline const QByteArray Magic = QByteArrayLiteral("\x09Kopf-Werk");

struct User
{
    QString name = QStringLiteral("Max");
    double regDate = 38139; // 2004-06-01
    quint8 reserved = 0;
    QStringList lists[4]; // tele, memo, word, picture files
    QString summaries[4]; // tele, memo, word, picture summary files
    double lastAppend[4] = {0, 0, 0, 0};
    QString entries[4];
    qint16 door = 0;
    qint32 teleStart[3] = {3, 3, 3};
    qint32 memoStart[3] = {1, 1, 1};
};

inline QByteArray userRecord(const User &u, char filler = '\0')
{
    QByteArray b = text(u.name, filler) + f64(u.regDate) + char(u.reserved);
    for (const QStringList &list : u.lists) {
        b += u16(quint16(list.size()));
        for (const QString &name : list)
            b += text(name, filler);
    }
    for (const QString &name : u.summaries)
        b += text(name, filler);
    for (int i = 0; i < 4; ++i)
        b += f64(u.lastAppend[i]) + text(u.entries[i], filler);
    b += u16(quint16(u.door));
    for (qint32 v : u.teleStart)
        b += i32(v);
    for (qint32 v : u.memoStart)
        b += i32(v);
    return b;
}

inline QByteArray registry(std::initializer_list<User> users, char filler = '\0')
{
    QByteArray b = Magic + u16(quint16(users.size()));
    for (const User &u : users)
        b += userRecord(u, filler);
    return b;
}

// Summary files: date, then per mode best/mean/count or per level mean/count.
struct Span
{
    qint32 best[3];
    double avg[3];
    double count[3];
};
inline QByteArray spanSummary(double date, const Span &s)
{
    QByteArray b = f64(date);
    for (int m = 0; m < 3; ++m)
        b += i32(s.best[m]) + f64(s.avg[m]) + f64(s.count[m]);
    return b;
}
struct Levels
{
    double avg[4];
    double count[4];
};
inline QByteArray levelSummary(double date, const Levels &l)
{
    QByteArray b = f64(date);
    for (int i = 0; i < 4; ++i)
        b += f64(l.avg[i]) + f64(l.count[i]);
    return b;
}
inline const Span FreshSpan = {{-999, -999, -999}, {-999, -999, -999}, {0, 0, 0}};
inline const Levels FreshLevels = {{-999, -999, -999, -999}, {0, 0, 0, 0}};

// Records. Counter blocks are given per copy so that a test can make the
// copies differ.
struct SpanRecord
{
    qint16 kind = 2;
    quint16 reserved = 0;
    quint16 mode = 1;
    double dateTime = 0;
    quint16 taskCount = 10;
    qint32 bestLength = -999;
    quint16 shortest = 3;
    quint16 longest = 3;
    QList<quint16> trials; // one value per length of the exercise
    QList<quint16> right;
};
inline QByteArray spanRecord(const SpanRecord &r, int copies, int lengths, int lastCopyBump = 0)
{
    QByteArray b = u16(quint16(r.kind)) + u16(r.reserved) + u16(r.mode) + f64(r.dateTime) + u16(r.taskCount) +
                   i32(r.bestLength) + u16(r.shortest) + u16(r.longest);
    for (int copy = 0; copy < copies; ++copy) {
        // Earlier copies may carry other numbers; readers keep the last.
        const int bump = copy == copies - 1 ? 0 : lastCopyBump;
        for (int n = 0; n < lengths; ++n)
            b += u16(quint16(r.trials.value(n) + bump));
        for (int n = 0; n < lengths; ++n)
            b += u16(quint16(r.right.value(n) + bump));
    }
    return b;
}
inline QByteArray teleRecord(const SpanRecord &r, int bump = 0)
{
    return spanRecord(r, 13, 13, bump);
}
inline QByteArray memoRecord(const SpanRecord &r, int bump = 0)
{
    return spanRecord(r, 20, 20, bump);
}

inline QByteArray katRecord(double dateTime, std::initializer_list<quint16> asked,
                            std::initializer_list<quint16> correct, qint16 kind = 2)
{
    QByteArray b = u16(quint16(kind)) + f64(dateTime);
    auto a = asked.begin();
    auto c = correct.begin();
    for (int i = 0; i < 4; ++i)
        b += u16(*a++) + u16(*c++);
    return b;
}

// The beginning of a journal of format 2, built byte by byte: the header
// and the owner entry (the detective's name and data folder, each a u16
// length and UTF-8), with its check.
inline QByteArray ownedJournalHeader(const QString &name, const QString &folder)
{
    const QByteArray n = name.toUtf8();
    const QByteArray f = folder.toUtf8();
    const QByteArray payload = u16(quint16(n.size())) + n + u16(quint16(f.size())) + f;
    const QByteArray checked = QByteArray(1, char(3)) + i32(qint32(payload.size())) + payload;
    return QByteArray("KWJOURNAL") + u16(2) + QByteArray(5, '\0') + checked +
           QCryptographicHash::hash(checked, QCryptographicHash::Sha1).left(4);
}

inline bool writeFile(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
inline QByteArray readFile(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Every file of the folder that belongs to the detective name, one after
// another: a run's bytes stand in it as often as they were saved.
inline QByteArray filesOf(const QString &folder, const QString &name)
{
    QByteArray all;
    for (const QString &file : QDir(folder).entryList({name + QStringLiteral("*")}, QDir::Files))
        all += readFile(folder + file);
    return all;
}

#ifdef Q_OS_UNIX
using ::FileSizeLimit;
#endif

} // namespace Fx
