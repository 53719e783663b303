/*
 * Holds the two global folder paths and sets them up: SetUpProgramDir from the program file, then
 * SetUpDataPath, which falls back to ProgramDir when there is no shared documents folder and so
 * must run after it. ForceFolders creates the data folder.
 */
#include "Folders.h"

#include "HostSystem.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

QString ProgramDir;
// A relative default that SetUpDataPath replaces.
QString DataPath = QStringLiteral("Daten") + QDir::separator();

namespace {

bool endsWithSeparator(const QString &path)
{
    return path.endsWith(QDir::separator()) || path.endsWith(QLatin1Char('/'));
}

} // namespace

QString WithBackslash(const QString &path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty() || endsWithSeparator(trimmed))
        return trimmed;
    return trimmed + QDir::separator();
}

QString ZeroPad(qint64 number, int width)
{
    QString text = QString::number(number);
    if (text.size() < width)
        text.prepend(QString(width - text.size(), QLatin1Char('0')));
    return text;
}

bool ForceFolders(const QString &path, QString *error)
{
    QString folder = path;
    // Strips trailing separators but keeps a lone root: "/data/" becomes "/data", while "/" stays
    // "/".
    while (folder.size() > 1 && endsWithSeparator(folder))
        folder.chop(1);
    if (folder.isEmpty()) {
        if (error)
            *error = QStringLiteral("Das Verzeichnis kann nicht erstellt werden");
        return false;
    }
    // Two characters or fewer, such as "C:" or "/", are taken as a drive or root that needs no
    // creating.
    if (folder.size() <= 2)
        return true;
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    std::error_code code;
    std::filesystem::create_directories(std::filesystem::path(folder.toStdU16String()), code);
    // Success is judged by a folder existing afterwards, not by the error code alone; when there
    // is no code, the reason given is that part of the path is not a folder.
    if (!code && QFileInfo(folder).isDir())
        return true;
    if (error) {
        const QString reason = code ? QString::fromLocal8Bit(code.message())
                                    : QStringLiteral("Ein Teil des Pfades ist kein Ordner");
        *error = QStringLiteral("Das Verzeichnis kann nicht erstellt werden: ") +
                 QDir::toNativeSeparators(folder) + QStringLiteral("\n\r") + reason;
    }
    return false;
}

void SetUpProgramDir(const QString &programFilePath)
{
    QString folder = QDir::toNativeSeparators(QFileInfo(programFilePath).absolutePath());
#ifdef Q_OS_WIN
    folder = folder.toLower();
#endif
    if (!endsWithSeparator(folder))
        folder += QDir::separator();
    ProgramDir = folder;
}

QString DataFolderBelow(const QString &sharedDocuments)
{
    const QChar sep = QDir::separator();
    return sharedDocuments + QStringLiteral("Haselob") + sep + QStringLiteral("KopfWerk") + sep +
           QStringLiteral("Daten") + sep;
}

bool SetUpDataPath(QString *error)
{
    const QString shared = WithBackslash(SharedDocumentsFolder());
    if (!shared.isEmpty()) {
        DataPath = DataFolderBelow(shared);
        // Modes are settled before ForceFolders creates anything in the data folder.
        SetDataFolderModes(DataPath);
        return ForceFolders(DataPath, error);
    }
    // No shared folder: a folder "Daten" beside the program folder, found by
    // dropping the seven letters of its last part (…/kopfwerk/program/).
    QString base = ProgramDir;
    if (endsWithSeparator(base))
        base.chop(1);
    // "/opt/kopfwerk/program/" first loses its separator, then "program", leaving "/opt/kopfwerk/"
    // and a DataPath of "/opt/kopfwerk/Daten/".
    base.chop(qMin<qsizetype>(7, base.size()));
    DataPath = base + QStringLiteral("Daten") + QDir::separator();
    SetDataFolderModes(DataPath);
    return true;
}
