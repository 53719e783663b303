// The delivered content in media/: every catalogued picture, sound and page
// opens as its format and fits the screen that uses it, the pictures the
// picture task file names exist, and both task files load as the work areas
// load them.

#include "MediaCatalogue.h"
#include "RecordingMessages.h"
#include "RtfReader.h"
#include "TaskTables.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QtEndian>
#include <cmath>

namespace {

QString mediaDir()
{
    return qEnvironmentVariable("KW_SOURCE_DIR") + QStringLiteral("/media/");
}

struct WavInfo
{
    QString error; // empty when the header is sound
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    qint64 frames = 0;
    double peak = 0; // largest sample, 1.0 = full scale

    double seconds() const { return rate > 0 ? double(frames) / rate : 0; }
};

// A WAV file as a player sees it: a RIFF/WAVE file whose "fmt " chunk
// describes integer PCM and whose "data" chunk lies within the file.
WavInfo readWav(const QByteArray &bytes)
{
    WavInfo wav;
    const auto u16 = [&bytes](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto u32 = [&bytes](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        wav.error = QStringLiteral("no RIFF/WAVE file");
        return wav;
    }
    if (qint64(u32(4)) + 8 > bytes.size()) {
        wav.error = QStringLiteral("RIFF size beyond the end of the file");
        return wav;
    }
    int blockAlign = 0;
    quint32 byteRate = 0;
    qsizetype dataAt = -1;
    qint64 dataBytes = 0;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qint64 size = u32(at + 4);
        if (at + 8 + size > bytes.size()) {
            wav.error =
                QStringLiteral("chunk '%1' runs beyond the end of the file").arg(QString::fromLatin1(id));
            return wav;
        }
        if (id == "fmt " && size >= 16) {
            wav.format = u16(at + 8);
            if (wav.format == 0xFFFE && size >= 40)
                wav.format = u16(at + 8 + 24); // the sub-format of WAVE_FORMAT_EXTENSIBLE
            wav.channels = u16(at + 10);
            wav.rate = int(u32(at + 12));
            byteRate = u32(at + 16);
            blockAlign = u16(at + 20);
            wav.bits = u16(at + 22);
        } else if (id == "data") {
            dataAt = at + 8;
            dataBytes = size;
        }
        at += 8 + size + (size & 1);
    }
    if (wav.format != 1)
        wav.error = QStringLiteral("not integer PCM (format %1)").arg(wav.format);
    else if (wav.channels < 1 || wav.channels > 2)
        wav.error = QStringLiteral("%1 channels").arg(wav.channels);
    else if (!QList<int>{8000, 11025, 16000, 22050, 32000, 44100, 48000}.contains(wav.rate))
        wav.error = QStringLiteral("sample rate %1").arg(wav.rate);
    else if (wav.bits != 8 && wav.bits != 16 && wav.bits != 24)
        wav.error = QStringLiteral("%1 bits per sample").arg(wav.bits);
    else if (blockAlign != wav.channels * wav.bits / 8 || byteRate != quint32(wav.rate * blockAlign))
        wav.error = QStringLiteral("frame size or byte rate do not match the format");
    else if (dataAt < 0 || dataBytes == 0)
        wav.error = QStringLiteral("no samples");
    if (!wav.error.isEmpty())
        return wav;

    wav.frames = dataBytes / blockAlign;
    const int bytesPerSample = wav.bits / 8;
    qint64 peak = 0;
    for (qint64 i = 0; i < wav.frames * wav.channels; ++i) {
        const char *s = bytes.constData() + dataAt + i * bytesPerSample;
        qint64 v = 0;
        if (bytesPerSample == 1)
            v = qint64(quint8(s[0])) - 128;
        else if (bytesPerSample == 2)
            v = qFromLittleEndian<qint16>(s);
        else
            v = (qint32(quint8(s[0]) | quint8(s[1]) << 8 | quint8(s[2]) << 16) << 8) >> 8;
        peak = std::max(peak, std::abs(v));
    }
    wav.peak = double(peak) / double(qint64(1) << (wav.bits - 1));
    return wav;
}

bool isAnyOf(const QString &name, const QStringList &bases)
{
    for (const QString &base : bases)
        if (name.compare(base, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The text of a help or tip page as the help window reads it.
QString pageText(const QString &name)
{
    QTextDocument page;
    QString error;
    if (!LoadRtfFile(MediaFile(HlpPath, name), &page, &error))
        return QStringLiteral("unreadable: ") + error;
    return page.toPlainText();
}

// Lower case without umlauts and sharp s, so that a plural ("Tücher")
// still shows its noun ("Tuch").
QString folded(const QString &text)
{
    QString out = text.toLower();
    out.replace(QChar(0xE4), QLatin1Char('a')).replace(QChar(0xF6), QLatin1Char('o'));
    out.replace(QChar(0xFC), QLatin1Char('u')).replace(QChar(0xDF), QStringLiteral("ss"));
    return out;
}

// Every text a trainee can meet, by where it comes from: the program's
// sources (its string literals live there), the help and tip pages through
// the RTF reader, and the stories and categories of both task files through
// the task file reader.
QList<QPair<QString, QString>> programTexts()
{
    QList<QPair<QString, QString>> texts;
    const QString root = qEnvironmentVariable("KW_SOURCE_DIR") + QLatin1Char('/');
    for (const char *folder :
         {"foundation", "ui", "store", "display", "search", "telephone", "memo", "shell"}) {
        QDir dir(root + QLatin1String(folder));
        for (const QString &name :
             dir.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files)) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                texts.append(
                    {QLatin1String(folder) + QLatin1Char('/') + name, QString::fromUtf8(file.readAll())});
        }
    }
    for (const QString &name : QDir(HlpPath).entryList({QStringLiteral("*.rtf")}, QDir::Files))
        texts.append({name, pageText(name)});
    RecordingMessages messages;
    for (const tExercise exercise : {tExercise::Words, tExercise::Pictures}) {
        if (!LoadTaskConfig(TaskFileName(exercise), exercise))
            continue;
        for (const auto &config : TaskTables(exercise).ConfigList) {
            QStringList cells;
            for (int row = 1; row <= config->RowCount; ++row)
                for (int column = 1; column <= config->ColCount; ++column)
                    cells.append(config->Cells(row, column).Text);
            texts.append({TaskFileName(exercise) + QStringLiteral(": ") + config->Title,
                          config->IntroLines.join(QLatin1Char('\n')) + QLatin1Char('\n') +
                              cells.join(QLatin1Char('\n'))});
        }
    }
    return texts;
}

} // namespace

class TestMediaContent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void catalogueIsComplete();
    void pictures_data();
    void pictures();
    void sounds_data();
    void sounds();
    void pages_data();
    void pages();
    void taskFiles_data();
    void taskFiles();
    void picturesOfThePictureTasks();
    void pictureStoriesPromiseWhatIsAsked();
    void pictureHelpAsksAsATaskDoes();
    void oldWordingDoesNotComeBack_data();
    void oldWordingDoesNotComeBack();
};

void TestMediaContent::initTestCase()
{
    QVERIFY2(QDir(mediaDir()).exists(), "KW_SOURCE_DIR must point at the repository");
    InstallPath = mediaDir();
    BmpPath = mediaDir() + QStringLiteral("BMP/");
    WavPath = mediaDir() + QStringLiteral("WAV/");
    HlpPath = mediaDir() + QStringLiteral("HLP/");
}

// The start-up check passes with the delivered media.
void TestMediaContent::catalogueIsComplete()
{
    RecordingMessages messages;
    QVERIFY2(CheckMediaFiles(), qPrintable(messages.lastText()));
    QVERIFY(messages.entries.isEmpty());
    QVERIFY(MediaFileExists(HlpPath, QStringLiteral("stat.rtf")));
}

void TestMediaContent::pictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("exact");   // shown at their own size, or invalid
    QTest::addColumn<QSize>("minimum"); // stretched pictures must not be smaller

    const QStringList fax = {"FAX", "FAX1", "FAX2"};
    const QStringList markers = {"falsch", "ok", "richtig"};
    const QStringList memo = {"Auto",  "Huhn",    "Harfe",    "Hund",  "Kuh",
                              "Orgel", "Trommel", "Trompete", "Geige", "Vogel"};
    const QStringList fullScreen = {"tueren2", "schluessel", "Titel", "Credits", "beach", "Wolken"};
    const QRegularExpression categoryItem(QStringLiteral("^[A-Za-z]+_[1-4]$"));
    for (const QString &file : BmpFileList) {
        const QString base = QFileInfo(file).completeBaseName();
        QSize exact;
        QSize minimum(1, 1);
        if (isAnyOf(base, fax))
            exact = QSize(128, 128); // the fax machine's frames
        else if (isAnyOf(base, markers))
            exact = QSize(30, 30); // the answer marks of the word query
        else if (isAnyOf(base, memo))
            minimum = QSize(70, 70); // the memo keys and answer slots
        else if (categoryItem.match(base).hasMatch())
            minimum = QSize(105, 105); // the picture search's overview and query
        else if (isAnyOf(base, fullScreen))
            minimum = QSize(1920, 600); // sharp on a 1920 x 1080 screen
        QTest::newRow(qPrintable(file)) << file << exact << minimum;
    }
}

void TestMediaContent::pictures()
{
    QFETCH(QString, name);
    QFETCH(QSize, exact);
    QFETCH(QSize, minimum);

    const QString path = MediaFile(BmpPath, name);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path + QStringLiteral(": ") + file.errorString()));
    QVERIFY2(file.read(2) == "BM", "a Windows bitmap file starts with BM");
    file.close();

    QImageReader reader(path, "bmp");
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    if (exact.isValid())
        QCOMPARE(image.size(), exact);
    QVERIFY2(image.width() >= minimum.width() && image.height() >= minimum.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(image.width()).arg(image.height())));
}

void TestMediaContent::sounds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("shortest"); // seconds
    QTest::addColumn<double>("longest");

    const QStringList memo = {"HONK",  "HAHN",     "HARFE",    "HUND",  "KUH",
                              "ORGEL", "DRUMROL3", "TROMPETE", "GEIGE", "VOGEL"};
    for (const QString &file : WavFileList) {
        const QString base = QFileInfo(file).completeBaseName();
        double shortest = 0.2;
        double longest = 5.0;
        if (base.size() == 1 && base.at(0).isDigit()) {
            // A digit and the 20 ms the telephone adds take about a second,
            // as a read digit with its 1000 ms gap.
            shortest = 0.3;
            longest = 1.05;
        } else if (QRegularExpression(QStringLiteral("^[JN][0-9]+$")).match(base).hasMatch()) {
            shortest = 0.3; // praise and comfort: short, the run waits for them
            longest = 3.0;
        } else if (isAnyOf(base, memo)) {
            shortest = 0.3; // within an item's 3100 ms, which cuts longer sounds off
            longest = 3.1;
        } else if (isAnyOf(base, {"JINGLE", "WAHLTON"})) {
            shortest = 0.5; // the start jingle; the dial tone the run waits for
            longest = 3.0;
        }
        QTest::newRow(qPrintable(file)) << file << shortest << longest;
    }
}

void TestMediaContent::sounds()
{
    QFETCH(QString, name);
    QFETCH(double, shortest);
    QFETCH(double, longest);

    QFile file(MediaFile(WavPath, name));
    QVERIFY2(file.open(QIODevice::ReadOnly),
             qPrintable(file.fileName() + QStringLiteral(": ") + file.errorString()));
    const WavInfo wav = readWav(file.readAll());
    QVERIFY2(wav.error.isEmpty(), qPrintable(wav.error));
    QVERIFY2(
        wav.seconds() >= shortest && wav.seconds() <= longest,
        qPrintable(
            QStringLiteral("%1 s, not within %2 to %3 s").arg(wav.seconds()).arg(shortest).arg(longest)));
    // Audible, and not clipped: the peak stays below full scale.
    QVERIFY2(wav.peak >= 0.05, qPrintable(QStringLiteral("peak %1").arg(wav.peak)));
    QVERIFY2(wav.peak <= 0.95, qPrintable(QStringLiteral("peak %1").arg(wav.peak)));
}

void TestMediaContent::pages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("mentions"); // what the screen of the page shows the trainee

    const QList<QStringList> screens = {
        {"Wort-Fahndung", "Weiter", "Zurück"},
        {"Wort-Fahndung", "Weiter", "Zurück"},
        {"Wort-Fahndung", "Themen", "Weiter"},
        {"Abfrage (hier!) starten", "Abbruch", "Möchten Sie wirklich abbrechen?"},
        {"Korrekt", "Leider falsch!", "Gesucht wurde:", "Weiter"},
        {"Bild-Fahndung", "Weiter", "Zurück"},
        {"Bild-Fahndung", "Weiter", "Zurück"},
        {"Bild-Fahndung", "Weiter"},
        {"Faxabfrage (hier!) starten", "Abbruch"},
        {"Korrekt", "Leider falsch!", "Gesucht wurde:", "Weiter"},
        {"Telefonvermittlung", "Weiter", "Zurück"},
        {"Auskunft (hier!) starten", "Auflegen", "Verbunden!", "Falsch verbunden"},
        {"Memo-Protokoll", "Weiter", "Zurück"},
        {"Abfrage (hier!) starten", "Neu eingeben", "Toll! Das war korrekt!", "Leider nicht getroffen!"},
        {"8 Übungen", "16 Übungen", "32 Übungen", "Weiter"},
        {"Hören", "Sehen", "Hören und Sehen", "Weiter"},
        {"Hören", "Sehen", "Hören und Sehen", "Weiter"},
        {"10 Übungen", "20 Übungen", "30 Übungen", "Weiter"},
        {"Anfangsdatum", "Enddatum", "Zeitraum", "Ergebnisse exportieren"},
    };
    for (int n = 1; n <= 19; ++n)
        QTest::addRow("hlp%d.rtf", n) << QStringLiteral("hlp%1.rtf").arg(n) << screens.at(n - 1);
    QTest::newRow("stat.rtf") << "stat.rtf"
                              << QStringList{"Stufe I", "heute", "früher", "Drucken", "Erklärungen"};
    for (int n = 1; n <= 9; ++n)
        QTest::addRow("tip%d.rtf", n) << QStringLiteral("tip%1.rtf").arg(n) << QStringList{"Tipp"};
}

void TestMediaContent::pages()
{
    QFETCH(QString, name);
    QFETCH(QStringList, mentions);

    QTextDocument page;
    QString error;
    QVERIFY2(LoadRtfFile(MediaFile(HlpPath, name), &page, &error), qPrintable(error));
    const QString text = page.toPlainText();
    QVERIFY2(text.simplified().size() >= 300, qPrintable(text));
    QVERIFY(!text.contains(QLatin1Char('\\')) && !text.contains(QLatin1Char('{')));
    // German, addressed to the trainee.
    QVERIFY2(text.contains(QStringLiteral(" Sie ")), qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\b(der|die|das|und)\\b"))), qPrintable(text));
    for (const QString &mention : mentions)
        QVERIFY2(text.contains(mention), qPrintable(QStringLiteral("'%1' missing").arg(mention)));
    // A heading, emphasis and a list, as the pages are meant to be read.
    bool heading = false, emphasis = false, list = false;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        heading |= block.blockFormat().headingLevel() > 0;
        list |= block.textList() != nullptr;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            emphasis |= block.blockFormat().headingLevel() == 0 &&
                        (it.fragment().charFormat().fontWeight() >= QFont::Bold ||
                         it.fragment().charFormat().fontItalic());
    }
    QVERIFY(heading);
    QVERIFY(emphasis);
    QVERIFY(list);
}

void TestMediaContent::taskFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("exercise");
    QTest::addColumn<int>("configurations"); // at least

    QTest::newRow("std.cfg") << "std.cfg" << int(tExercise::Words) << 6;
    QTest::newRow("bmp.cfg") << "bmp.cfg" << int(tExercise::Pictures) << 3;
}

void TestMediaContent::taskFiles()
{
    QFETCH(QString, name);
    QFETCH(int, exercise);
    QFETCH(int, configurations);

    RecordingMessages messages;
    QVERIFY2(LoadTaskConfig(name, tExercise(exercise)), qPrintable(messages.lastText()));
    QVERIFY2(messages.entries.isEmpty(), qPrintable(messages.lastText())); // every configuration is usable

    const tTaskTables &tables = TaskTables(tExercise(exercise));
    QVERIFY(tables.ConfigList.size() >= configurations);
    if (tExercise(exercise) == tExercise::Words)
        QVERIFY2(tables.Settings.ShowTime >= 1500 && tables.Settings.ShowTime <= 3000,
                 qPrintable(QString::number(tables.Settings.ShowTime)));
    for (const auto &config : tables.ConfigList) {
        const QString title = config->Title;
        // Four categories of four items, as the screens show them.
        QCOMPARE(CategoryCount(*config), 4);
        QCOMPARE(config->itemRowCount(), 4);
        QVERIFY2(!config->IntroLines.isEmpty(), qPrintable(title));
        QSet<QString> items;
        for (int column = 2; column <= config->ColCount; ++column) {
            const QString article = CategoryArticle(*config, column);
            QVERIFY2(article == QLatin1String("der") || article == QLatin1String("die") ||
                         article == QLatin1String("das"),
                     qPrintable(title + QStringLiteral(": ") + CategoryQuestion(*config, column)));
            QVERIFY(!CategoryName(*config, column).trimmed().isEmpty());
            for (const QString &item : CategoryItems(*config, column)) {
                QVERIFY2(!item.trimmed().isEmpty(), qPrintable(title));
                QVERIFY2(!items.contains(item), qPrintable(title + QStringLiteral(": twice ") + item));
                items.insert(item);
                // The question asks for the item's own category.
                QCOMPARE(FindCategory(*config, item), column);
            }
        }
    }
}

// Every picture the picture task file names is a catalogued picture (so the
// start-up check vouches for it) and opens.
void TestMediaContent::picturesOfThePictureTasks()
{
    RecordingMessages messages;
    QVERIFY2(LoadTaskConfig(QStringLiteral("bmp.cfg"), tExercise::Pictures), qPrintable(messages.lastText()));
    const tTaskTables &tables = TaskTables(tExercise::Pictures);
    int checked = 0;
    for (const auto &config : tables.ConfigList) {
        for (int column = 2; column <= config->ColCount; ++column) {
            for (const QString &item : CategoryItems(*config, column)) {
                const QString file = item + QStringLiteral(".bmp");
                QVERIFY2(isAnyOf(file, BmpFileList), qPrintable(file + QStringLiteral(" is not catalogued")));
                QVERIFY2(!QImage(MediaFile(BmpPath, file)).isNull(), qPrintable(file));
                ++checked;
            }
        }
    }
    QVERIFY(checked >= 3 * 16);
}

// The story of a picture case names what its questions ask for, and
// nothing that is never asked (a case once promised "seine Haarfarbe" and
// asked for a truck).
void TestMediaContent::pictureStoriesPromiseWhatIsAsked()
{
    RecordingMessages messages;
    QVERIFY2(LoadTaskConfig(QStringLiteral("bmp.cfg"), tExercise::Pictures), qPrintable(messages.lastText()));
    const auto &configs = TaskTables(tExercise::Pictures).ConfigList;
    QVERIFY(!configs.isEmpty());
    for (const auto &config : configs) {
        const QString story = folded(config->IntroLines.join(QLatin1Char(' ')));
        QVERIFY2(!story.contains(QStringLiteral("haarfarbe")), qPrintable(config->Title));
        for (int column = 2; column <= config->ColCount; ++column) {
            const QString noun = folded(CategoryName(*config, column)).left(4);
            QVERIFY2(story.contains(noun), qPrintable(config->Title + QStringLiteral(": ") + noun));
        }
    }
}

// The help of the picture search gives as its example a question the
// picture tasks really ask.
void TestMediaContent::pictureHelpAsksAsATaskDoes()
{
    RecordingMessages messages;
    QVERIFY2(LoadTaskConfig(QStringLiteral("bmp.cfg"), tExercise::Pictures), qPrintable(messages.lastText()));
    QSet<QString> questions;
    for (const auto &config : TaskTables(tExercise::Pictures).ConfigList)
        for (int column = 2; column <= config->ColCount; ++column)
            questions.insert(CategoryQuestion(*config, column));
    const QRegularExpressionMatch example = QRegularExpression(QStringLiteral("Welches war [^?]*\\?"))
                                                .match(pageText(QStringLiteral("hlp9.rtf")));
    QVERIFY(example.hasMatch());
    QVERIFY2(questions.contains(example.captured()), qPrintable(example.captured()));
}

void TestMediaContent::oldWordingDoesNotComeBack_data()
{
    QTest::addColumn<QString>("old");
    // Misspellings once delivered.
    QTest::newRow("Nachrichtenzentale") << "Nachrichtenzentale";
    QTest::newRow("Eines abends") << "Eines abends";
    QTest::newRow("ihre nächstes") << "ihre nächstes";
    QTest::newRow("Programmrelease") << "Programmrelease";
    // One name for each thing: the modes as the mode choice names them,
    // "Aufgabe", and the exercises as the doors name them.
    QTest::newRow("Hören und Lesen") << "Hören und Lesen";
    QTest::newRow("nur Lesen") << "nur Lesen";
    QTest::newRow("nur Hören") << "nur Hören";
    QTest::newRow("nur Sehen") << "nur Sehen";
    QTest::newRow("Durchgang") << "Durchgang";
    QTest::newRow("Wortfahndung") << "Wortfahndung";
    QTest::newRow("Bildfahndung") << "Bildfahndung";
    QTest::newRow("Telefonvermittler") << "Telefonvermittler";
}

void TestMediaContent::oldWordingDoesNotComeBack()
{
    QFETCH(QString, old);
    static const QList<QPair<QString, QString>> texts = programTexts();
    // Sources, every page and both task files.
    QVERIFY(texts.size() > 100);
    QStringList found;
    for (const auto &[where, text] : texts) {
        QVERIFY2(!text.startsWith(QStringLiteral("unreadable: ")), qPrintable(where + text));
        if (text.contains(old))
            found.append(where);
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestMediaContent)
#include "tst_mediacontent.moc"
