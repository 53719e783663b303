/*
 * Sets up the word exercise's introduction-lines page in a fixed rectangle.
 */
#include "XErklaer2Dlg.h"

TXErklaer2Dlg::TXErklaer2Dlg(QWidget *parent)
    : TIntroLinesPage(tExercise::Words, QStringLiteral("XErklaer2Dlg"), QStringLiteral("XErklaer2Dlg"),
                      QRect(40, 30, 719, 500), parent)
{
}
