/*
 * Filters Qt's log messages: texts that IsQuietedMessage matches are dropped, and every other
 * message goes to the handler that was installed before.
 */
#include "QuietConsole.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler previousHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (IsQuietedMessage(text))
        return;
    if (previousHandler)
        previousHandler(type, context, text);
}

} // namespace

bool IsQuietedMessage(const QString &text)
{
    // The sound backend's failed connection, without a category of its own.
    return text.startsWith(QLatin1String("PulseAudioService: pa_context_connect() failed"));
}

void InstallQuietConsole()
{
    // The handler answered here is the one that unquieted messages are passed to.
    if (!previousHandler)
        previousHandler = qInstallMessageHandler(quietHandler);
}
