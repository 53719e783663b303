#pragma once

// What a child process of the store's process tests tells its parent: one
// line a step on standard output, and every message the program would show
// the trainee as one line on standard error.

#include "Messages.h"

#include <QString>
#include <cstdio>

namespace ChildLines {

inline void say(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

// Answers every question with "OK".
class Messages : public MessageService
{
public:
    int message(const QString &text, quint8 kind, tMsgDlgButtons, int) override
    {
        std::fprintf(stderr, "message %d: %s\n", int(kind), qPrintable(QString(text).replace("\n\r", " | ")));
        std::fflush(stderr);
        return mrOk;
    }
    void plainMessage(const QString &text) override { message(text, mkPlain, mbOK, 0); }
};

} // namespace ChildLines
