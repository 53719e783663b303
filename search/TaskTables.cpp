/*
 * Keeps one set of task tables per exercise for the life of the program and loads them from a task
 * file. LoadTaskConfig reads the file whole, parses it with ReadTaskFile and sorts the
 * configurations by ConfigProblem. It writes the tables only when at least one configuration is
 * usable. handOverIntroLines gives the current configuration's introduction lines to the
 * registered page. It runs both when a page registers and after a load, so a page gets the lines
 * whichever of the two happens first.
 */
#include "TaskTables.h"

#include "IntroLinesReceiver.h"
#include "MediaCatalogue.h"
#include "Messages.h"
#include "Random.h"

#include <QFile>

namespace {

constexpr qint64 MaxTaskFileSize = 64 * 1024 * 1024;

tTaskTables wordTables;
tTaskTables pictureTables;

QString resolve(const QString &fileName)
{
    // A name with either kind of separator is used as a path as it stands; a bare name is looked
    // up through MediaFile in InstallPath.
    if (fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')))
        return fileName;
    return MediaFile(InstallPath, fileName);
}

void handOverIntroLines(const tTaskTables &tables)
{
    // Nothing is handed over without a registered page, without a chosen configuration, or when
    // the lines are empty, so the page keeps what it had.
    if (tables.IntroPage && tables.CurConfig && !tables.CurConfig->IntroLines.isEmpty())
        tables.IntroPage->setIntroLines(tables.CurConfig->IntroLines);
}

// A file that opens but cannot be read as a task file is damaged, and is
// called so, with what is wrong with it.
void reportDamaged(const QString &shownName, const QString &reason)
{
    ShowPlainMessage(QStringLiteral("Die Datei %1 ist beschädigt (%2).\n\r").arg(shownName, reason) +
                     QStringLiteral("Die Aufgaben können nicht geladen werden!"));
}

} // namespace

tTaskTables &TaskTables(tExercise exercise)
{
    // Any value other than Words selects the picture tables.
    return exercise == tExercise::Words ? wordTables : pictureTables;
}

QString TaskFileName(tExercise exercise)
{
    return exercise == tExercise::Words ? QStringLiteral("std.cfg") : QStringLiteral("bmp.cfg");
}

void SetIntroLinesReceiver(tExercise exercise, IntroLinesReceiver *page)
{
    tTaskTables &tables = TaskTables(exercise);
    tables.IntroPage = page;
    handOverIntroLines(tables);
}

bool LoadTaskConfig(const QString &fileName, tExercise exercise)
{
    const QString shownName = TaskFileName(exercise);
    QFile file(resolve(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        // Failing to open and failing to read are both reported with the system's reason, and both
        // leave the tables as they were.
        ShowFileError(file.errorString());
        return false;
    }
    // No task file comes near this size; anything larger is not one, and is
    // not read into memory.
    if (file.size() > MaxTaskFileSize) {
        // The size is checked before readAll, so an oversized file is never read into memory.
        reportDamaged(shownName, QStringLiteral("die Datei ist viel zu groß für eine Aufgabendatei"));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        ShowFileError(file.errorString());
        return false;
    }
    file.close();

    // A file the loader cannot take whole changes nothing: the exercise
    // keeps its configuration and the counters of its last run.
    QString reason;
    const auto read = ReadTaskFile(bytes, &reason);
    if (!read) {
        reportDamaged(shownName, reason);
        return false;
    }

    QList<std::shared_ptr<tConfig>> usable;
    QStringList refused;
    // Numbers count from one in file order and include refused configurations, so the third
    // configuration in the file is named "Nr. 3" even when earlier ones were skipped.
    for (int i = 0; i < read->Configs.size(); ++i) {
        const auto &config = read->Configs[i];
        const QString problem = ConfigProblem(*config);
        if (problem.isEmpty())
            usable.append(config);
        else
            refused.append(QStringLiteral("Nr. %1 \"%2\": %3").arg(i + 1).arg(config->Title, problem));
    }
    // When every configuration is refused, the load fails here, before any table is touched.
    if (usable.isEmpty()) {
        ShowMessage(QStringLiteral("Kein Fall in %1 ist verwendbar:\n\r").arg(shownName) +
                        refused.join(QStringLiteral("\n\r")),
                    mkError, mbOK);
        return false;
    }
    if (!refused.isEmpty())
        ShowMessage(QStringLiteral("Diese Fälle in %1 werden übersprungen:\n\r").arg(shownName) +
                        refused.join(QStringLiteral("\n\r")),
                    mkWarning, mbOK);

    tTaskTables &tables = TaskTables(exercise);
    // ConfigList keeps every configuration read, refused ones too; only CurConfig is limited to
    // the usable ones.
    tables.ConfigList = read->Configs;
    tables.Settings = read->Settings;
    // Random's answer is used as an index into usable, so it must lie in 0..size-1.
    tables.CurConfig = usable[Random(int(usable.size()))];
    // This runs after CurConfig is replaced, so a page that is already registered sees the new
    // configuration's lines.
    handOverIntroLines(tables);
    return true;
}
