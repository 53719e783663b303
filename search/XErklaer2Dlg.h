#pragma once

#include "IntroLinesPage.h"

// Second page before a word search run: the case of the chosen word
// configuration. "&Zurück" returns to the exercise count choice.
class TXErklaer2Dlg : public TIntroLinesPage
{
    Q_OBJECT
public:
    explicit TXErklaer2Dlg(QWidget *parent = nullptr);
};
