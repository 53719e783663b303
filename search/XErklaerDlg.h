#pragma once

#include "IntroPage.h"

// First page before a word search run: the story and the rule of the
// exercise. "&Zurück" leaves the work area.
class TXErklaerDlg : public TIntroPage
{
    Q_OBJECT
public:
    explicit TXErklaerDlg(QWidget *parent = nullptr);
};
