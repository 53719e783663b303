#pragma once

#include "TaskConfig.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

// The byte layout of the task files "std.cfg" and "bmp.cfg" (little-endian):
//   configuration count N                     2 bytes, unsigned
//   N times: title                            text record
//            rows, columns                    2 + 2 bytes, unsigned, rows first
//            rows x columns cell texts        text records, row by row
//            line count M                     4 bytes, signed (0 or less: none)
//            M introduction lines             text records
//   settings block                            104 bytes, ShowTime first
// A text record is a short text of 256 bytes (FixedFields.h): a length byte
// n and 255 bytes of which the first n are the text in Windows-1252; the
// rest is filler of no meaning.

struct tTaskFile
{
    QList<std::shared_ptr<tConfig>> Configs;
    tCfgSettings Settings;
};

// Reads a whole task file. A file is refused, with the reason in error
// (German, for the therapist and the data tool), when it holds no
// configuration, when a table size lies outside 1..10 or when it ends
// before its settings block. Bytes after the settings block are ignored.
std::optional<tTaskFile> ReadTaskFile(const QByteArray &bytes, QString *error = nullptr);

// The bytes of a task file, filler zero. Refuses (nullopt, reason in error)
// tables outside 1..10, more than 65535 configurations, and texts longer
// than 255 characters or with characters Windows-1252 cannot store.
std::optional<QByteArray> WriteTaskFile(const tTaskFile &file, QString *error = nullptr);
