#pragma once

#include "ShowHelp.h"

#include <functional>

class MonotonicClock;
class OnsetLog;
class RandomSource;
class SoundPlayer;

// Opens the tips window with the detective's comment on the result just
// charted; returns when it has been closed.
using TipsLauncher = std::function<void()>;

// What an exercise screen needs of the program beyond its own controls,
// handed to it by the shell instead of being looked up in globals: tests
// build one with doubles (a recording sound player, a seeded random source,
// a clock they step) and the screen cannot tell the difference.
struct ExerciseServices
{
    SoundPlayer *sound = nullptr;
    RandomSource *random = nullptr;
    const MonotonicClock *clock = nullptr;
    bool testRun = false;
    HelpLauncher help; // the help page of a screen, by its key
    TipsLauncher tips; // the tips window, which the shell adds
    // Where the screens note when they presented each step; null or a log
    // without a file: nothing is noted.
    const OnsetLog *onsetLog = nullptr;

    // Every service the screens rely on is there (the launchers may be empty).
    bool complete() const { return sound && random && clock; }
};

// The running program's services: the installed sound player, the
// program-wide random source, the system clock, the test-run switch as it
// stands, the installed help launcher and the timing log of the
// environment (OnsetLog.h). The shell adds the tips window.
ExerciseServices ProgramServices();
