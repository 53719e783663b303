#pragma once

#include "ExerciseServices.h"
#include "FakeClock.h"
#include "FakeSoundPlayer.h"
#include "OnsetLog.h"
#include "Random.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

// The services a run screen is handed, with a clock that moves only when
// the test moves it and a timing log in a temporary folder.
struct RunScreenServices
{
    explicit RunScreenServices(quint64 seed = 11) : random(seed), log(dir.filePath("onsets.log"), clock) {}

    ExerciseServices services(bool testRun)
    {
        ExerciseServices s;
        s.sound = &sound;
        s.random = &random;
        s.clock = &clock;
        s.testRun = testRun;
        s.help = [this](const QString &key) {
            helpKeys.append(key);
            if (duringHelp)
                duringHelp();
        };
        s.onsetLog = &log;
        return s;
    }

    QList<OnsetLog::Line> logLines() const
    {
        QList<OnsetLog::Line> lines;
        QFile file(log.fileName());
        if (!file.open(QIODevice::ReadOnly))
            return lines;
        for (const QByteArray &text : file.readAll().split('\n'))
            if (const auto line = OnsetLog::parse(QString::fromUtf8(text)))
                lines.append(*line);
        return lines;
    }

    QTemporaryDir dir;
    FakeClock clock;
    RandomSource random;
    FakeSoundPlayer sound;
    OnsetLog log;
    QStringList helpKeys;
    std::function<void()> duringHelp;
};
