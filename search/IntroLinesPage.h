#pragma once

#include "IntroLinesReceiver.h"
#include "IntroPage.h"
#include "TaskTables.h"

// Second page before a word or picture search run: the introduction text
// of the configuration chosen when the work area was opened. The page
// registers with the task tables of its exercise for as long as it lives;
// the loader hands it the lines of each newly chosen configuration that has
// any, so the page keeps its text when the trainee steps back to it, and a
// configuration without lines leaves the text of the one before.
class TIntroLinesPage : public TIntroPage, public IntroLinesReceiver
{
    Q_OBJECT
public:
    ~TIntroLinesPage() override;

    tExercise exercise() const { return m_exercise; }

    void setIntroLines(const QStringList &lines) override;

protected:
    TIntroLinesPage(tExercise exercise, const QString &name, const QString &helpKey, const QRect &memoBounds,
                    QWidget *parent);

private:
    tExercise m_exercise;
};
