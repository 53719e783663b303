/*
 * Holds the four media folders and the catalogue of every picture, sound and help page, and checks
 * the catalogue against the disk. ReadMediaFolders fills the folders, and they stay empty until it
 * runs, so it must come before CheckMediaFiles and any MediaFile lookup. CheckMediaFiles walks
 * each list against its folder through MediaFileExists, which resolves names with MediaFile's
 * letter-case lookup, and reports the first missing file through the message service.
 */
#include "MediaCatalogue.h"

#include "Folders.h"
#include "InstallSettings.h"
#include "Messages.h"

#include <QDir>
#include <QFileInfo>

QString InstallPath;
QString WavPath;
QString BmpPath;
QString HlpPath;

namespace {

// Names prefix + i + suffix for every i from first to last inclusive, and none when first exceeds
// last: numbered("tip", 1, 9, ".rtf") gives tip1.rtf to tip9.rtf.
QStringList numbered(const QString &prefix, int first, int last, const QString &suffix)
{
    QStringList names;
    for (int i = first; i <= last; ++i)
        names << prefix + QString::number(i) + suffix;
    return names;
}

QStringList wavFiles()
{
    // The list runs 10 digit sounds, 7 named ones, 17 J sounds, 2 more, 20 N sounds and 9 more, 65
    // names in all.
    QStringList names = numbered(QString(), 0, 9, QStringLiteral(".WAV"));
    names << QStringLiteral("CELLULAR.WAV") << QStringLiteral("DRUMROL3.WAV") << QStringLiteral("GEIGE.WAV")
          << QStringLiteral("HAHN.WAV") << QStringLiteral("HARFE.WAV") << QStringLiteral("HONK.WAV")
          << QStringLiteral("HUND.WAV");
    // Praise and comfort sounds are listed in text order: J1, J10, …, J17, J2, …
    for (const char *n : {"1", "10", "11", "12", "13", "14", "15", "16", "17", "2", "3", "4", "5", "6", "7", "8", "9"})
        names << QStringLiteral("J%1.WAV").arg(QLatin1String(n));
    names << QStringLiteral("JINGLE.WAV") << QStringLiteral("KUH.WAV");
    for (const char *n : {"1", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "2", "20", "3", "4",
                          "5", "6", "7", "8", "9"})
        names << QStringLiteral("N%1.WAV").arg(QLatin1String(n));
    names << QStringLiteral("ORGEL.WAV") << QStringLiteral("S1.WAV") << QStringLiteral("S1WBL.WAV")
          << QStringLiteral("S2.WAV") << QStringLiteral("S2WBL.WAV") << QStringLiteral("TROMPETE.WAV")
          << QStringLiteral("VOGEL.WAV") << QStringLiteral("WAHLPULS.WAV") << QStringLiteral("WAHLTON.WAV");
    return names;
}

// Keeps at most 255 characters and ends the folder in a separator, native or '/': "/srv/media"
// becomes "/srv/media/". An empty or absent value becomes the bare separator.
QString folderValue(const QString &value)
{
    QString folder = value.left(255);
    if (folder.isEmpty())
        return QString(QDir::separator());
    if (!folder.endsWith(QDir::separator()) && !folder.endsWith(QLatin1Char('/')))
        folder += QDir::separator();
    return folder;
}

} // namespace

const QStringList BmpFileList = {
    "Abdruck_1.bmp", "Abdruck_2.bmp", "Abdruck_3.bmp",   "Abdruck_4.bmp",    "Auto.bmp",
    "beach.bmp",     "Credits.bmp",   "falsch.bmp",      "FAX.BMP",          "FAX1.BMP",
    "FAX2.BMP",      "geige.bmp",     "Harfe.bmp",       "Hemd_1.bmp",       "Hemd_2.bmp",
    "Hemd_3.bmp",    "Hemd_4.bmp",    "Hintergrund.bmp", "Huhn.bmp",         "Hund.bmp",
    "Hut_1.bmp",     "Hut_2.bmp",     "Hut_3.bmp",       "Hut_4.bmp",        "KOFFER_1.BMP",
    "KOFFER_2.BMP",  "KOFFER_3.BMP",  "KOFFER_4.BMP",    "Kuh.bmp",          "LKW_1.bmp",
    "LKW_2.bmp",     "LKW_3.bmp",     "LKW_4.bmp",       "Logo.bmp",         "logo_klein.bmp",
    "Mann_1.bmp",    "Mann_2.bmp",    "Mann_3.bmp",      "Mann_4.bmp",       "ok.bmp",
    "Orgel.bmp",     "punkt.bmp",     "richtig.bmp",     "schluessel.bmp",   "Schluessel_1.bmp",
    "Schluessel_2.bmp", "Schluessel_3.bmp", "Schluessel_4.bmp", "Schuh_1.bmp", "Schuh_2.bmp",
    "Schuh_3.bmp",   "Schuh_4.bmp",   "Sterne.bmp",      "S_1.bmp",          "S_2.bmp",
    "S_3.bmp",       "S_4.bmp",       "TASCHE_1.BMP",    "TASCHE_2.BMP",     "TASCHE_3.BMP",
    "tasche_4.bmp",  "Titel.bmp",     "Trommel.bmp",     "Trompete.bmp",     "Tuch_1.bmp",
    "Tuch_2.bmp",    "Tuch_3.bmp",    "Tuch_4.bmp",      "tueren2.bmp",      "Vogel.bmp",
    "Wolken.bmp",
};

const QStringList WavFileList = wavFiles();

// 19 help pages followed by 9 tip pages, 28 names.
const QStringList RtfFileList =
    numbered(QStringLiteral("hlp"), 1, 19, QStringLiteral(".rtf")) + numbered(QStringLiteral("tip"), 1, 9, QStringLiteral(".rtf"));

// The two arrays are index-aligned: item 0 shows Auto and sounds Honk, and item 6 shows Trommel
// and sounds Drumrol3.
const std::array<QString, 10> MemoBmpNames = {"Auto", "Huhn",    "Harfe",    "Hund",  "Kuh",
                                              "Orgel", "Trommel", "Trompete", "Geige", "Vogel"};
const std::array<QString, 10> MemoWavNames = {"Honk",  "Hahn",     "Harfe",    "Hund",  "Kuh",
                                              "Orgel", "Drumrol3", "Trompete", "Geige", "Vogel"};

QString MediaFolderWithoutSettings(const QString &workingFolder, const QString &programFolder)
{
    const QString beside = WithBackslash(QDir::toNativeSeparators(workingFolder));
    // The working folder wins when it has a BMP subfolder, and also when no program folder is
    // known to look beside.
    if (QFileInfo(beside + QStringLiteral("BMP")).isDir() || programFolder.isEmpty())
        return beside;
    // An installed program in a bin folder keeps its media in the share
    // folder beside it (/usr/bin/kopfwerk: /usr/share/kopfwerk/).
    const QDir shared(QDir(programFolder).filePath(QStringLiteral("../share/kopfwerk")));
    // Only the BMP subfolder is probed; WAV and HLP are taken to lie beside it, and
    // CheckMediaFiles names them if they do not.
    if (shared.exists(QStringLiteral("BMP")))
        return WithBackslash(QDir::toNativeSeparators(shared.canonicalPath()));
    return beside;
}

// Answers false only on the settings path: when the store reports an error, when Path is empty, or
// when any read leaves an error. The path without settings always answers true.
bool ReadMediaFolders()
{
    const auto settings = OpenInstallSettings();
    if (!InstallSettingsExist(*settings)) {
        // ProgramDir serves as the program folder; when it is empty, the working folder is kept.
        const QString base = MediaFolderWithoutSettings(QDir::currentPath(), ProgramDir);
        InstallPath = base;
        BmpPath = base + QStringLiteral("BMP") + QDir::separator();
        WavPath = base + QStringLiteral("WAV") + QDir::separator();
        HlpPath = base + QStringLiteral("HLP") + QDir::separator();
        return true;
    }
    // The store is checked before the reads and again after them, because QSettings reports
    // failures through status() rather than through the values it returns.
    if (settings->status() != QSettings::NoError)
        return false;
    const QString path = settings->value(QStringLiteral("Path")).toString();
    // An empty Path counts as unreadable settings, while empty Wav, Bmp or Hlp values pass and
    // become the bare separator.
    if (settings->status() != QSettings::NoError || path.isEmpty())
        return false;
    InstallPath = folderValue(path);
    WavPath = folderValue(settings->value(QStringLiteral("Wav")).toString());
    BmpPath = folderValue(settings->value(QStringLiteral("Bmp")).toString());
    HlpPath = folderValue(settings->value(QStringLiteral("Hlp")).toString());
    // An error in the last four reads fails the whole call, although the globals already hold what
    // was read.
    return settings->status() == QSettings::NoError;
}

QString MissingFileMessage(const QString &fileName)
{
    // Lines are broken with "\n\r"; the console fallback in Messages turns each one into a plain
    // newline.
    return QStringLiteral("Die Datei \"") + fileName +
           QStringLiteral("\"\n\r konnte nicht gefunden werden.\n\rMöglicherweise fehlen noch weitere "
                          "Dateien!\n\rDa die korrekte Funktion des Programms \n\rdaher nicht garantiert "
                          "werden kann,\n\rwird das Programm beendet!");
}

bool CheckMediaFiles()
{
    const std::array<std::pair<const QStringList *, const QString *>, 3> lists = {
        std::pair{&BmpFileList, &BmpPath}, std::pair{&WavFileList, &WavPath}, std::pair{&RtfFileList, &HlpPath}};
    for (const auto &[names, folder] : lists) {
        for (const QString &name : *names) {
            if (!MediaFileExists(*folder, name)) {
                // Stops at the first missing file, so only one message is shown, however many
                // files are missing.
                ShowMessage(MissingFileMessage(name), mkError, mbOK);
                return false;
            }
        }
    }
    return true;
}

// Tries the exact path first; only on a miss does it read the folder's listing, so resolving a
// name can cost a directory scan.
QString MediaFile(const QString &folder, const QString &name)
{
    const QString asked = folder + name;
    if (QFileInfo(asked).isFile())
        return asked;
    // The catalogue and the screens spell names differently ("geige.bmp",
    // "Geige" + ".bmp"); on file systems that respect case, look the name up.
    const QDir dir(folder);
    // Hidden and system files are listed too, so files with those attributes are still found; the
    // first case-insensitive match in listing order wins.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + entry;
    // With no match the asked path comes back, so an existence check on it fails.
    return asked;
}

bool MediaFileExists(const QString &folder, const QString &name) { return QFileInfo(MediaFile(folder, name)).isFile(); }
