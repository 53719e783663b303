#pragma once

// Shared by the fuzz targets: a message service that keeps quiet, one
// scratch folder per process for the readers that take a file name, and a
// check that stops the run with a report when a reader breaks a promise of
// its header. A failed check aborts, so libFuzzer keeps the input as a
// crash and the replay test fails.

#include "Messages.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define FUZZ_CHECK(condition, what)                                                                          \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::Fuzz::checkFailed(what, #condition, __FILE__, __LINE__);                                       \
    } while (false)

namespace Fuzz {

[[noreturn]] inline void checkFailed(const char *what, const char *condition, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n  (%s)\n", file, line, what, condition);
    std::fflush(stderr);
    std::abort();
}

// Every message a reader reports is only counted: thousands of inputs a
// second must not print or wait for a button. Questions are answered
// "Nein", as the fallback service does.
class SilentMessages : public MessageService
{
public:
    int message(const QString &, quint8, tMsgDlgButtons, int) override
    {
        ++count;
        return mrNo;
    }
    void plainMessage(const QString &) override { ++count; }

    int count = 0;
};

// Installed on first use and never removed: a reader running during the
// process's exit must not find the service destroyed.
inline SilentMessages &messages()
{
    static SilentMessages *service = [] {
        auto *s = new SilentMessages;
        setMessageService(s);
        return s;
    }();
    return *service;
}

inline const QTemporaryDir &scratch()
{
    static const QTemporaryDir dir;
    if (!dir.isValid())
        checkFailed("no scratch folder", "QTemporaryDir::isValid()", __FILE__, __LINE__);
    return dir;
}

// The folder with a trailing separator, as DataPath holds it.
inline QString scratchFolder()
{
    return scratch().path() + QLatin1Char('/');
}

// A copy, not raw data: the readers get their bytes from readAll, whose
// result always ends in a terminating zero beyond its size.
inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

inline QString writeScratchFile(const QString &name, const QByteArray &bytes)
{
    const QString path = scratchFolder() + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        checkFailed("cannot write the input file", "QFile::write", __FILE__, __LINE__);
    return path;
}

inline QByteArray readScratchFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Little-endian fields read independently of the program's own decoders,
// so that a check compares the reader against the documented layout.
inline quint16 u16At(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}
inline qint32 i32At(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<qint32>(b.constData() + at);
}
inline quint64 f64BitsAt(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint64>(b.constData() + at);
}
inline double f64At(const QByteArray &b, qsizetype at)
{
    const quint64 bits = f64BitsAt(b, at);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
// Doubles are compared by their bits: NaN must come through as stored.
inline quint64 bitsOf(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace Fuzz
