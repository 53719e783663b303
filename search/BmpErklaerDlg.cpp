/*
 * Builds the first picture-search intro page: a horizontally centred memo covering most of the
 * page, filled with the fixed story text.
 */
#include "BmpErklaerDlg.h"

#include "Messages.h"
#include "ViewMemo.h"

TBmpErklaerDlg::TBmpErklaerDlg(QWidget *parent)
    : TIntroPage(QStringLiteral("BmpErklaerDlg"), QStringLiteral("BmpErklaerDlg"), mrCancel, parent)
{
    setUpMemo(IntroFont(24), Qt::AlignHCenter, QRect(20, 40, 760, 500));
    // Empty strings give blank lines between the paragraphs.
    Memo1->setLines({
        QStringLiteral("Die Festnahme des Täters steht bevor!"),
        QString(),
        QStringLiteral("Sie erhalten per Fax verschiedene Bilder,"),
        QStringLiteral("die Hinweise für den Zugriff enthalten."),
        QString(),
        QStringLiteral("Leider erhalten Sie ständig neue Informationen."),
        QString(),
        QStringLiteral("Nur die letzten Meldungen sind entscheidend."),
        QString(),
        QStringLiteral("Merken Sie sich daher stets die aktuellsten "),
        QStringLiteral("Meldungen."),
        QString(),
        QStringLiteral("Eins der letzten vier Faxbilder ermöglicht den Zugriff!"),
    });
}
