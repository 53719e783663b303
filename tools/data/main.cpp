/*
 * Starts kopfwerk-data. It chooses the application type and answers --version. Otherwise it runs
 * the command named by the first argument with the remaining arguments and returns that command's
 * status.
 */
#include "DataCommand.h"
#include "Version.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char *argv[])
{
    // The report draws text and charts, which needs fonts and so a GUI
    // application, but never a window: it runs where no screen is.
    std::unique_ptr<QCoreApplication> application;
    // The choice is made on raw argv because the application, and with it arguments(), does not
    // exist yet.
    if (argc > 1 && std::strcmp(argv[1], "report") == 0) {
        // A platform the user has set is kept; offscreen only fills in when none is set.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication &app = *application;
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    if (args.size() == 1 && (args.first() == QLatin1String("--version") || args.first() == QLatin1String("-V"))) {
        out << "kopfwerk-data " << ProgramVersion() << "\n";
        return 0;
    }
    const auto &commands = DataCommand::table();
    // For a missing or unknown command, usage is printed for each table entry and the exit status
    // is 2.
    if (args.isEmpty() || !commands.count(args.first())) {
        err << "Aufruf: kopfwerk-data BEFEHL ...\n";
        err << "  kopfwerk-data --version\n";
        for (const auto &[name, entry] : commands)
            err << "  kopfwerk-data " << entry.usage << "\n";
        return 2;
    }
    // takeFirst drops the command name, so run sees only its own arguments.
    const auto &entry = commands.at(args.takeFirst());
    const int status = entry.run(args, out, err);
    out.flush();
    err.flush();
    return status;
}
