#pragma once

#include "TaskConfig.h"
#include "TaskFile.h"

#include <QList>
#include <QString>
#include <memory>

class IntroLinesReceiver;

enum class tExercise { Words, Pictures };

// What the program keeps of one exercise's task file from one opening of
// its work area to the next: the configurations read last, the current
// configuration (whose cells carry the hit counters of the last run, for
// the result charts) and the settings block read last.
struct tTaskTables
{
    QList<std::shared_ptr<tConfig>> ConfigList;
    std::shared_ptr<tConfig> CurConfig; // null until a load succeeded
    tCfgSettings Settings;
    IntroLinesReceiver *IntroPage = nullptr;
};

// The tables of the word search ("std.cfg") and of the picture search
// ("bmp.cfg"), for the lifetime of the program.
tTaskTables &TaskTables(tExercise exercise);

// "std.cfg" or "bmp.cfg".
QString TaskFileName(tExercise exercise);

// The second introduction page of the exercise registers here (nullptr
// unregisters). A page that registers late receives the lines of the
// current configuration at once.
void SetIntroLinesReceiver(tExercise exercise, IntroLinesReceiver *page);

// Reads the task file of the exercise afresh (a name without a folder is
// looked up in InstallPath, letter case ignored), chooses one usable
// configuration at random as CurConfig, with all counters at zero, and
// hands its introduction lines to the introduction page.
//
// Answers whether a current configuration was chosen. When it answers
// false the failure has been reported and nothing of the exercise's tables
// changed: the work area must not start a run.
//   - cannot open or read the file: "Fehler: " + the system's reason
//   - no configuration, a table size outside 1..10, a file that ends early
//     or is larger than any task file (64 MiB):
//     "Die Datei std.cfg ist beschädigt (" + what is wrong + ").\n\rDie
//     Aufgaben können nicht geladen werden!" (or bmp.cfg)
//   - configurations the generator or the screens cannot work with, or
//     whose questions would be ambiguous because an item repeats
//     (ConfigProblem), are left out of the choice, with one warning that
//     names them and the reason; when none is left the load fails.
bool LoadTaskConfig(const QString &fileName, tExercise exercise);
