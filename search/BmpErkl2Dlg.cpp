/*
 * Hands the picture exercise, its two names and a fixed area to the intro-lines page.
 */
#include "BmpErkl2Dlg.h"

TBmpErkl2Dlg::TBmpErkl2Dlg(QWidget *parent)
    : TIntroLinesPage(tExercise::Pictures, QStringLiteral("BmpErkl2Dlg"), QStringLiteral("BmpErklaer2Dlg"),
                      QRect(33, 40, 734, 464), parent)
{
}
