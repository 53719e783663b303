#pragma once

#include "Messages.h"

#include <QList>
#include <QString>

// Records every message the logic reports (with the help context it would
// offer) and answers questions with a preset result. Installs itself for its
// lifetime.
class RecordingMessages : public MessageService
{
public:
    struct Entry
    {
        QString text;
        quint8 kind;
        tMsgDlgButtons buttons;
        bool plain;
    };

    RecordingMessages() { m_previous = setMessageService(this); }
    ~RecordingMessages() override { setMessageService(m_previous); }

    int message(const QString &text, quint8 kind, tMsgDlgButtons buttons, int helpContext) override
    {
        entries.append({text, kind, buttons, false});
        helpContexts.append(helpContext);
        return answer;
    }
    void plainMessage(const QString &text) override { entries.append({text, mkPlain, mbOK, true}); }

    QString lastText() const { return entries.isEmpty() ? QString() : entries.last().text; }

    QList<Entry> entries;
    // The help context each message would offer, in step with the entries
    // of messages that are not plain.
    QList<int> helpContexts;
    int answer = mrOk;

private:
    MessageService *m_previous = nullptr;
};
