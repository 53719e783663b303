/*
 * Hands the shared count page its name, mrCancel as the leaving result, and the task counts with
 * their captions in matching order.
 */
#include "LevelDlg.h"

#include "Messages.h"

TLevelDlg::TLevelDlg(QWidget *parent)
    : TCountPage({QStringLiteral("LevelDlg"),
                  mrCancel,
                  RowTasks,
                  {QStringLiteral("10 Übungen"), QStringLiteral("20 Übungen"), QStringLiteral("30 Übungen"),
                   QStringLiteral("2 Übungen")},
                  -1},
                 parent)
{
}
