/*
 * Turns a UTF-8 task source into a task file in these steps: read the whole source, decode it
 * strictly, parse it and encode the result with WriteTaskFile. The bytes are then written to the
 * target through QSaveFile. Parse errors stop before any write, while warnings are printed and the
 * file is still written. On success it prints the number of cases and whether they are pictures or
 * words, with the display time for words.
 */
#include "DataCommand.h"

#include "TaskFile.h"
#include "TaskSource.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

// kopfwerk-data make-cfg: turns a readable task source (see TaskSource.h
// and media/tasks/) into a task file "std.cfg" or "bmp.cfg".

namespace {

int makeCfg(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 2) {
        err << "Aufruf: kopfwerk-data make-cfg QUELLE ZIEL\n"
            << "  QUELLE  Textdatei mit den Fällen (UTF-8), z.B. media/tasks/std.txt\n"
            << "  ZIEL    die Aufgabendatei, z.B. media/std.cfg\n";
        return 2;
    }
    const QString sourcePath = args[0];
    const QString targetPath = args[1];

    QFile sourceFile(sourcePath);
    if (!sourceFile.open(QIODevice::ReadOnly)) {
        err << sourcePath << ": " << sourceFile.errorString() << "\n";
        return 1;
    }
    const QByteArray bytes = sourceFile.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // A byte sequence that isn't valid UTF-8 stops here, so a file saved in another encoding is
    // never parsed with wrong characters.
    if (utf8.hasError()) {
        err << sourcePath << ": die Datei ist nicht als UTF-8 gespeichert.\n";
        return 1;
    }

    QStringList errors;
    const auto source = ParseTaskSource(text, &errors);
    // With parse errors every message is listed and the target is left as it was.
    if (!source) {
        err << "Fehler in " << sourcePath << ":\n";
        for (const QString &error : errors)
            err << "  " << error << "\n";
        err << targetPath << " wurde nicht geschrieben.\n";
        return 1;
    }
    for (const QString &warning : source->Warnings)
        err << "Hinweis: " << sourcePath << ", " << warning << "\n";

    QString error;
    const auto written = WriteTaskFile(source->File, &error);
    if (!written) {
        err << "Fehler: " << error << "\n";
        return 1;
    }
    QSaveFile target(targetPath);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write keeps the old task file.
    if (!target.open(QIODevice::WriteOnly) || target.write(*written) != written->size() || !target.commit()) {
        err << targetPath << ": " << target.errorString() << "\n";
        return 1;
    }
    const auto count = source->File.Configs.size();
    // A count of 1 takes the singular wording.
    out << targetPath << ": " << count << (count == 1 ? " Fall (" : " Fälle (")
        << (source->Pictures ? "Bilder" : QStringLiteral("Wörter"));
    if (!source->Pictures)
        out << ", Anzeigezeit " << source->File.Settings.ShowTime << " ms";
    out << ")\n";
    return 0;
}

} // namespace

static DataCommand makeCfgCommand("make-cfg", "make-cfg QUELLE ZIEL", makeCfg);
