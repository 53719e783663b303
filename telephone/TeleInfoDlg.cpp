/*
 * Builds the introduction page of the telephone exercise: an untitled step page with one story
 * memo that tells, in German, that numbers come from an enquiry, must be remembered and dialled,
 * and grow longer with right answers.
 */
#include "TeleInfoDlg.h"

#include "ViewMemo.h"

TTeleInfoDlg::TTeleInfoDlg(QWidget *parent)
    : TStepPage(QStringLiteral("TeleInfoDlg"), QStringLiteral("TeleInfoDlg"), parent)
{
    setWindowTitle(QString());
    // Without a caption the page is named for what it is.
    setAccessibleName(QStringLiteral("Kopf-Werk: Einleitung"));
    Memo1 = addStoryMemo(QStringLiteral("Memo1"), QRect(81, 57, 637, 408));
    // The empty strings are blank lines between the paragraphs of the memo.
    Memo1->setLines({
        QStringLiteral("In dieser Aufgabe erhalten Sie "),
        QStringLiteral("Rufnummern über eine Auskunft."),
        QString(),
        QStringLiteral("Sie stellen die Verbindung zu den"),
        QStringLiteral("Mitarbeitern des Detektivs her."),
        QString(),
        QStringLiteral("Rufnummern bitte merken + wählen!"),
        QString(),
        QStringLiteral("Die Länge der Rufnummern wächst,"),
        QStringLiteral("wenn Sie richtig wählen!"),
        QString(),
        QString(),
    });
}
