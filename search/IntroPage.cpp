/*
 * Sets up the memo shared by the introduction pages. The constructor creates it with its caption,
 * colours and focus proxy, and subclasses call setUpMemo afterwards to give it font, alignment and
 * geometry.
 */
#include "IntroPage.h"

#include "Style.h"
#include "ViewMemo.h"

#include <QPushButton>

QFont IntroFont(int pixels, bool bold)
{
    return Style::pixelFont(QString::fromLatin1(Style::CommentFontFamily), pixels, bold);
}

TIntroPage::TIntroPage(const QString &name, const QString &helpKey, int backResult, QWidget *parent)
    : TChainPage(name, helpKey, backResult, parent)
{
    setWindowTitle(QStringLiteral("Kopf-Werk: Einleitung"));

    Memo1 = new tViewMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("Einleitung"));
    // Whatever tries to give the memo the focus gives it to "&Weiter".
    Memo1->setFocusProxy(OKBtn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Base and text colours are set on a copy of the palette and written back, since palette()
    // returns it by value.
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Base, Style::Background);
    palette.setColor(QPalette::Text, Qt::white);
    Memo1->setPalette(palette);
}

void TIntroPage::setUpMemo(const QFont &font, Qt::Alignment alignment, const QRect &bounds)
{
    Memo1->setFont(font);
    Memo1->setLineAlignment(alignment);
    Memo1->setGeometry(bounds);
}
