/*
 * Routes every message to the installed service or, while none is installed, to a console fallback
 * that writes to standard error and answers questions itself.
 */
#include "Messages.h"

#include <cstdio>

namespace {

class ConsoleMessages : public MessageService
{
public:
    int message(const QString &text, quint8, tMsgDlgButtons buttons, int) override
    {
        std::fprintf(stderr, "%s\n", qUtf8Printable(QString(text).replace(QStringLiteral("\n\r"), "\n")));
        // mbYes | mbNo gives mrNo, so a confirmation is declined; a plain mbOK gives mrOk.
        return (buttons & (mbNo | mbCancel)) ? mrNo : mrOk;
    }
    void plainMessage(const QString &text) override { std::fprintf(stderr, "%s\n", qUtf8Printable(text)); }
};

ConsoleMessages consoleMessages;
MessageService *installed = nullptr;

} // namespace

MessageService *messageService() { return installed ? installed : &consoleMessages; }

// The service is only pointed to, never deleted here; the caller keeps it alive while it is
// installed.
MessageService *setMessageService(MessageService *service)
{
    MessageService *old = installed;
    installed = service;
    return old;
}

int ShowMessage(const QString &text, quint8 kind, tMsgDlgButtons buttons, int helpContext)
{
    return messageService()->message(text, kind, buttons, helpContext);
}

void ShowPlainMessage(const QString &text) { messageService()->plainMessage(text); }

void ShowFileError(const QString &systemText) { ShowPlainMessage(QStringLiteral("Fehler: ") + systemText); }
