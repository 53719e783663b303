#pragma once

#include "IntroPage.h"

// First page before a picture search run: the story of the faxed pictures
// and the rule of the exercise. "&Zurück" leaves the work area.
class TBmpErklaerDlg : public TIntroPage
{
    Q_OBJECT
public:
    explicit TBmpErklaerDlg(QWidget *parent = nullptr);
};
