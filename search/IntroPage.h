#pragma once

#include "ChainPage.h"

#include <QStringList>

class QFont;
class tViewMemo;

// One of the three introduction pages before a word or picture search run,
// captioned "Kopf-Werk: Einleitung": its text stands in a borderless memo
// on the agency's blue, white letters. The memo never keeps the focus, so
// that Enter always means "&Weiter".
class TIntroPage : public TChainPage
{
    Q_OBJECT
public:
    tViewMemo *Memo1 = nullptr;

protected:
    TIntroPage(const QString &name, const QString &helpKey, int backResult, QWidget *parent);

    // Font, alignment and place of the memo on the 800 x 600 design.
    void setUpMemo(const QFont &font, Qt::Alignment alignment, const QRect &bounds);
};

// The bold Comic Sans MS of the introduction texts.
QFont IntroFont(int pixels, bool bold = true);
