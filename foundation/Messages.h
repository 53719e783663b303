#pragma once

#include <QString>
#include <QtGlobal>

// Kinds, buttons and results of the program's message dialog, and the
// service through which plain logic (file formats, rules) reports to the
// trainee without knowing about windows. The program installs a service
// that shows the message dialog; tests install one that records.

enum tMsgDlgType : quint8 {
    mkWarning = 0,
    mkError = 1,
    mkInformation = 2,
    mkConfirmation = 3,
    mkPlain = 4,
};

enum tMsgDlgBtn : quint16 {
    mbYes = 1,
    mbNo = 2,
    mbOK = 4,
    mbCancel = 8,
    mbAbort = 16,
    mbRetry = 32,
    mbIgnore = 64,
    mbAll = 128,
    mbHelp = 1024,
};
using tMsgDlgButtons = quint16;

enum tModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};

class MessageService
{
public:
    virtual ~MessageService() = default;
    // The message dialog; returns the pressed button's result.
    virtual int message(const QString &text, quint8 kind, tMsgDlgButtons buttons, int helpContext) = 0;
    // A plain platform message box (low-level file errors, "Fehler: " + reason).
    virtual void plainMessage(const QString &text) = 0;
};

// The installed service; without one, messages go to standard error and
// questions are answered "Nein".
MessageService *messageService();
// Installs a service (nullptr restores the fallback); returns the old one.
MessageService *setMessageService(MessageService *service);

int ShowMessage(const QString &text, quint8 kind, tMsgDlgButtons buttons, int helpContext = 0);
void ShowPlainMessage(const QString &text);
// "Fehler: " followed by the system's error text, in a plain message box.
void ShowFileError(const QString &systemText);
