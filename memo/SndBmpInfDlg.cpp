/*
 * Shows the memo run's opening story in a text box placed at a fixed rectangle of the page.
 */
#include "SndBmpInfDlg.h"

#include "ViewMemo.h"

TSndBmpInfDlg::TSndBmpInfDlg(QWidget *parent)
    : TStepPage(QStringLiteral("SndBmpInfDlg"), QStringLiteral("SndBmpInfDlg"), parent)
{
    xMemo = addStoryMemo(QStringLiteral("xMemo"), QRect(96, 70, 609, 377));
}

void TSndBmpInfDlg::FormShow()
{
    setWindowTitle(QStringLiteral("Kopf-Werk: Einleitung"));
    // Empty strings stand as blank lines between the story's paragraphs; the lines are set anew on
    // every showing.
    xMemo->setLines({
        QStringLiteral("Auf einem Bauernhof üben Musiker "),
        QStringLiteral("für ihr nächstes Konzert."),
        QString(),
        QStringLiteral("Eines Abends schleicht ein Unbekannter "),
        QStringLiteral("um den Bauernhof."),
        QString(),
        QStringLiteral("Sie sind der einzige Zeuge!"),
        QString(),
        QStringLiteral("Merken Sie sich bitte genau "),
        QStringLiteral("die Reihenfolge der Ereignisse!"),
        QString(),
        QStringLiteral("Die Aufklärung dieses Falles hängt von Ihnen ab!"),
    });
}
