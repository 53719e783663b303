/*
 * Names the data folder's files in messages, opens them only as regular files and reads small ones
 * whole. It also judges where an output may be written and replaces whole files through a
 * temporary file beside them. ReplaceFile writes that temporary through DataFile, syncs it with
 * SyncToDisk and renames it over the final name. RemoveWriteLeftovers deletes temporaries that a
 * cut-short replacement left behind, recognising them by the same name pattern. FieldReader wraps
 * an open device, checks every read against the bytes that remain, and keeps the reason for the
 * last failure in m_error.
 */
#include "StoreFiles.h"

#include "HostSystem.h"
#include "SyncToDisk.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QRandomGenerator>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

QString FilePart(const QString &fileName)
{
    // For "C:\Daten\Max.mnu" the last separator is at index 8, so FilePart answers "Max.mnu" and
    // FolderPart "C:\Daten\". With no separator both searches give -1, so FilePart answers the
    // whole name and FolderPart an empty string.
    const qsizetype cut = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    return fileName.mid(cut + 1);
}

QString FolderPart(const QString &fileName)
{
    const qsizetype cut = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    return fileName.left(cut + 1);
}

QString ShownName(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

QString DamagedFileText(const QString &fileName)
{
    return QStringLiteral("Die Datei ") + ShownName(fileName) +
           QStringLiteral(" ist beschädigt oder unvollständig.");
}

QString PathTooLongText(const QString &fileName)
{
    return QStringLiteral("Der Dateiname ") + ShownName(fileName) +
           QStringLiteral(
               " ist länger als %1 Zeichen. Bitte verwenden Sie einen Datenordner mit kürzerem Pfad.")
               .arg(ShortTextMaxLength);
}

QString IncompleteWriteText(const QString &fileName)
{
    return QStringLiteral("Die Datei ") + ShownName(fileName) +
           QStringLiteral(" konnte nicht vollständig geschrieben werden. Ist der Datenträger voll?");
}

QString NotRegularText(const QString &fileName)
{
    return DamagedFileText(fileName);
}

bool DataFile::open(OpenMode mode)
{
    QString reason;
    // A negative handle means failure, and m_notRegular is set when the entry is a link or not a
    // regular file; only then is the reason replaced by NotRegularText.
    const int handle = OpenRegularFile(m_name, mode, m_notRegular, reason);
    if (handle < 0) {
        setErrorString(m_notRegular ? NotRegularText(m_name) : reason);
        return false;
    }
    // With AutoCloseHandle the QFile owns the handle and closes it later; if it refuses the
    // handle, nothing owns it, so it is closed here.
    if (!QFile::open(handle, mode, AutoCloseHandle)) {
#ifdef Q_OS_WIN
        _close(handle);
#else
        ::close(handle);
#endif
        return false;
    }
    return true;
}

tSmallRead ReadSmallFile(const QString &fileName, qint64 maxSize, QByteArray &bytes, QString &error)
{
    bytes.clear();
    DataFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return file.notRegular() ? tSmallRead::NotRegular : tSmallRead::Failed;
    }
    // One byte more than allowed tells a file that is too big.
    bytes = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        bytes.clear();
        return tSmallRead::Failed;
    }
    // With maxSize 100 the read asks for 101 bytes: a 100-byte file is Read, a bigger one yields
    // 101 bytes and is TooBig, so at most maxSize + 1 bytes are ever held.
    if (bytes.size() > maxSize) {
        error = DamagedFileText(fileName);
        bytes.clear();
        return tSmallRead::TooBig;
    }
    return tSmallRead::Read;
}

tOutputTarget OutputTarget(const QString &fileName)
{
    namespace fs = std::filesystem;
    // The error_code form does not throw; a failed look gives none or not_found, which counts as
    // New and leaves the write itself to report why.
    std::error_code error;
    // symlink_status looks at the name itself, so a link is reported as Link and never as what it
    // points to.
    const fs::file_status status = fs::symlink_status(fs::path(fileName.toStdU16String()), error);
    switch (status.type()) {
    case fs::file_type::not_found:
    case fs::file_type::none:
        return tOutputTarget::New;
    case fs::file_type::regular:
        return QFileInfo(fileName).isWritable() ? tOutputTarget::File : tOutputTarget::ReadOnly;
    case fs::file_type::directory:
        return tOutputTarget::Folder;
    case fs::file_type::symlink:
        return tOutputTarget::Link;
    case fs::file_type::block:
    case fs::file_type::character:
        return tOutputTarget::Device;
    case fs::file_type::fifo:
        return tOutputTarget::Fifo;
    case fs::file_type::socket:
        return tOutputTarget::Socket;
    default:
        return tOutputTarget::Other;
    }
}

QString OutputRefusalText(tOutputTarget target)
{
    QString what;
    switch (target) {
    case tOutputTarget::New:
    case tOutputTarget::File:
        return {};
    case tOutputTarget::ReadOnly:
        // The words QFile gives when it may not open a file for writing:
        // every output refuses a protected file as the text export does.
        return QCoreApplication::translate("QIODevice", "Permission denied");
    case tOutputTarget::Folder:
        what = QStringLiteral("ein Ordner");
        break;
    case tOutputTarget::Link:
        what = QStringLiteral("eine Verknüpfung (ein symbolischer Link)");
        break;
    case tOutputTarget::Device:
        what = QStringLiteral("ein Gerät");
        break;
    case tOutputTarget::Fifo:
        what = QStringLiteral("eine benannte Pipe (FIFO)");
        break;
    case tOutputTarget::Socket:
        what = QStringLiteral("ein Socket");
        break;
    case tOutputTarget::Other:
        what = QStringLiteral("ein Eintrag anderer Art");
        break;
    }
    return QStringLiteral("Unter diesem Namen steht keine gewöhnliche Datei, sondern ") + what +
           QStringLiteral(". Dorthin wird nicht geschrieben; bitte wählen Sie einen anderen Namen.");
}

bool ReplaceFile(const QString &fileName, const QByteArray &bytes, QString &error)
{
    const QFileInfo existing(fileName);
    // isSymLink comes first because exists and isFile follow a link; a link to a regular file
    // would otherwise pass. A name that does not exist passes and is created.
    if (existing.isSymLink() || (existing.exists() && !existing.isFile())) {
        error = NotRegularText(fileName);
        return false;
    }
    // The temporary name is the final one and six letters or digits, which
    // RemoveWriteLeftovers knows; made only if it did not exist, so it is
    // never a link somebody put there.
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString tempName;
    std::optional<DataFile> temp;
    // NewOnly makes the open fail whenever an entry already has the name, so an existing file or
    // link is never opened. Each taken name draws a new one, up to 100 tries.
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = fileName + u'.';
        for (int i = 0; i < 6; ++i)
            tempName += QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))]);
        temp.emplace(tempName);
        if (temp->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        // Only a name already held by a regular file is retried. Any other failure, such as a link
        // under that name or a missing folder, ends with the open's own reason.
        if (EntryExists(tempName) && !temp->notRegular())
            continue; // taken: another name
        error = temp->errorString();
        return false;
    }
    // Reached after 100 taken names; errorString holds the last open's reason.
    if (!temp->isOpen()) {
        error = temp->errorString();
        return false;
    }
    // Run on every failure after a successful open, so the half-written temporary is closed and
    // removed.
    const auto discard = [&] {
        temp->close();
        QFile::remove(tempName);
    };
    // The replacement keeps the mode of the file it replaces, narrowed to
    // what the data folder allows now; a new file gets the usual mode.
    if (existing.exists())
        temp->setPermissions(existing.permissions());
    NarrowFileMode(temp->handle());
    const qint64 written = temp->write(bytes);
    if (written != bytes.size()) {
        // A short count without a device error means the system took fewer bytes without saying
        // why. A negative count or a set error carries the device's own text.
        error = written >= 0 && temp->error() == QFileDevice::NoError ? IncompleteWriteText(fileName)
                                                                      : temp->errorString();
        discard();
        return false;
    }
    // The data must be on disk before the rename, or a power cut could leave the final name on an
    // empty or partial file.
    if (!SyncToDisk(*temp)) {
        error = temp->errorString().isEmpty() ? IncompleteWriteText(fileName) : temp->errorString();
        discard();
        return false;
    }
    temp->close();
    // The rename replaces the name in one step, a link put there meanwhile
    // included, and never writes to where a link points.
    std::error_code renameError;
    std::filesystem::rename(std::filesystem::path(tempName.toStdU16String()),
                            std::filesystem::path(fileName.toStdU16String()), renameError);
    // The error_code form reports failure instead of throwing, and the temporary is removed.
    if (renameError) {
        error = QString::fromLocal8Bit(renameError.message());
        QFile::remove(tempName);
        return false;
    }
    return true;
}

bool RenameEntry(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                            error);
    return !error;
}

QStringList RemoveWriteLeftovers(const QString &dataFolder, qint64 olderThanSeconds)
{
    // The temporary name is the final name and a dot with six random
    // letters or digits; the program's own files end in .mnu, .dat or .lst,
    // so no detective's file can look like this.
    static const QRegularExpression leftover(QStringLiteral("^.+\\.(mnu|dat|lst)\\.[A-Za-z0-9]{6}$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QDir folder(dataFolder);
    QStringList removed;
    // With olderThanSeconds 3600, youngest is one hour ago: a leftover changed ten minutes ago is
    // kept, one changed two hours ago is removed. With 0 the age test is skipped.
    const QDateTime youngest = QDateTime::currentDateTimeUtc().addSecs(-olderThanSeconds);
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        // The match ignores case, e.g. "Max.MNU.a1B2c3", but needs exactly six letters or digits
        // after the last dot.
        if (!leftover.match(name).hasMatch())
            continue;
        if (olderThanSeconds > 0 && QFileInfo(folder.filePath(name)).lastModified().toUTC() > youngest)
            continue;
        // A name that cannot be removed stays and is left out of the answer.
        if (folder.remove(name))
            removed.append(name);
    }
    return removed;
}

bool FieldReader::fail(const QString &reason)
{
    m_error = reason;
    return false;
}

bool FieldReader::bytes(char *out, qint64 size)
{
    // remaining() is the device's size less its position, so a field running past the end fails as
    // damage before anything is read.
    if (size > remaining())
        return fail(DamagedFileText(m_name));
    const qint64 got = m_file.read(out, size);
    if (got == size)
        return true;
    // A device error carries the system's text; a short read is damage.
    return fail(got < 0 ? m_file.errorString() : DamagedFileText(m_name));
}

bool FieldReader::skip(qint64 size)
{
    if (size > remaining())
        return fail(DamagedFileText(m_name));
    // The check above keeps the seek inside the file; a failed seek stores the device's reason
    // through fail.
    return m_file.seek(m_file.pos() + size) || fail(m_file.errorString());
}

bool FieldReader::u8(quint8 &value)
{
    char b;
    if (!bytes(&b, 1))
        return false;
    value = quint8(b);
    return true;
}

bool FieldReader::u16(quint16 &value)
{
    char b[2];
    if (!bytes(b, 2))
        return false;
    // A failed read leaves value as it was; the same holds for every reader below.
    value = LE::u16(b);
    return true;
}

bool FieldReader::i16(qint16 &value)
{
    char b[2];
    if (!bytes(b, 2))
        return false;
    value = LE::i16(b);
    return true;
}

bool FieldReader::i32(qint32 &value)
{
    char b[4];
    if (!bytes(b, 4))
        return false;
    value = LE::i32(b);
    return true;
}

bool FieldReader::f64(double &value)
{
    char b[8];
    if (!bytes(b, 8))
        return false;
    value = LE::f64(b);
    return true;
}

bool FieldReader::shortText(QString &value)
{
    char field[ShortTextSize];
    if (!bytes(field, ShortTextSize))
        return false;
    // The field always takes ShortTextSize bytes, however short the text it holds.
    value = DecodeShortText(field);
    return true;
}

bool FieldReader::count(quint16 &value, qint64 itemSize)
{
    if (!u16(value))
        return false;
    // The product is taken in qint64, so 65535 items cannot overflow. For example, 1000 items of 8
    // bytes with 100 bytes left need 8000 and are refused.
    if (qint64(value) * itemSize > remaining())
        return fail(DamagedFileText(m_name));
    return true;
}
