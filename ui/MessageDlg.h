#pragma once

#include "Messages.h"
#include "MsgDlgLayout.h"

#include <QDialog>
#include <QMap>

class QLabel;
class QPushButton;
class QWidget;
class tViewMemo;

// The program's own message box: a borderless green dialog with a heading
// band naming the kind of message, the text centred in large letters, and
// the buttons the caller asked for. Created for one message and destroyed
// after the answer.
class TxMsgDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TxMsgDlg(QWidget *parent = nullptr);

    void setMessage(const QString &text, quint8 kind, tMsgDlgButtons buttons);

    const MsgDlgGeometry &geometryPlan() const { return m_geometry; }
    QPushButton *button(tMsgDlgBtn flag) const { return m_buttons.value(flag); }

    static QString headingText(quint8 kind);

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override; // Escape

private:
    void fillText(const QString &text);
    void layOut(tMsgDlgButtons buttons);

    QLabel *pn_top = nullptr;
    tViewMemo *Memo = nullptr;
    QWidget *pn_bottom = nullptr;
    QMap<tMsgDlgBtn, QPushButton *> m_buttons;
    MsgDlgGeometry m_geometry;
};

// Shows a message modally and returns the result of the pressed button.
int xMessageDlg(const QString &text, quint8 kind, tMsgDlgButtons buttons, int helpContext = 0);

// Routes the message service of the plain logic to the message dialog and
// the platform's plain message box.
void InstallDialogMessageService();
