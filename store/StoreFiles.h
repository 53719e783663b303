#pragma once

#include "DayCount.h"
#include "FixedFields.h"
#include "HostSystem.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <optional>

// Pieces shared by the store's files: their names in messages, whole-file
// replacement, and a reader of fixed-layout fields that never reads past
// the end of a file nor trusts a stored count beyond the bytes that remain.

// The last part of a file name, after a "/" or "\" (names stored on
// Windows carry backslashes).
QString FilePart(const QString &fileName);
QString FolderPart(const QString &fileName);

// How the store names a file in a message.
QString ShownName(const QString &fileName);
// The reason given for a file that ends early or holds impossible counts.
QString DamagedFileText(const QString &fileName);
// The reason given for a file whose full name is longer than the
// 255 characters the registry keeps of it.
QString PathTooLongText(const QString &fileName);

// The reason given when the system took only part of a write without
// saying why (a full disk).
QString IncompleteWriteText(const QString &fileName);

// The reason given for a name of the data folder that is a link or
// something other than a regular file: it is taken for a damaged file.
QString NotRegularText(const QString &fileName);

// A file of the data folder. Opening it never follows a symbolic link and
// never opens anything but a regular file (HostSystem.h says why); such an
// entry fails to open with notRegular() set and NotRegularText as its
// error, and the callers treat it as a damaged file.
class DataFile : public QFile
{
public:
    explicit DataFile(const QString &name) : QFile(name), m_name(name) {}
    using QFile::open;
    bool open(OpenMode mode) override;
    bool notRegular() const { return m_notRegular; }
    // The name it was made with (QFile forgets it when it opens a handle).
    const QString &name() const { return m_name; }

private:
    QString m_name;
    bool m_notRegular = false;
};

// Reads a whole file of the data folder of at most maxSize bytes: a bigger
// one is damaged (or hostile) and is not read into memory. Unless Read,
// error holds the reason (DamagedFileText for NotRegular and TooBig).
enum class tSmallRead { Read, NotRegular, TooBig, Failed };
tSmallRead ReadSmallFile(const QString &fileName, qint64 maxSize, QByteArray &bytes, QString &error);

// Renames a name of the data folder, a link itself and not what it points
// to (QFile::rename refuses a link that leads nowhere).
bool RenameEntry(const QString &from, const QString &to);
// What stands under the name an output (the text export, the workbook,
// the report) is to be written to, looked at without opening it and
// without following a link. Only a new name or a regular file its user may
// write is written: a write goes through a link and into a device or FIFO
// (and opening a FIFO for writing waits for a reader), a file written
// beside and renamed replaces whatever stands there, and a write-protected
// file keeps its protection.
enum class tOutputTarget {
    New,      // nothing there, or nothing that can be looked at (the write then tells why)
    File,     // a regular file its user may write
    ReadOnly, // a regular file its user may not write
    Folder,
    Link, // a symbolic link, wherever it points
    Device,
    Fifo,
    Socket,
    Other,
};
tOutputTarget OutputTarget(const QString &fileName);
// Why an output may not be written where target stands, for a message
// that names the file; empty for New and File.
QString OutputRefusalText(tOutputTarget target);

// Replaces a whole file by a temporary one written in full first, so that
// a crash or a full disk leaves the old file as it was. Written unbuffered:
// a buffered write can be committed cut short when the disk fills up. A
// name that is a link or not a regular file is refused (NotRegularText)
// and left as it is: the rename replaces the name itself, never what a
// link points to.
bool ReplaceFile(const QString &fileName, const QByteArray &bytes, QString &error);

// Removes what a replacement cut short left behind in the data folder: the
// temporary files ("Max.mnu.ZkovSt") of registry, summary and door-list
// writes that never reached their final name. Answers the names removed.
// With olderThanSeconds, only leftovers unchanged for that long go: in a
// folder other computers share, a younger one may be a write under way.
QStringList RemoveWriteLeftovers(const QString &dataFolder, qint64 olderThanSeconds = 0);

class FieldReader
{
public:
    FieldReader(QIODevice &file, const QString &fileName) : m_file(file), m_name(fileName) {}

    qint64 remaining() const { return m_file.size() - m_file.pos(); }
    bool bytes(char *out, qint64 size);
    bool skip(qint64 size);
    bool u8(quint8 &value);
    bool u16(quint16 &value);
    bool i16(qint16 &value);
    bool i32(qint32 &value);
    bool f64(double &value);
    bool shortText(QString &value);
    // A stored count of items of itemSize bytes each: refused, as damage,
    // when the items cannot fit into what remains of the file.
    bool count(quint16 &value, qint64 itemSize);
    bool fail(const QString &reason);
    QString damaged() const { return DamagedFileText(m_name); }

    // Empty when the device gave no reason.
    const QString &error() const { return m_error; }

private:
    QIODevice &m_file;
    QString m_name;
    QString m_error;
};
