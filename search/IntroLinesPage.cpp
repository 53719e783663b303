#include "IntroLinesPage.h"

#include "Messages.h"
#include "ViewMemo.h"

TIntroLinesPage::TIntroLinesPage(tExercise exercise, const QString &name, const QString &helpKey,
                                 const QRect &memoBounds, QWidget *parent)
    : TIntroPage(name, helpKey, mrIgnore, parent), m_exercise(exercise)
{
    // The story is read as the other pages are: letters as large and bold.
    setUpMemo(IntroFont(24), Qt::AlignLeft, memoBounds);
    // A configuration text may be longer than the memo; the scroll bar is
    // the only part of the memo that takes the mouse.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetIntroLinesReceiver(m_exercise, this);
}

TIntroLinesPage::~TIntroLinesPage()
{
    // A later page of the same exercise may have taken the place; it stays.
    if (TaskTables(m_exercise).IntroPage == static_cast<IntroLinesReceiver *>(this))
        SetIntroLinesReceiver(m_exercise, nullptr);
}

void TIntroLinesPage::setIntroLines(const QStringList &lines)
{
    Memo1->setLines(lines);
}
