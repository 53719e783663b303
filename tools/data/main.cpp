#include "DataCommand.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    const auto &commands = DataCommand::table();
    if (args.isEmpty() || !commands.count(args.first())) {
        err << "Aufruf: kopfwerk-data BEFEHL ...\n";
        for (const auto &[name, entry] : commands)
            err << "  kopfwerk-data " << entry.usage << "\n";
        return 2;
    }
    const auto &entry = commands.at(args.takeFirst());
    const int status = entry.run(args, out, err);
    out.flush();
    err.flush();
    return status;
}
