/*
 * Turns a line-based task source ("Art:", "Anzeigezeit:", "Fall:", "Text:", "Kategorie:") into a
 * tTaskSource holding a tTaskFile. A first pass reads the lines into Task records and collects
 * every problem with its line number instead of stopping at the first. A second pass checks each
 * task as a whole, maps picture items onto the catalogue, builds the table with tableOf and runs
 * ConfigProblem on it. Any error anywhere makes the result nullopt with the full list. Otherwise
 * the warnings travel with the result.
 */
#include "TaskSource.h"

#include "FixedFields.h"
#include "MediaCatalogue.h"

#include <QHash>
#include <QSet>

namespace {

// Room on the screens, for warnings: the overview of a category shows an
// item or a category name in a panel 174 pixels wide, the introduction page
// about 18 lines.
constexpr int LongText = 16;
constexpr int IntroPageLines = 18;

const QStringList Articles = {QStringLiteral("der"), QStringLiteral("die"), QStringLiteral("das")};

struct Category
{
    int line = 0;
    QString article;
    QString name;
    QStringList items;
};

// One "Fall:" block: the line of its "Fall:" and the texts and categories that followed it until
// the next "Fall:".
struct Task
{
    int line = 0;
    QString title;
    QStringList intro;
    QList<Category> categories;
    bool damaged = false; // a category line could not be read: no checks of the whole
};

class Parser
{
public:
    QStringList errors;
    QStringList warnings;

    // Each message carries its line number, as in "Zeile 12: ...". Parsing goes on afterwards, so
    // one run lists all problems.
    void error(int line, const QString &text)
    {
        errors.append(QStringLiteral("Zeile %1: %2").arg(line).arg(text));
    }
    void warning(int line, const QString &text)
    {
        warnings.append(QStringLiteral("Zeile %1: %2").arg(line).arg(text));
    }

    // A text a record can hold: Windows-1252, at most 255 characters.
    void checkText(int line, const QString &text)
    {
        if (const QString problem = ShortTextProblem(text); !problem.isEmpty())
            error(line, problem);
    }

    // Parses "die Farbe = rot, grün, blau". The text before the first '=' is simplified and split
    // at its first blank into article and name, and the name may contain further blanks. The rest
    // is split at commas into simplified items. Syntax problems answer nullopt. Problems found by
    // checkText are only recorded, so the category is kept but the task's error count rises.
    std::optional<Category> category(int line, const QString &value)
    {
        const int equals = value.indexOf(QLatin1Char('='));
        if (equals < 0) {
            error(line, QStringLiteral("erwartet wird \"Kategorie: Artikel Name = Begriff, Begriff, ...\""));
            return std::nullopt;
        }
        Category result;
        result.line = line;
        const QString head = value.left(equals).simplified();
        const int blank = head.indexOf(QLatin1Char(' '));
        result.article = blank < 0 ? head : head.left(blank);
        result.name = blank < 0 ? QString() : head.mid(blank + 1);
        if (!Articles.contains(result.article)) {
            error(
                line,
                QStringLiteral("der Artikel muss der, die oder das sein, nicht \"%1\"").arg(result.article));
            return std::nullopt;
        }
        if (result.name.isEmpty()) {
            error(line, QStringLiteral("der Kategorie fehlt der Name"));
            return std::nullopt;
        }
        for (const QString &item : value.mid(equals + 1).split(QLatin1Char(','))) {
            const QString trimmed = item.simplified();
            if (trimmed.isEmpty()) {
                error(line, QStringLiteral("leerer Begriff in der Kategorie \"%1\"").arg(result.name));
                return std::nullopt;
            }
            result.items.append(trimmed);
        }
        checkText(line, result.name);
        for (const QString &item : result.items)
            checkText(line, item);
        return result;
    }
};

// Catalogue pictures by their name without ".bmp", in any letter case,
// answering the catalogue's own spelling.
QHash<QString, QString> catalogueStems()
{
    // Keyed by the lower-cased stem. A name without a dot keeps all of itself as stem, because
    // left(-1) answers the whole string. Of two names that differ only in case, the later one
    // wins.
    QHash<QString, QString> stems;
    for (const QString &file : BmpFileList) {
        const QString stem = file.left(file.lastIndexOf(QLatin1Char('.')));
        stems.insert(stem.toLower(), stem);
    }
    return stems;
}

// Takes the row count from the first category alone. It relies on every category having as many
// items, and a task with unequal counts has an error and never gets here. Three categories of four
// items give ColCount 4 and RowCount 6.
std::shared_ptr<tConfig> tableOf(const Task &task)
{
    auto config = std::make_shared<tConfig>();
    config->Title = task.title;
    config->IntroLines = task.intro;
    config->ColCount = quint16(task.categories.size() + 1);
    config->RowCount = quint16(task.categories.first().items.size() + 2);
    // The label column helps whoever reads the file; its item rows stay
    // empty so that no label can ever be taken for an item.
    config->Cells(tConfig::NameRow, 1).Text = QStringLiteral("Kategorie");
    config->Cells(tConfig::ArticleRow, 1).Text = QStringLiteral("Artikel");
    for (int k = 0; k < task.categories.size(); ++k) {
        const Category &category = task.categories[k];
        const int col = tConfig::FirstCategoryCol + k;
        config->Cells(tConfig::NameRow, col).Text = category.name;
        config->Cells(tConfig::ArticleRow, col).Text = category.article;
        for (int i = 0; i < category.items.size(); ++i)
            config->Cells(tConfig::FirstItemRow + i, col).Text = category.items[i];
    }
    return config;
}

} // namespace

std::optional<tTaskSource> ParseTaskSource(const QString &text, QStringList *errors)
{
    Parser parser;
    tTaskSource source;
    source.File.Settings.ShowTime = DefaultShowTime;
    QList<Task> tasks;

    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int index = 0; index < lines.size(); ++index) {
        const int line = index + 1;
        QString raw = lines[index];
        // Splitting at '\n' leaves the '\r' of Windows line ends, and the first line may start
        // with a byte order mark. Both are removed before the key is read.
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        if (index == 0 && raw.startsWith(QChar(0xFEFF)))
            raw.remove(0, 1);
        const QString trimmed = raw.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        // The key is the text before the first colon, compared without regard to case. A line
        // without a colon has an empty key and ends in the unknown-line error.
        const int colon = trimmed.indexOf(QLatin1Char(':'));
        const QString key = colon < 0 ? QString() : trimmed.left(colon).trimmed().toLower();
        const QString value = colon < 0 ? QString() : trimmed.mid(colon + 1).trimmed();

        // "Art:" and "Anzeigezeit:" apply to the whole file, so they are refused once a "Fall:"
        // has been seen.
        if (key == QLatin1String("art")) {
            if (!tasks.isEmpty())
                parser.error(line, QStringLiteral("\"Art:\" gehört vor den ersten Fall"));
            else if (value.compare(QLatin1String("Bilder"), Qt::CaseInsensitive) == 0)
                source.Pictures = true;
            else if (value.compare(QStringLiteral("Wörter"), Qt::CaseInsensitive) == 0)
                source.Pictures = false;
            else
                parser.error(line,
                             QStringLiteral("\"Art:\" ist Wörter oder Bilder, nicht \"%1\"").arg(value));
        } else if (key == QLatin1String("anzeigezeit")) {
            // The value must be a whole number above 0. "2000" is taken, while "2 s" or "0" are
            // refused and the default stays.
            bool ok = false;
            const int ms = value.toInt(&ok);
            if (!tasks.isEmpty())
                parser.error(line, QStringLiteral("\"Anzeigezeit:\" gehört vor den ersten Fall"));
            else if (!ok || ms < 1)
                parser.error(line, QStringLiteral(
                                       "die Anzeigezeit ist eine Zahl von Millisekunden über 0, nicht \"%1\"")
                                       .arg(value));
            else
                source.File.Settings.ShowTime = ms;
        } else if (key == QLatin1String("fall")) {
            // An empty name is reported, but the task is still opened. Its "Text:" and
            // "Kategorie:" lines are then checked as its own instead of being reported as coming
            // before a "Fall:".
            if (value.isEmpty())
                parser.error(line, QStringLiteral("der Fall braucht einen Namen"));
            parser.checkText(line, value);
            tasks.append({line, value, {}, {}, false});
        } else if (key == QLatin1String("text")) {
            if (tasks.isEmpty()) {
                parser.error(line, QStringLiteral("\"Text:\" vor dem ersten \"Fall:\""));
                continue;
            }
            // The line as written after "Text:", blanks at its end dropped.
            QString intro = raw.mid(raw.indexOf(QLatin1Char(':')) + 1);
            // The text is taken from raw, not trimmed, and only the one separating blank is
            // dropped, so indentation stays: "Text:   eingerückt" keeps two leading blanks.
            if (intro.startsWith(QLatin1Char(' ')))
                intro.remove(0, 1);
            while (intro.endsWith(QLatin1Char(' ')) || intro.endsWith(QLatin1Char('\t')))
                intro.chop(1);
            parser.checkText(line, intro);
            tasks.last().intro.append(intro);
        } else if (key == QLatin1String("kategorie")) {
            if (tasks.isEmpty()) {
                parser.error(line, QStringLiteral("\"Kategorie:\" vor dem ersten \"Fall:\""));
                continue;
            }
            // A category line that cannot be read marks its task as damaged. The second pass then
            // skips that task, whose category count and item counts would be off by the missing
            // line.
            if (auto category = parser.category(line, value))
                tasks.last().categories.append(*category);
            else
                tasks.last().damaged = true;
        } else {
            parser.error(line,
                         QStringLiteral("unbekannte Zeile \"%1\" (erwartet: Art, Anzeigezeit, Fall, Text "
                                        "oder Kategorie mit Doppelpunkt)")
                             .arg(trimmed.left(40)));
        }
    }

    // Reported at the last line, and only when nothing else went wrong, since a misspelled "Fall:"
    // already shows up as an unknown line.
    if (tasks.isEmpty() && parser.errors.isEmpty())
        parser.error(lines.size(), QStringLiteral("die Datei enthält keinen Fall"));

    const auto stems = catalogueStems();
    for (Task &task : tasks) {
        if (task.damaged)
            continue;
        // Errors are counted before the task's checks, so a task with any new error is left out of
        // the file while the other tasks are still checked and built.
        const int before = int(parser.errors.size());
        // With a wrong number of categories, the per-category checks are skipped.
        if (task.categories.size() < MinCategories || task.categories.size() > MaxCategories) {
            parser.error(task.line, QStringLiteral("\"%1\" hat %2 Kategorien; erlaubt sind %3 bis %4")
                                        .arg(task.title)
                                        .arg(task.categories.size())
                                        .arg(MinCategories)
                                        .arg(MaxCategories));
            continue;
        }
        QSet<QString> names;
        QHash<QString, int> itemLines;
        for (Category &category : task.categories) {
            // Each category is compared with the first, so with item counts 4, 3, 4 only the
            // second is reported.
            if (category.items.size() != task.categories.first().items.size())
                parser.error(category.line,
                             QStringLiteral("\"%1\" hat %2 Begriffe, die erste Kategorie des Falls %3; "
                                            "alle Kategorien brauchen gleich viele")
                                 .arg(category.name)
                                 .arg(category.items.size())
                                 .arg(task.categories.first().items.size()));
            // Names are compared lower-cased, so "Farbe" and "farbe" count as one category.
            if (names.contains(category.name.toLower()))
                parser.error(category.line,
                             QStringLiteral("die Kategorie \"%1\" kommt zweimal vor").arg(category.name));
            names.insert(category.name.toLower());
            if (!source.Pictures && category.name.size() > LongText)
                parser.warning(category.line,
                               QStringLiteral("der Name \"%1\" ist lang; auf der Übersichtsseite ist "
                                              "Platz für etwa %2 Zeichen")
                                   .arg(category.name)
                                   .arg(LongText));
            for (QString &item : category.items) {
                // Items are told apart exactly, but two that differ only in
                // letter case would look alike to the trainee.
                const QString folded = item.toLower();
                // The lower-cased spellings are kept across all categories of the task. A repeat
                // in another category is therefore caught too, and named with the line of its
                // first use.
                if (itemLines.contains(folded))
                    parser.error(category.line, QStringLiteral("der Begriff \"%1\" steht schon in Zeile %2")
                                                    .arg(item)
                                                    .arg(itemLines.value(folded)));
                itemLines.insert(folded, category.line);
                // A picture item must name a catalogue file in any letter case and is rewritten in
                // the catalogue's spelling. Because item is a reference, tableOf later sees that
                // spelling.
                if (source.Pictures) {
                    const auto stem = stems.constFind(folded);
                    if (stem == stems.constEnd())
                        parser.error(
                            category.line,
                            QStringLiteral("\"%1\" ist kein Bild des Katalogs (Name ohne .bmp)").arg(item));
                    else
                        item = *stem;
                } else if (item.size() > LongText) {
                    parser.warning(category.line,
                                   QStringLiteral("der Begriff \"%1\" ist lang; auf der Übersichtsseite "
                                                  "ist Platz für etwa %2 Zeichen")
                                       .arg(item)
                                       .arg(LongText));
                }
            }
        }
        if (task.intro.isEmpty())
            parser.warning(task.line,
                           QStringLiteral("\"%1\" hat keinen Text; die Einleitungsseite behält dann den "
                                          "Text des vorigen Falls")
                               .arg(task.title));
        else if (task.intro.size() > IntroPageLines)
            parser.warning(task.line,
                           QStringLiteral("der Text von \"%1\" hat %2 Zeilen; die Einleitungsseite zeigt "
                                          "etwa %3")
                               .arg(task.title)
                               .arg(task.intro.size())
                               .arg(IntroPageLines));
        if (parser.errors.size() != before)
            continue;
        auto config = tableOf(task);
        // ConfigProblem adds rules the line checks do not cover, such as at most four items per
        // category and at least ten items in all.
        const QString problem = ConfigProblem(*config);
        if (!problem.isEmpty()) {
            parser.error(task.line, QStringLiteral("\"%1\": %2").arg(task.title, problem));
            continue;
        }
        source.File.Configs.append(config);
    }
    // All tasks read are counted here, including those left out for errors, against the 16-bit
    // count of the task file.
    if (tasks.size() > 0xFFFF)
        parser.error(lines.size(), QStringLiteral("mehr als 65535 Fälle"));

    // Any error discards the whole result, so the caller gets every message and no partial file.
    // Warnings are handed back only with a result.
    if (!parser.errors.isEmpty()) {
        if (errors)
            *errors = parser.errors;
        return std::nullopt;
    }
    source.Warnings = parser.warnings;
    return source;
}
