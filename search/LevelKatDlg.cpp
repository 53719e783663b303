/*
 * Passes TCountPage the page name, mrIgnore as the back result, the row counts and one label per
 * row in the same order, so the fourth label belongs to the test-run row of 2.
 */
#include "LevelKatDlg.h"

#include "Messages.h"

TLevelKatDlg::TLevelKatDlg(QWidget *parent)
    : TCountPage({QStringLiteral("LevelKatDlg"),
                  mrIgnore,
                  RowTasks,
                  {QStringLiteral(" 8 Übungen"), QStringLiteral("16 Übungen"), QStringLiteral("32 Übungen"),
                   QStringLiteral("2 Übungen")},
                  122},
                 parent)
{
}
