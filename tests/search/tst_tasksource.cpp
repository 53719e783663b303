// The readable task sources, and the delivered task files made from them.

#include "Codec1252.h"
#include "MediaCatalogue.h"
#include "TaskSource.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTest>

namespace {

const QString Good =
    QStringLiteral("# Anmerkung\n"
                   "Anzeigezeit: 1800\n"
                   "\n"
                   "Fall: Der Test\n"
                   "Text: Erste Zeile\n"
                   "Text:\n"
                   "Text:   eingerückt  \n"
                   "Kategorie: die Stadt = Rom, Wien, Paris\n"
                   "KATEGORIE: das Tier = Hund,Katze , Maus\n"
                   "kategorie: der Fluss = Rhein, Elbe, Donau\n"
                   "kategorie: die Farbe = Rot, Blau, Gelb\n"
                   "Fall: Zweiter\n"
                   "Kategorie: der Monat = Mai, Juni, Juli, August, \n"); // a trailing comma is an empty item

// Cuts the text just before the second case, leaving the eleven valid lines. If the marker is
// missing, lastIndexOf gives -1 and QString::left(-1) returns the whole text.
QString withoutLastLine(const QString &text)
{
    return text.left(text.lastIndexOf("Fall: Zweiter"));
}

// Resolves the path against the KW_SOURCE_DIR environment variable. A file that cannot be opened
// gives an empty string rather than a test error.
QString readSource(const QString &relative)
{
    QFile file(QDir(qEnvironmentVariable("KW_SOURCE_DIR")).filePath(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Keeps the raw bytes without decoding, because they are compared byte for byte with the writer's
// output.
QByteArray readBytes(const QString &relative)
{
    QFile file(QDir(qEnvironmentVariable("KW_SOURCE_DIR")).filePath(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestTaskSource : public QObject
{
    Q_OBJECT

private slots:
    void buildsTheTables()
    {
        QStringList errors;
        // Mixed-case keywords such as "KATEGORIE:" and "kategorie:" must parse the same as
        // "Kategorie:".
        const auto source = ParseTaskSource(withoutLastLine(Good), &errors);
        QVERIFY2(source, qPrintable(errors.join('\n')));
        QVERIFY(!source->Pictures);
        QCOMPARE(source->File.Settings.ShowTime, 1800);
        QCOMPARE(source->File.Configs.size(), 1);
        const tConfig &config = *source->File.Configs[0];
        QCOMPARE(config.Title, QString("Der Test"));
        // After "Text:" one separating space is dropped and trailing spaces are cut. So "Text:
        // eingerückt  " keeps two leading spaces, and a bare "Text:" gives an empty line.
        QCOMPARE(config.IntroLines, QStringList({"Erste Zeile", "", "  eingerückt"}));
        QCOMPARE(config.RowCount, quint16(5));
        QCOMPARE(config.ColCount, quint16(5));
        // Columns 2 to 5 hold the categories in source order, so column 3 is the second category,
        // "das Tier".
        QCOMPARE(CategoryQuestion(config, 3), QString("Welches war das letzte Tier?"));
        QCOMPARE(CategoryItems(config, 3), QStringList({"Hund", "Katze", "Maus"}));
        QCOMPARE(CategoryItems(config, 5), QStringList({"Rot", "Blau", "Gelb"}));
        // Label column: headings only, so that no label equals an item.
        QCOMPARE(CategoryItems(config, 1), QStringList({"", "", ""}));
        // An empty problem string means the config passes ConfigProblem's checks.
        QVERIFY(ConfigProblem(config).isEmpty());
        QVERIFY(source->Warnings.isEmpty());
    }

    void picturesNameCataloguePictures()
    {
        QStringList errors;
        // Picture items are matched against the catalogue ignoring letter case.
        const auto source = ParseTaskSource("Art: Bilder\nFall: Bilder\nText: Fax\n"
                                            "Kategorie: der Hut = hut_1, HUT_2, Hut_3\n"
                                            "Kategorie: die Tasche = Tasche_1, TASCHE_2, TASCHE_4\n"
                                            "Kategorie: der Koffer = koffer_1, KOFFER_2, Koffer_3\n"
                                            "Kategorie: der Schuh = Schuh_1, Schuh_2, Schuh_3\n",
                                            &errors);
        QVERIFY2(source, qPrintable(errors.join('\n')));
        QVERIFY(source->Pictures);
        const tConfig &config = *source->File.Configs[0];
        // Written as the catalogue spells them.
        QCOMPARE(CategoryItems(config, 2), QStringList({"Hut_1", "Hut_2", "Hut_3"}));
        // "TASCHE_4" turns into "tasche_4", so each item takes the catalogue's own spelling, not
        // one common case.
        QCOMPARE(CategoryItems(config, 3), QStringList({"TASCHE_1", "TASCHE_2", "tasche_4"}));
        QCOMPARE(CategoryItems(config, 4), QStringList({"KOFFER_1", "KOFFER_2", "KOFFER_3"}));
    }

    void errorsNameTheirLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        const QString cases = withoutLastLine(Good);
        // The text is copied before replacing, because QString::replace changes the string in
        // place and would otherwise damage the shared text for every later row.
        auto replaced = [&](const QString &from, const QString &to) {
            return QString(cases).replace(from, to);
        };
        QTest::newRow("unknown line")
            << replaced("Text:\n", "Tex: x\n") << "Zeile 6: unbekannte Zeile \"Tex: x\"";
        QTest::newRow("article") << replaced("die Stadt", "Die Stadt")
                                 << "Zeile 8: der Artikel muss der, die oder das sein, nicht \"Die\"";
        QTest::newRow("no name") << replaced("die Stadt", "die") << "Zeile 8: der Kategorie fehlt der Name";
        QTest::newRow("no equals sign") << replaced("die Stadt =", "die Stadt:")
                                        << "Zeile 8: erwartet wird \"Kategorie: Artikel Name = Begriff";
        QTest::newRow("empty item") << replaced("Rom, Wien", "Rom, , Wien")
                                    << "Zeile 8: leerer Begriff in der Kategorie \"Stadt\"";
        // The first category of the case sets the item count, so four items in the second category
        // are reported on its line, 9.
        QTest::newRow("unequal categories")
            << replaced("Hund,Katze , Maus", "Hund, Katze, Maus, Igel")
            << "Zeile 9: \"Tier\" hat 4 Begriffe, die erste Kategorie des Falls 3";
        QTest::newRow("item twice, letter case aside")
            << replaced("Gelb", "wien") << "Zeile 11: der Begriff \"wien\" steht schon in Zeile 8";
        QTest::newRow("category twice")
            << replaced("der Fluss", "die Stadt") << "Zeile 10: die Kategorie \"Stadt\" kommt zweimal vor";
        // Four categories of two items give 8 items, below the minimum of 10.
        QTest::newRow("too few items")
            << QString("Fall: Klein\nKategorie: die Stadt = Rom, Wien\nKategorie: das Tier = Hund, Katze\n"
                       "Kategorie: der Fluss = Rhein, Elbe\nKategorie: die Farbe = Rot, Blau\n")
            << "Zeile 1: \"Klein\": nur 8 Begriffe (nötig sind mindestens 10)";
        // This has 10 items in all, so the rejection comes from having five items per category,
        // not from the total.
        QTest::newRow("five items") << QString("Fall: Lang\nKategorie: die Stadt = A, B, C, D, E\n"
                                               "Kategorie: das Tier = F, G, H, I, J\n")
                                    << "Zeile 1: \"Lang\": 5 Begriffe je Kategorie";
        // Only 2 to 4 categories are accepted per case.
        QTest::newRow("one category") << QString("Fall: Eins\nKategorie: die Stadt = A, B, C, D\n")
                                      << "Zeile 1: \"Eins\" hat 1 Kategorien; erlaubt sind 2 bis 4";
        QTest::newRow("text before the first case")
            << QString("Text: x\n") + cases << "Zeile 1: \"Text:\" vor dem ersten \"Fall:\"";
        // A display time of 0 is rejected just as a non-number would be.
        QTest::newRow("display time zero")
            << replaced("1800", "0") << "Zeile 2: die Anzeigezeit ist eine Zahl";
        QTest::newRow("display time after a case") << cases + "Anzeigezeit: 100\n"
                                                   << "Zeile 12: \"Anzeigezeit:\" gehört vor den ersten Fall";
        // These characters cannot be encoded in Windows-1252, which the task file uses.
        QTest::newRow("not in Windows-1252")
            << replaced("Paris", QString::fromUtf16(u"\u041C\u043E\u0441\u043A\u0432\u0430"))
            << "Zeile 8: Der Text \"Москва\" enthält Zeichen";
        // 256 characters is one over the 255-character limit.
        QTest::newRow("text too long")
            << replaced("Erste Zeile", QString(256, 'x')) << "ist länger als 255 Zeichen";
        QTest::newRow("no case") << QString("# nur Anmerkungen\n") << "die Datei enthält keinen Fall";
        QTest::newRow("picture not catalogued")
            << QString("Art: Bilder\n") + cases << "Zeile 9: \"Rom\" ist kein Bild des Katalogs";
        QTest::newRow("unknown kind")
            << QString("Art: Töne\n") + cases << "Zeile 1: \"Art:\" ist Wörter oder Bilder, nicht \"Töne\"";
    }
    void errorsNameTheirLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QStringList errors;
        // Parsing must fail, and at least one listed error must contain the expected text, so
        // further errors may be present.
        QVERIFY(!ParseTaskSource(text, &errors));
        QVERIFY2(
            std::any_of(errors.cbegin(), errors.cend(), [&](const QString &e) { return e.contains(error); }),
            qPrintable(errors.join('\n')));
    }

    void everyErrorIsListed()
    {
        QStringList errors;
        // The first case is valid, so the trailing empty item of the second case is the only
        // error.
        QVERIFY(!ParseTaskSource(Good, &errors));
        // The case with the damaged line gets no further complaints.
        QCOMPARE(errors, QStringList{"Zeile 13: leerer Begriff in der Kategorie \"Monat\""});
        // The errors list is reused, and exactly three entries are expected, so the earlier entry
        // must not remain. The errors come out in line order across both cases.
        QVERIFY(!ParseTaskSource(QString(Good).replace("die Stadt", "dem Stadt").replace("Text:\n", "Txt:\n"),
                                 &errors));
        QCOMPARE(errors.size(), 3);
        QVERIFY(errors[0].startsWith("Zeile 6: unbekannte Zeile"));
        QVERIFY(errors[1].startsWith("Zeile 8: der Artikel"));
        QVERIFY(errors[2].startsWith("Zeile 13: leerer Begriff"));
    }

    void warningsDoNotStopTheFile()
    {
        QStringList errors;
        QString text = withoutLastLine(Good);
        text.replace("Text: Erste Zeile\nText:\nText:   eingerückt  \n", "");
        text.replace("Rom,", "Donaudampfschifffahrt,");
        const auto source = ParseTaskSource(text, &errors);
        QVERIFY2(source, qPrintable(errors.join('\n')));
        QCOMPARE(source->Warnings.size(), 2);
        QVERIFY(source->Warnings[0].startsWith("Zeile 5: der Begriff \"Donaudampfschifffahrt\" ist lang"));
        QVERIFY(source->Warnings[1].startsWith("Zeile 4: \"Der Test\" hat keinen Text"));
    }

    // The committed task files are exactly what their sources give, so a
    // change to a source that was not turned into its file shows here.
    void deliveredFilesAreMadeFromTheirSources_data()
    {
        QTest::addColumn<QString>("sourceName");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<int>("atLeast");
        QTest::newRow("words") << "media/tasks/std.txt"
                               << "media/std.cfg" << false << 6;
        QTest::newRow("pictures") << "media/tasks/bmp.txt"
                                  << "media/bmp.cfg" << true << 3;
    }
    void deliveredFilesAreMadeFromTheirSources()
    {
        QFETCH(QString, sourceName);
        QFETCH(QString, fileName);
        QFETCH(bool, pictures);
        QFETCH(int, atLeast);
        QStringList errors;
        // Reads the committed source from KW_SOURCE_DIR. Delivered sources must have no errors and
        // no warnings.
        const auto source = ParseTaskSource(readSource(sourceName), &errors);
        QVERIFY2(source, qPrintable(errors.join('\n')));
        QVERIFY2(source->Warnings.isEmpty(), qPrintable(source->Warnings.join('\n')));
        QCOMPARE(source->Pictures, pictures);
        QVERIFY(source->File.Configs.size() >= atLeast);
        // Only word sources are checked for a display time of 2000.
        if (!pictures)
            QCOMPARE(source->File.Settings.ShowTime, 2000);
        // Serialises the parsed file. The result must match the committed .cfg exactly, and on a
        // mismatch the message gives the command that rebuilds the file.
        const auto bytes = WriteTaskFile(source->File);
        QVERIFY(bytes);
        QVERIFY2(
            *bytes == readBytes(fileName),
            qPrintable(fileName + " is out of date: kopfwerk-data make-cfg " + sourceName + " " + fileName));
        // Every delivered case needs four categories, four item rows and at least four text lines.
        for (const auto &config : source->File.Configs) {
            QCOMPARE(CategoryCount(*config), 4);
            QCOMPARE(config->itemRowCount(), 4);
            QVERIFY(config->IntroLines.size() >= 4);
            // For picture sources, each item in columns 2 to 5 must name a catalogued .bmp,
            // matched ignoring case. For word sources the loop checks nothing.
            for (int column = 2; column <= 5; ++column)
                for (const QString &item : CategoryItems(*config, column))
                    if (pictures)
                        QVERIFY2(BmpFileList.contains(item + ".bmp", Qt::CaseInsensitive), qPrintable(item));
        }
    }
};

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestTaskSource)
#include "tst_tasksource.moc"
