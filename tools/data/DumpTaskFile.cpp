/*
 * Prints a task file as JSON for the dump tool. printTaskFile reads the whole file and lets
 * ReadTaskFile parse it. It then builds one object per case from the TaskFile helpers, plus one
 * object for the settings. taskFile registers all this under the kind name task-file during static
 * initialisation.
 */
#include "DumpKinds.h"

#include "TaskFile.h"

#include <QFile>

// The task files "std.cfg" and "bmp.cfg" for "kopfwerk-data dump": every
// case with its categories, articles, items, label column and introduction
// lines, whether the program can train with it, and the settings block.

namespace {

bool printTaskFile(const QString &path, JsonNode &result, QString &error)
{
    QFile file(path);
    // If the file cannot be opened, QFile's own message is the reason given.
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const auto read = ReadTaskFile(file.readAll(), &error);
    // On a parse failure, error holds whatever ReadTaskFile wrote into it; nothing is added here.
    if (!read)
        return false;

    JsonNode configs = JsonNode::array();
    // The pre-increment below numbers the cases from 1 in file order.
    int number = 0;
    for (const auto &config : read->Configs) {
        JsonNode categories = JsonNode::array();
        // The bound is inclusive, so column ColCount is printed too. Column 1 is not a category
        // here; it appears below as labels and labelHeadings.
        for (int col = tConfig::FirstCategoryCol; col <= config->ColCount; ++col)
            categories.append(JsonNode::object()
                                  .add("column", col)
                                  .add("article", CategoryArticle(*config, col))
                                  .add("name", CategoryName(*config, col))
                                  .add("question", CategoryQuestion(*config, col))
                                  .add("items", JsonNode::arrayOf(CategoryItems(*config, col))));
        // An empty problem text means the case is usable. Otherwise usable is false and problem
        // carries the text; an empty problem prints as JSON null.
        const QString problem = ConfigProblem(*config);
        configs.append(JsonNode::object()
                           .add("number", ++number)
                           .add("Title", config->Title)
                           .add("RowCount", int(config->RowCount))
                           .add("ColCount", int(config->ColCount))
                           .add("usable", problem.isEmpty())
                           .add("problem", problem.isEmpty() ? JsonNode() : JsonNode(problem))
                           .add("categories", categories)
                           .add("labels", JsonNode::arrayOf(CategoryItems(*config, 1)))
                           .add("labelHeadings", JsonNode::arrayOf(QStringList{CategoryName(*config, 1),
                                                                               CategoryArticle(*config, 1)}))
                           .add("IntroLines", JsonNode::arrayOf(config->IntroLines)));
    }
    const auto &reserved = read->Settings.Reserved;
    // All-zero reserved bytes print as an empty string; anything else prints as the hex text of
    // the first 100 bytes.
    const bool reservedZero = std::all_of(reserved.begin(), reserved.end(), [](char c) { return c == 0; });
    result = JsonNode::object()
                 .add("kind", "task-file")
                 .add("configCount", int(read->Configs.size()))
                 .add("configs", configs)
                 .add("settings",
                      JsonNode::object()
                          .add("ShowTime", read->Settings.ShowTime)
                          .add("showTimeUsed", read->Settings.effectiveShowTime())
                          .add("reserved",
                               reservedZero ? QString()
                                            : QString::fromLatin1(QByteArray(reserved.data(), 100).toHex())));
    return true;
}

// Any name ending in .cfg, in any case such as STD.CFG, is taken whatever its size.
// RecogniseDumpKind returns the first registered kind that matches.
DumpKindRegistration taskFile({QStringLiteral("task-file"),
                               QStringLiteral("Aufgabendatei (std.cfg, bmp.cfg)"),
                               [](const QString &fileName, qint64) {
                                   return fileName.endsWith(QLatin1String(".cfg"), Qt::CaseInsensitive);
                               },
                               printTaskFile});

} // namespace
