#include "ExerciseServices.h"

#include "MonotonicClock.h"
#include "OnsetLog.h"
#include "ProgramSound.h"
#include "Random.h"
#include "TestRun.h"

ExerciseServices ProgramServices()
{
    ExerciseServices services;
    services.sound = &soundPlayer();
    services.random = &ProgramRandom();
    services.clock = &SystemClock();
    services.testRun = TestRun();
    // Through ShowHelp, so that the launcher the shell installs is used
    // even when it is replaced later.
    services.help = [](const QString &key) { ShowHelp(key); };
    services.onsetLog = &ProgramOnsetLog();
    return services;
}
