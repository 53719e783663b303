#pragma once

#include <QStringList>
#include <QTextStream>
#include <functional>
#include <map>

// A sub-command of kopfwerk-data. Each command file defines one static
// DataCommand; the constructor adds it to the table main() dispatches on.
struct DataCommand
{
    using Run = std::function<int(const QStringList &args, QTextStream &out, QTextStream &err)>;

    DataCommand(const char *name, const char *usage, Run run)
    {
        table()[QString::fromLatin1(name)] = {QString::fromUtf8(usage), std::move(run)};
    }

    struct Entry
    {
        QString usage;
        Run run;
    };
    static std::map<QString, Entry> &table()
    {
        static std::map<QString, Entry> commands;
        return commands;
    }
};
