#pragma once

#include "IntroLinesPage.h"

// Second page before a picture search run: the case of the chosen picture
// configuration. "&Zurück" returns to the exercise count choice.
class TBmpErkl2Dlg : public TIntroLinesPage
{
    Q_OBJECT
public:
    explicit TBmpErkl2Dlg(QWidget *parent = nullptr);
};
