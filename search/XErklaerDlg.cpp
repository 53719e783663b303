/*
 * Builds the first word introduction page as a TIntroPage that returns mrCancel. It fills the memo
 * with fixed story lines in a large centred font.
 */
#include "XErklaerDlg.h"

#include "Messages.h"
#include "ViewMemo.h"

TXErklaerDlg::TXErklaerDlg(QWidget *parent)
    : TIntroPage(QStringLiteral("XErklaerDlg"), QStringLiteral("XErklaerDlg"), mrCancel, parent)
{
    setUpMemo(IntroFont(27), Qt::AlignHCenter, QRect(20, 60, 760, 440));
    // The empty strings make blank lines that separate the statements.
    Memo1->setLines({
        QStringLiteral("In Ihrer Memo-Detektei gehen alle "),
        QStringLiteral("Fahndungsmeldungen ein."),
        QString(),
        QStringLiteral("Leider widersprechen sich die Zeugen ständig."),
        QString(),
        QStringLiteral("Merken Sie sich stets die aktuellsten Meldungen."),
        QString(),
        QStringLiteral("Sie werden nach einer der letzten 4 Meldungen "),
        QStringLiteral("befragt!"),
    });
}
