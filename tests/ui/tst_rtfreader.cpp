// The RTF reader on pages written by other programs (LibreOffice, pandoc,
// WordPad's format), on hand-made pages full of things it must not show, and
// on damaged data. The fixtures and how they were made: fixtures/README.md.

#include "RtfReader.h"
#include "RtfTestSupport.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

using namespace RtfTest;

namespace {

// Reads one named property from the look that lookOf computes against the document's default font.
// Underline is reduced to true or false, and vertical alignment to super, sub or normal. A name
// not listed comes back as a text naming it, which never equals an expected value and shows up in
// the failure message.
QVariant charProperty(const QTextCharFormat &format, const QFont &defaultFont, const QString &name)
{
    const CharLook look = lookOf(format, defaultFont);
    if (name == QLatin1String("bold"))
        return look.bold;
    if (name == QLatin1String("italic"))
        return look.italic;
    if (name == QLatin1String("underline"))
        return look.underline != QTextCharFormat::NoUnderline;
    if (name == QLatin1String("strike"))
        return look.strike;
    if (name == QLatin1String("points"))
        return look.points;
    if (name == QLatin1String("colour"))
        return look.foreground;
    if (name == QLatin1String("background"))
        return look.background;
    if (name == QLatin1String("family"))
        return look.family;
    if (name == QLatin1String("href"))
        return look.href;
    if (name == QLatin1String("vertical"))
        return look.vertical == QTextCharFormat::AlignSuperScript ? QStringLiteral("super")
               : look.vertical == QTextCharFormat::AlignSubScript ? QStringLiteral("sub")
                                                                  : QStringLiteral("normal");
    return QStringLiteral("unknown property %1").arg(name);
}

// Names QTextListFormat styles for the list column. Any other value gives none, which the rows
// expect for paragraphs outside lists.
QString listStyleName(int style)
{
    switch (style) {
    case QTextListFormat::ListDisc:
        return QStringLiteral("disc");
    case QTextListFormat::ListCircle:
        return QStringLiteral("circle");
    case QTextListFormat::ListSquare:
        return QStringLiteral("square");
    case QTextListFormat::ListDecimal:
        return QStringLiteral("decimal");
    case QTextListFormat::ListLowerAlpha:
        return QStringLiteral("lower-alpha");
    case QTextListFormat::ListUpperAlpha:
        return QStringLiteral("upper-alpha");
    case QTextListFormat::ListLowerRoman:
        return QStringLiteral("lower-roman");
    case QTextListFormat::ListUpperRoman:
        return QStringLiteral("upper-roman");
    default:
        return QStringLiteral("none");
    }
}

// Block counterpart of charProperty. Tab stops are joined with commas. firstItem is the text of
// item 0 of the block's list, empty when the block is in no list. sameListAsNext is true only when
// a next block exists and shares the very same QTextList object.
QVariant blockProperty(const QTextBlock &block, const QTextDocument &document, const QString &name)
{
    const BlockLook look = lookOf(block, document);
    if (name == QLatin1String("text"))
        return look.text;
    if (name == QLatin1String("align"))
        return look.alignment;
    if (name == QLatin1String("list"))
        return listStyleName(look.listStyle);
    if (name == QLatin1String("listIndent"))
        return look.listIndent;
    if (name == QLatin1String("itemText"))
        return look.itemText;
    if (name == QLatin1String("heading"))
        return look.heading;
    if (name == QLatin1String("textLeft"))
        return look.textLeft;
    if (name == QLatin1String("textIndent"))
        return look.textIndent;
    if (name == QLatin1String("tabs"))
        return look.tabs.join(QLatin1Char(','));
    if (name == QLatin1String("firstItem"))
        return block.textList() ? block.textList()->item(0).text() : QString();
    if (name == QLatin1String("sameListAsNext"))
        return block.textList() && block.next().isValid() && block.textList() == block.next().textList();
    return QStringLiteral("unknown property %1").arg(name);
}

} // namespace

// Each slot pairs a _data table with a check. Fixtures are read through fixturePath or
// fixtureBytes, and most checks compare substrings of rawText(document).
class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    void shownText_data();
    void shownText();
    void hiddenText_data();
    void hiddenText();
    void characterFormats_data();
    void characterFormats();
    void paragraphFormats_data();
    void paragraphFormats();
    void escapesAndCodePages_data();
    void escapesAndCodePages();
    void damaged_data();
    void damaged();
    void cutAnywhere_data();
    void cutAnywhere();
    void randomlyDamaged();
    void veryLongPagesAreCut();
    void leadingBytesBeforeThePage_data();
    void leadingBytesBeforeThePage();
    void replacesContentAndKeepsDefaultFont();
    void loadFileErrors();
};

void TestRtfReader::shownText_data()
{
    // Each row names a fixture and a piece of text that must appear in it. Pieces join paragraphs
    // with \n, so a row also checks where the breaks fall.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("text");

    QTest::newRow("LibreOffice umlauts") << "lo_formats.rtf" << QString::fromUtf8("Umlaute: äöü ÄÖÜ ß");
    QTest::newRow("LibreOffice euro") << "lo_formats.rtf" << QString::fromUtf8("Preis 5 € – Pfeil");
    QTest::newRow("LibreOffice \\u beyond 1252") << "lo_formats.rtf" << QString::fromUtf8("→ und Omega Ω.");
    QTest::newRow("LibreOffice heading")
        << "lo_formats.rtf" << QString::fromUtf8("Überschrift Eins\nNormaler Text");
    // List paragraphs are expected with no marker before their text. The \n on both sides places
    // them as whole paragraphs.
    QTest::newRow("LibreOffice list items without markers")
        << "lo_formats.rtf" << QStringLiteral("\nErster Punkt\nZweiter Punkt\nSchritt eins\n");
    QTest::newRow("LibreOffice last paragraph") << "lo_formats.rtf" << QString::fromUtf8("Omega Ω.");
    QTest::newRow("pandoc umlauts and escapes")
        << "pandoc_formats.rtf" << QString::fromUtf8("Umlaute: äöü ÄÖÜ ß – Preis 5 € – Pfeil → und Omega Ω.");
    // This fixture writes its bullet and tab as ordinary text, so both must stay visible.
    QTest::newRow("pandoc bullets as text") << "pandoc_formats.rtf" << QString::fromUtf8("•\tErster Punkt");
    QTest::newRow("pandoc link text") << "pandoc_formats.rtf" << QStringLiteral("Ein Verweis und Code.");
    QTest::newRow("WordPad 1252 bytes") << "wordpad_pn.rtf" << QString::fromUtf8("Einkaufsliste für Müller");
    QTest::newRow("WordPad euro byte") << "wordpad_pn.rtf" << QString::fromUtf8("Käse für € 3,50");
    QTest::newRow("WordPad \\u") << "wordpad_pn.rtf" << QString::fromUtf8("Kursiv € und Ω");
    QTest::newRow("unknown words leave their text")
        << "unknown_destinations.rtf" << QStringLiteral("Text mit  und unbekanntem Wort.");
    QTest::newRow("text around bookmarks") << "unknown_destinations.rtf" << QStringLiteral("Sichtbar Anfang");
    QTest::newRow("text after a footnote")
        << "unknown_destinations.rtf" << QStringLiteral("Nach der Fussnote");
    // Schluss must begin a paragraph of its own after the binary data.
    QTest::newRow("text after binary data") << "unknown_destinations.rtf" << QStringLiteral("\nSchluss");
}

void TestRtfReader::shownText()
{
    QFETCH(QString, fixture);
    QFETCH(QString, text);
    QTextDocument document;
    QString error;
    // Prints the loader's error, so a missing fixture is told apart from a wrong text.
    QVERIFY2(LoadRtfFile(fixturePath(fixture), &document, &error), qPrintable(error));
    QVERIFY2(rawText(document).contains(text), qPrintable(rawText(document)));
}

void TestRtfReader::hiddenText_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("hidden");

    // Every fixture is checked for a backslash, an opening brace and the name Arial. The character
    // rows show Arial as a family in one fixture, so it must reach the document only as
    // formatting, never as text.
    for (const char *fixture : {"lo_formats.rtf", "lo_lists.rtf", "pandoc_formats.rtf", "wordpad_pn.rtf",
                                "unknown_destinations.rtf"}) {
        QTest::addRow("%s: no control words", fixture) << fixture << "\\";
        QTest::addRow("%s: no braces", fixture) << fixture << "{";
        QTest::addRow("%s: no font names", fixture) << fixture << "Arial";
    }
    QTest::newRow("LibreOffice font table") << "lo_formats.rtf"
                                            << "Liberation";
    QTest::newRow("LibreOffice style sheet") << "lo_formats.rtf"
                                             << "Heading";
    QTest::newRow("LibreOffice document title") << "lo_formats.rtf"
                                                << "Probe";
    QTest::newRow("LibreOffice generator") << "lo_formats.rtf"
                                           << "LibreOffice";
    QTest::newRow("LibreOffice page styles") << "lo_formats.rtf"
                                             << "Default Page Style";
    // List markers belong to the list format, so the bullet character must not be in the text.
    QTest::newRow("LibreOffice list markers") << "lo_formats.rtf" << QString::fromUtf8("•");
    QTest::newRow("LibreOffice numbers of the list") << "lo_formats.rtf"
                                                     << "1.";
    QTest::newRow("pandoc font table") << "pandoc_formats.rtf"
                                       << "Helvetica";
    QTest::newRow("pandoc field instruction") << "pandoc_formats.rtf"
                                              << "HYPERLINK";
    QTest::newRow("WordPad generator") << "wordpad_pn.rtf"
                                       << "Msftedit";
    QTest::newRow("WordPad list markers") << "wordpad_pn.rtf" << QString::fromUtf8("·");
    QTest::newRow("WordPad numbers of the list") << "wordpad_pn.rtf"
                                                 << "2.";
    QTest::newRow("marked unknown destination") << "unknown_destinations.rtf"
                                                << "Geheim";
    // Hex picture data must be skipped, not shown.
    QTest::newRow("pictures") << "unknown_destinations.rtf"
                              << "89504e47";
    QTest::newRow("binary picture data") << "unknown_destinations.rtf"
                                         << "}}";
    QTest::newRow("hidden text") << "unknown_destinations.rtf"
                                 << "verborgen";
    QTest::newRow("namespaces") << "unknown_destinations.rtf"
                                << "http";
    QTest::newRow("author") << "unknown_destinations.rtf"
                            << "Niemand";
}

// A contains-check, so a hidden word fails the row wherever it appears; the whole text is printed
// on failure.
void TestRtfReader::hiddenText()
{
    QFETCH(QString, fixture);
    QFETCH(QString, hidden);
    QTextDocument document;
    QVERIFY(LoadRtfFile(fixturePath(fixture), &document));
    QVERIFY2(!rawText(document).contains(hidden), qPrintable(rawText(document)));
}

void TestRtfReader::characterFormats_data()
{
    // Each row names a run of text and a property that must hold at every character of that run,
    // compared as a QVariant.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    const QString lo = QStringLiteral("lo_formats.rtf");
    QTest::newRow("LibreOffice bold") << lo << "fettem Wort"
                                      << "bold" << QVariant(true);
    QTest::newRow("LibreOffice bold ends") << lo << ", "
                                           << "bold" << QVariant(false);
    QTest::newRow("LibreOffice italic") << lo << "kursivem Wort"
                                        << "italic" << QVariant(true);
    QTest::newRow("LibreOffice not italic") << lo << "fettem Wort"
                                            << "italic" << QVariant(false);
    QTest::newRow("LibreOffice underline") << lo << "unterstrichenem Wort"
                                           << "underline" << QVariant(true);
    QTest::newRow("LibreOffice not underlined") << lo << "Normaler Text"
                                                << "underline" << QVariant(false);
    QTest::newRow("LibreOffice body size") << lo << "Normaler Text"
                                           << "points" << QVariant(12.0);
    QTest::newRow("LibreOffice large size")
        << lo << QString::fromUtf8("Großer Text") << "points" << QVariant(20.0);
    QTest::newRow("LibreOffice heading size")
        << lo << QString::fromUtf8("Überschrift") << "points" << QVariant(24.0);
    QTest::newRow("LibreOffice heading bold")
        << lo << QString::fromUtf8("Überschrift") << "bold" << QVariant(true);
    QTest::newRow("LibreOffice heading font") << lo << QString::fromUtf8("Überschrift") << "family"
                                              << QVariant(QStringLiteral("Liberation Sans Unicode MS"));
    QTest::newRow("LibreOffice default font") << lo << "Normaler Text"
                                              << "family" << QVariant(QStringLiteral("Liberation Serif"));
    QTest::newRow("LibreOffice red") << lo << "roter Text"
                                     << "colour" << QVariant(QStringLiteral("#ff0000"));
    // An automatic colour sets no foreground, so the property reads as an empty string.
    QTest::newRow("LibreOffice automatic colour left open") << lo << "Normaler Text"
                                                            << "colour" << QVariant(QString());
    const QString lists = QStringLiteral("lo_lists.rtf");
    QTest::newRow("LibreOffice strike-out") << lists << "durchgestrichen"
                                            << "strike" << QVariant(true);
    QTest::newRow("LibreOffice highlight") << lists << "markiert"
                                           << "background" << QVariant(QStringLiteral("#ffff00"));
    QTest::newRow("LibreOffice raised") << lists << "oben"
                                        << "vertical" << QVariant(QStringLiteral("super"));
    QTest::newRow("LibreOffice lowered") << lists << "unten"
                                         << "vertical" << QVariant(QStringLiteral("sub"));
    // The leading space is checked too, so sub-script must end exactly where the lowered run ends.
    QTest::newRow("LibreOffice back on the line") << lists << " und tief"
                                                  << "vertical" << QVariant(QStringLiteral("normal"));

    const QString pd = QStringLiteral("pandoc_formats.rtf");
    QTest::newRow("pandoc bold") << pd << "fettem Wort"
                                 << "bold" << QVariant(true);
    QTest::newRow("pandoc italic") << pd << "kursivem Wort"
                                   << "italic" << QVariant(true);
    QTest::newRow("pandoc underline") << pd << "unterstrichenem Wort"
                                      << "underline" << QVariant(true);
    QTest::newRow("pandoc plain") << pd << "Normaler Text mit "
                                  << "bold" << QVariant(false);
    QTest::newRow("pandoc heading 1 size")
        << pd << QString::fromUtf8("Überschrift Eins") << "points" << QVariant(18.0);
    QTest::newRow("pandoc heading 2 size") << pd << "Zweite Ebene"
                                           << "points" << QVariant(16.0);
    QTest::newRow("pandoc default size") << pd << "Erster Punkt"
                                         << "points" << QVariant(12.0);
    QTest::newRow("pandoc code font") << pd << "Code"
                                      << "family" << QVariant(QStringLiteral("Courier"));
    QTest::newRow("pandoc link") << pd << "Verweis"
                                 << "href" << QVariant(QStringLiteral("https://example.org"));
    // The text right after the link must carry no href, so the link stops where its field ends.
    QTest::newRow("pandoc no link after it") << pd << " und "
                                             << "href" << QVariant(QString());

    const QString wp = QStringLiteral("wordpad_pn.rtf");
    QTest::newRow("WordPad size") << wp << "Einkaufsliste"
                                  << "points" << QVariant(11.0);
    QTest::newRow("WordPad bold") << wp << "Fett zentriert"
                                  << "bold" << QVariant(true);
    QTest::newRow("WordPad bold off") << wp << "Kursiv"
                                      << "bold" << QVariant(false);
    QTest::newRow("WordPad italic") << wp << "Kursiv"
                                    << "italic" << QVariant(true);
    QTest::newRow("WordPad font") << wp << "Erstens"
                                  << "family" << QVariant(QStringLiteral("Arial"));
}

void TestRtfReader::characterFormats()
{
    QFETCH(QString, fixture);
    QFETCH(QString, text);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);

    QTextDocument document;
    QVERIFY(LoadRtfFile(fixturePath(fixture), &document));
    // Only the first case-sensitive match is checked.
    const QTextCursor found = document.find(text, 0, QTextDocument::FindCaseSensitively);
    QVERIFY2(!found.isNull(), qPrintable(rawText(document)));
    for (int position = found.selectionStart(); position < found.selectionEnd(); ++position) {
        QTextCursor at(&document);
        // QTextCursor::charFormat gives the format of the character before the cursor, so the
        // cursor is placed one past each position to read that character's own format.
        at.setPosition(position + 1);
        const QVariant actual = charProperty(at.charFormat(), document.defaultFont(), property);
        QVERIFY2(actual == expected, qPrintable(QStringLiteral("at '%1' of '%2': %3 instead of %4")
                                                    .arg(document.characterAt(position))
                                                    .arg(text, actual.toString(), expected.toString())));
    }
}

void TestRtfReader::paragraphFormats_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    const QString lo = QStringLiteral("lo_formats.rtf");
    QTest::newRow("LibreOffice left") << lo << "Normaler Text"
                                      << "align" << QVariant(QStringLiteral("left"));
    QTest::newRow("LibreOffice centred") << lo << "Zentrierte Zeile"
                                         << "align" << QVariant(QStringLiteral("center"));
    QTest::newRow("LibreOffice right")
        << lo << QString::fromUtf8("Rechtsbündige Zeile") << "align" << QVariant(QStringLiteral("right"));
    // 76 matches 2 cm at 96 pixels per inch (75.6), rounded.
    QTest::newRow("LibreOffice indent 2 cm")
        << lo << QString::fromUtf8("Eingerückter Absatz") << "textLeft" << QVariant(76);
    QTest::newRow("LibreOffice heading by style")
        << lo << QString::fromUtf8("Überschrift") << "heading" << QVariant(1);
    QTest::newRow("LibreOffice body is no heading") << lo << "Normaler Text"
                                                    << "heading" << QVariant(0);
    QTest::newRow("LibreOffice bullets") << lo << "Erster Punkt"
                                         << "list" << QVariant(QStringLiteral("disc"));
    QTest::newRow("LibreOffice bullet list goes on") << lo << "Erster Punkt"
                                                     << "sameListAsNext" << QVariant(true);
    QTest::newRow("LibreOffice bullet text start") << lo << "Erster Punkt"
                                                   << "textLeft" << QVariant(47);
    QTest::newRow("LibreOffice item keeps its text") << lo << "Zweiter Punkt"
                                                     << "text" << QVariant(QStringLiteral("Zweiter Punkt"));
    QTest::newRow("LibreOffice numbers") << lo << "Schritt eins"
                                         << "list" << QVariant(QStringLiteral("decimal"));
    QTest::newRow("LibreOffice third number") << lo << "Schritt drei"
                                              << "itemText" << QVariant(QStringLiteral("3."));
    QTest::newRow("LibreOffice lists apart") << lo << "Zweiter Punkt"
                                             << "sameListAsNext" << QVariant(false);
    QTest::newRow("LibreOffice plain after list") << lo << "Umlaute"
                                                  << "list" << QVariant(QStringLiteral("none"));

    const QString lists = QStringLiteral("lo_lists.rtf");
    QTest::newRow("LibreOffice justified") << lists << "Blocksatz"
                                           << "align" << QVariant(QStringLiteral("justify"));
    QTest::newRow("LibreOffice first line indent") << lists << "Erste Zeile"
                                                   << "textIndent" << QVariant(38);
    // listIndent is the nesting level: 1 for the outer list, 2 for the inner one.
    QTest::newRow("LibreOffice outer level") << lists << "Obst"
                                             << "listIndent" << QVariant(1);
    QTest::newRow("LibreOffice inner level")
        << lists << QString::fromUtf8("Äpfel") << "listIndent" << QVariant(2);
    QTest::newRow("LibreOffice inner text start")
        << lists << QString::fromUtf8("Äpfel") << "textLeft" << QVariant(95);
    // Gemüse's list begins with Obst, so the outer list goes on past the nested items. The
    // trailing space after Obst is part of the expected item text.
    QTest::newRow("LibreOffice outer level goes on")
        << lists << QString::fromUtf8("Gemüse") << "firstItem" << QVariant(QStringLiteral("Obst "));
    QTest::newRow("LibreOffice letters") << lists << "Punkt b"
                                         << "itemText" << QVariant(QStringLiteral("b."));
    QTest::newRow("LibreOffice roman") << lists << "Teil zwei"
                                       << "itemText" << QVariant(QStringLiteral("II."));

    const QString pd = QStringLiteral("pandoc_formats.rtf");
    QTest::newRow("pandoc heading 1") << pd << QString::fromUtf8("Überschrift") << "heading" << QVariant(1);
    QTest::newRow("pandoc heading 2") << pd << "Zweite Ebene"
                                      << "heading" << QVariant(2);
    // Hanging bullet: with textLeft 24 and textIndent -24, the first line starts at 0, and the
    // left tab stop at 24 lines the text up after the bullet.
    QTest::newRow("pandoc hanging bullet") << pd << "Erster Punkt"
                                           << "textIndent" << QVariant(-24);
    QTest::newRow("pandoc bullet indent") << pd << "Erster Punkt"
                                          << "textLeft" << QVariant(24);
    QTest::newRow("pandoc nested indent") << pd << "Unterpunkt"
                                          << "textLeft" << QVariant(48);
    QTest::newRow("pandoc tab stop after the bullet") << pd << "Erster Punkt"
                                                      << "tabs" << QVariant(QStringLiteral("24l"));
    QTest::newRow("pandoc block quote") << pd << "Zitat"
                                        << "textLeft" << QVariant(48);

    const QString wp = QStringLiteral("wordpad_pn.rtf");
    QTest::newRow("WordPad bullets") << wp << QString::fromUtf8("Brötchen") << "list"
                                     << QVariant(QStringLiteral("disc"));
    QTest::newRow("WordPad bullet text")
        << wp << QString::fromUtf8("Brötchen") << "text" << QVariant(QString::fromUtf8("Brötchen"));
    QTest::newRow("WordPad bullets go on")
        << wp << QString::fromUtf8("Brötchen") << "sameListAsNext" << QVariant(true);
    // Käse ends the bullet list; the numbered items after it form a new list.
    QTest::newRow("WordPad new list for numbers")
        << wp << QString::fromUtf8("Käse") << "sameListAsNext" << QVariant(false);
    QTest::newRow("WordPad numbers") << wp << "Zweitens"
                                     << "list" << QVariant(QStringLiteral("decimal"));
    QTest::newRow("WordPad second number") << wp << "Zweitens"
                                           << "itemText" << QVariant(QStringLiteral("2."));
    QTest::newRow("WordPad text start") << wp << "Zweitens"
                                        << "textLeft" << QVariant(48);
    QTest::newRow("WordPad centred") << wp << "Fett zentriert"
                                     << "align" << QVariant(QStringLiteral("center"));
    QTest::newRow("WordPad plain after list") << wp << "Fett zentriert"
                                              << "list" << QVariant(QStringLiteral("none"));

    const QString unknown = QStringLiteral("unknown_destinations.rtf");
    QTest::newRow("heading from a style sheet name") << unknown << "Titel als Stil"
                                                     << "heading" << QVariant(1);
}

void TestRtfReader::paragraphFormats()
{
    QFETCH(QString, fixture);
    QFETCH(QString, text);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);

    QTextDocument document;
    QVERIFY(LoadRtfFile(fixturePath(fixture), &document));
    // blockWith finds the block holding the text. On failure the whole text is printed, and on a
    // mismatch the block's look as given by describe().
    const QTextBlock block = blockWith(document, text);
    QVERIFY2(block.isValid(), qPrintable(rawText(document)));
    const QVariant actual = blockProperty(block, document, property);
    QVERIFY2(actual == expected,
             qPrintable(QStringLiteral("%1 instead of %2 in %3")
                            .arg(actual.toString(), expected.toString(), describe(lookOf(block, document)))));
}

void TestRtfReader::escapesAndCodePages_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("codec"); // needed from the platform, or empty

    QTest::newRow("\\'xx in Windows-1252")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252 \\'e4\\'f6\\'fc\\'df \\'80 \\'84x\\'93}")
        << QString::fromUtf8("äöüß € „x“") << QByteArray();
    // The literal is split after \xdf because a C++ hex escape takes every following hex digit,
    // and e would join it. The raw bytes are read in the ANSI code page.
    QTest::newRow("raw 8-bit text") << QByteArray("{\\rtf1\\ansi Gr\xfc\xdf"
                                                  "e}")
                                    << QString::fromUtf8("Grüße") << QByteArray();
    QTest::newRow("\\u with the default \\uc1")
        << QByteArray("{\\rtf1 \\u8364?x}") << QString::fromUtf8("€x") << QByteArray();
    QTest::newRow("\\uc2 skips two bytes")
        << QByteArray("{\\rtf1\\uc2 \\u8364\\'80\\'80x}") << QString::fromUtf8("€x") << QByteArray();
    QTest::newRow("\\uc0 skips nothing")
        << QByteArray("{\\rtf1\\uc0 \\u8364 x}") << QString::fromUtf8("€x") << QByteArray();
    // The group ends after one of the three characters to skip, which stops the skipping, so b and
    // c are shown.
    QTest::newRow("a group end stops the skipping")
        << QByteArray("{\\rtf1\\uc3 {\\u8364 a}bc}") << QString::fromUtf8("€bc") << QByteArray();
    QTest::newRow("\\uc is kept per group")
        << QByteArray("{\\rtf1 {\\uc2 \\u228 xx}\\u246 ?y}") << QString::fromUtf8("äöy") << QByteArray();
    QTest::newRow("an escape counts as one skipped character")
        << QByteArray("{\\rtf1 \\u8364\\'80 x}") << QString::fromUtf8("€ x") << QByteArray();
    QTest::newRow("negative \\u") << QByteArray("{\\rtf1 \\u-3913 ?}") << QString(QChar(0xF0B7))
                                  << QByteArray();
    // -10179 and -8704 become 0xD83D and 0xDE00, a surrogate pair that forms one character.
    QTest::newRow("surrogate pair") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QString::fromUtf8("😀")
                                    << QByteArray();
    QTest::newRow("control symbols") << QByteArray("{\\rtf1 a\\~b\\-c\\_d\\{\\}\\\\}")
                                     << QString::fromUtf8("a\u00A0b\u00ADc\u2011d{}\\") << QByteArray();
    QTest::newRow("named characters")
        << QByteArray("{\\rtf1 \\ldblquote Zitat\\rdblquote \\endash \\emdash \\bullet \\lquote x\\rquote}")
        << QString::fromUtf8("“Zitat”–—•‘x’") << QByteArray();
    // \line becomes U+2028, a break inside the paragraph, while \par starts a new paragraph.
    QTest::newRow("tab, line and paragraph") << QByteArray("{\\rtf1 a\\tab b\\line c\\par d}")
                                             << QString::fromUtf8("a\tb\u2028c\nd") << QByteArray();
    // Raw CR and LF are skipped, but a backslash followed by a line end counts as a paragraph
    // break.
    QTest::newRow("line ends in the file are no text")
        << QByteArray("{\\rtf1 a\r\nb\nc\\\r\nd}") << QStringLiteral("abc\nd") << QByteArray();
    // The first space ends \b and is consumed; the second space is text.
    QTest::newRow("a space ends a control word")
        << QByteArray("{\\rtf1\\b  zwei\\b0 x}") << QStringLiteral(" zweix") << QByteArray();
    QTest::newRow("Mac code page") << QByteArray("{\\rtf1\\mac \\'8a\\'9a}") << QString::fromUtf8("äö")
                                   << QByteArray("macintosh");
    QTest::newRow("code page 1251") << QByteArray(
                                           "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}")
                                    << QString::fromUtf8("Привет") << QByteArray("windows-1251");
    // \fcharset238 on font 1 makes escapes in that font read as Windows-1250. Back on font 0, they
    // are read in the document's 1252 again.
    QTest::newRow("code page of a font's charset")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset238 Arial CE;}}"
                      "\\f1 \\'b3\\'f3d\\'9f\\f0 \\'e4}")
        << QString::fromUtf8("łódźä") << QByteArray("windows-1250");
    // In code page 932, two escaped bytes together make one character.
    QTest::newRow("double-byte code page") << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'93\\'fa\\'96\\'7b}")
                                           << QString::fromUtf8("日本") << QByteArray("Shift_JIS");
}

void TestRtfReader::escapesAndCodePages()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QFETCH(QByteArray, codec);
    // QStringDecoder is invalid when the platform lacks the named converter; the row is then
    // skipped rather than failed.
    if (!codec.isEmpty() && !QStringDecoder(codec.constData()).isValid())
        QSKIP("this platform has no converter for the code page");
    QTextDocument document;
    QVERIFY(ReadRtf(rtf, &document));
    QCOMPARE(rawText(document), text);
}

void TestRtfReader::damaged_data()
{
    // isRtf is whether ReadRtf accepts the data at all, which takes the signature at the very
    // start. Each kept piece must survive somewhere in the text.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("isRtf");
    QTest::addColumn<QStringList>("kept");

    QTest::newRow("cut off in the middle")
        << fixtureBytes("damaged_truncated.rtf") << true
        << QStringList{QString::fromUtf8("Überschrift Eins\nNormaler Text mit fettem W")};
    QTest::newRow("braces lost and added")
        << fixtureBytes("damaged_braces.rtf") << true
        << QStringList{QStringLiteral("fettem Wort, kursivem Wort"), QString::fromUtf8("Umlaute: äöü")};
    QTest::newRow("binary garbage") << fixtureBytes("damaged_garbage.rtf") << true
                                    << QStringList{QString::fromUtf8("Vor dem Müll\n")};
    // 200000 nested groups must not exhaust the reader; the text inside them and after them still
    // reads.
    QTest::newRow("deep nesting") << QByteArray("{\\rtf1 ") + QByteArray(200000, '{') + "tief" +
                                         QByteArray(200000, '}') + " nachher}"
                                  << true << QStringList{QStringLiteral("tief nachher")};
    QTest::newRow("nesting never closed") << QByteArray("{\\rtf1 Anfang ") + QByteArray(1000000, '{') << true
                                          << QStringList{QStringLiteral("Anfang")};
    // Values far beyond int range in many kinds of parameter must neither crash the reader nor
    // lose the text. The paragraphs through Tab keep their breaks and the tab.
    QTest::newRow("huge numbers")
        << QByteArray("{\\rtf1\\fs99999999999999999999 Gross\\par\\li-99999999999 Links\\par"
                      "\\sl-2147483649\\sa99999999999 Zeilen\\par\\cf2147483648\\highlight-5 Farbe\\par"
                      "\\ls99999999\\ilvl-7 Liste\\par\\tx99999999999999\\tab Tab\\par"
                      "\\u99999999999 \\uc999999999\\u65 Weg}")
        << true << QStringList{QStringLiteral("Gross\nLinks\nZeilen\nFarbe\nListe\n\tTab\n")};
    // \bin claims 999999999 bytes where only two follow; the text before the group stays.
    QTest::newRow("huge picture data") << QByteArray("{\\rtf1 Vorher {\\pict\\bin999999999 ab") << true
                                       << QStringList{QStringLiteral("Vorher ")};
    // A negative \bin length reads no bytes, and B is still shown.
    QTest::newRow("negative binary length")
        << QByteArray("{\\rtf1 A\\bin-5 B}") << true << QStringList{QStringLiteral("AB")};
    QTest::newRow("escape cut off") << QByteArray("{\\rtf1 A\\'") << true << QStringList{QStringLiteral("A")};
    QTest::newRow("half an escape") << QByteArray("{\\rtf1 A\\'4") << true
                                    << QStringList{QStringLiteral("A")};
    QTest::newRow("backslash at the end")
        << QByteArray("{\\rtf1 A\\") << true << QStringList{QStringLiteral("A")};
    QTest::newRow("endless control word") << QByteArray("{\\rtf1 A\\") + QByteArray(100000, 'x') + " B}"
                                          << true << QStringList{QStringLiteral("AB")};
    // The signature alone is accepted and gives no text.
    QTest::newRow("only the signature") << QByteArray("{\\rtf") << true << QStringList{};
    QTest::newRow("text after the document's end")
        << QByteArray("{\\rtf1 Drin}}}} Draussen") << true << QStringList{QStringLiteral("Drin")};
    // The explicit size 12 keeps the embedded zero bytes, which would otherwise end the C string.
    // They must not separate A from B in the text.
    QTest::newRow("zero bytes") << QByteArray("{\\rtf1 A\0\0B}", 12) << true
                                << QStringList{QStringLiteral("AB")};
    // \ls1 names no defined list override and \ilvl999 no level, yet the paragraph's text must
    // still appear.
    QTest::newRow("list of an unknown list table")
        << QByteArray("{\\rtf1{\\*\\listtable{\\listlevel\\levelnfc23{\\leveltext\\'ff;}}}\\ls1\\ilvl999 "
                      "Punkt\\par}")
        << true << QStringList{QStringLiteral("Punkt")};
    // The level text holds fewer bytes than its length byte declares; both items are still read.
    QTest::newRow("level text longer than given")
        << QByteArray(
               "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'ff\\'00;}}\\listid1}}"
               "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\ls1 Eins\\par\\ls1 Zwei\\par}")
        << true << QStringList{QStringLiteral("Eins\nZwei")};
    // A field with an instruction but no result shows nothing of the field, and the text on both
    // sides joins.
    QTest::newRow("field without result") << QByteArray("{\\rtf1 A{\\field{\\*\\fldinst HYPERLINK}}B}")
                                          << true << QStringList{QStringLiteral("AB")};
    QTest::newRow("old numbering without paragraph")
        << QByteArray("{\\rtf1{\\*\\pn\\pnlvlbody{\\pntxta.}{\\pntxtb") << true << QStringList{};
    // Data not starting with the signature is refused: ReadRtf returns false and sets an error,
    // and damaged() checks that the document is left empty.
    QTest::newRow("plain text") << QByteArray("Hallo Welt") << false << QStringList{};
    QTest::newRow("empty file") << QByteArray() << false << QStringList{};
    // The explicit size 16 keeps the zero bytes inside the literal.
    QTest::newRow("binary file") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << false << QStringList{};
    // The signature must open the data, not merely appear somewhere in it.
    QTest::newRow("signature only in the middle")
        << QByteArray("Hallo {\\rtf1 Welt}") << false << QStringList{};
}

void TestRtfReader::damaged()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, isRtf);
    QFETCH(QStringList, kept);

    QTextDocument document;
    // Old content is set first, to show the document is cleared both when reading succeeds and
    // when it fails.
    document.setPlainText(QStringLiteral("alter Inhalt"));
    QString error;
    QCOMPARE(ReadRtf(data, &document, &error), isRtf);
    const QString text = rawText(document);
    if (!isRtf) {
        QVERIFY(text.isEmpty());
        QVERIFY(!error.isEmpty());
    }
    // No backslash may reach the text in any row, whether accepted or refused.
    QVERIFY(!text.contains(QLatin1Char('\\')));
    QVERIFY(!text.contains(QStringLiteral("alter Inhalt")));
    for (const QString &piece : kept)
        QVERIFY2(text.contains(piece), qPrintable(text));
}

void TestRtfReader::cutAnywhere_data()
{
    QTest::addColumn<QString>("fixture");
    for (const char *fixture : {"lo_formats.rtf", "lo_lists.rtf", "pandoc_formats.rtf", "wordpad_pn.rtf",
                                "unknown_destinations.rtf"})
        QTest::newRow(fixture) << fixture;
}

// A page cut off at any byte is read without failing, shows no RTF syntax,
// and shows what it still holds of the complete page's text.
void TestRtfReader::cutAnywhere()
{
    QFETCH(QString, fixture);
    const QByteArray whole = fixtureBytes(fixture);
    QVERIFY(!whole.isEmpty());
    QTextDocument complete;
    QVERIFY(ReadRtf(whole, &complete));
    const QString completeText = rawText(complete);

    // Lengths 5, 8, 11 and so on, up to the full size. Even 5 bytes hold {\rtf, which the damaged
    // row with only the signature shows is accepted, so every cut must be accepted.
    for (qsizetype length = 5; length < whole.size(); length += 3) {
        QTextDocument document;
        QVERIFY(ReadRtf(whole.left(length), &document));
        const QString text = rawText(document);
        QVERIFY2(!text.contains(QLatin1Char('\\')) && !text.contains(QLatin1Char('{')),
                 qPrintable(QStringLiteral("cut at %1: %2").arg(length).arg(text)));
        // Each paragraph read in full appears in the complete page.
        const QStringList paragraphs = text.split(QLatin1Char('\n'));
        // The last piece is left out because the cut may end inside it.
        for (qsizetype i = 0; i + 1 < paragraphs.size(); ++i)
            QVERIFY2(completeText.contains(paragraphs.at(i)),
                     qPrintable(QStringLiteral("cut at %1: '%2'").arg(length).arg(paragraphs.at(i))));
    }
}

// Random byte changes anywhere after the signature: the reader never
// crashes or hangs and always gives a result.
void TestRtfReader::randomlyDamaged()
{
    // A fixed seed, so every run damages the same bytes and a failure repeats.
    QRandomGenerator random(20100205);
    const QList<QByteArray> pages = {fixtureBytes("lo_formats.rtf"), fixtureBytes("lo_lists.rtf"),
                                     fixtureBytes("pandoc_formats.rtf"), fixtureBytes("wordpad_pn.rtf"),
                                     fixtureBytes("unknown_destinations.rtf")};
    // sizeof counts the literal's closing zero, so bounded(sizeof - 1) picks only the listed
    // characters.
    static const char specials[] = "{}\\'*;0123456789-ux ";
    for (int round = 0; round < 600; ++round) {
        // Rounds cycle through the five pages in turn.
        QByteArray data = pages.at(round % pages.size());
        const int changes = 1 + random.bounded(30);
        for (int i = 0; i < changes; ++i) {
            // Positions start at 6, so the first six bytes, {\rtf1, stay whole and the data is
            // still accepted.
            const qsizetype at = 6 + random.bounded(data.size() - 6);
            // Half the changes put in syntax, the others any byte.
            data[at] = random.bounded(2) ? specials[random.bounded(int(sizeof specials) - 1)]
                                         : char(random.bounded(256));
        }
        QTextDocument document;
        QVERIFY(ReadRtf(data, &document));
    }
}

// A damaged file can hold millions of paragraphs or characters; the reader
// shows the beginning and stops instead of keeping the program busy.
void TestRtfReader::veryLongPagesAreCut()
{
    QTextDocument paragraphs;
    QVERIFY(ReadRtf("{\\rtf1 Anfang" + QByteArray("\\par ").repeated(300000) + "Ende}", &paragraphs));
    // The bounds only require a cut somewhere between 10000 paragraphs and the full 300000, with
    // the beginning kept.
    QVERIFY(paragraphs.blockCount() >= 10000 && paragraphs.blockCount() < 300000);
    QVERIFY(paragraphs.toPlainText().startsWith(QStringLiteral("Anfang\n")));

    QTextDocument characters;
    QVERIFY(ReadRtf("{\\rtf1 " + QByteArray(20000000, 'x') + "}", &characters));
    // The same for characters: at least 100000 are kept, but fewer than the 20000000 given.
    QVERIFY(characters.characterCount() >= 100000 && characters.characterCount() < 20000000);
}

// Editors put a byte-order mark, blanks or line ends before the page. The
// reader once parsed a copy of the page that was freed before it was read:
// garbage on the screen, and a crash with a large page.
void TestRtfReader::leadingBytesBeforeThePage_data()
{
    QTest::addColumn<QByteArray>("lead");
    QTest::addColumn<int>("size"); // characters of the page's text
    QTest::newRow("blank") << QByteArray(" ") << 10;
    QTest::newRow("line end") << QByteArray("\r\n") << 10;
    QTest::newRow("tab") << QByteArray("\t") << 10;
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF") << 10;
    QTest::newRow("byte-order mark and line ends") << QByteArray("\xEF\xBB\xBF\r\n\r\n") << 10;
    QTest::newRow("line end before a large page") << QByteArray("\r\n") << 1500000;
}

void TestRtfReader::leadingBytesBeforeThePage()
{
    QFETCH(QByteArray, lead);
    QFETCH(int, size);
    // "Seite " is six bytes, so size / 6 copies give about size characters: 10 gives one copy, and
    // 1500000 gives 250000.
    const QByteArray words = QByteArray("Seite ").repeated(size / 6);
    QTextDocument document;
    QString error;
    QVERIFY2(ReadRtf(lead + "{\\rtf1\\ansi " + words + "Ende}", &document, &error), qPrintable(error));
    // An exact comparison, so none of the lead bytes may reach the text.
    QCOMPARE(document.toPlainText(), QString::fromLatin1(words + "Ende"));
}

void TestRtfReader::replacesContentAndKeepsDefaultFont()
{
    QTextDocument document;
    // A default font and old text are set before reading. Afterwards the text must be replaced by
    // a single block, the font kept, and the document left unmodified with no undo step.
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(19);
    document.setDefaultFont(font);
    document.setPlainText(QStringLiteral("vorher"));
    QVERIFY(ReadRtf("{\\rtf1 neu}", &document));
    QCOMPARE(document.toPlainText(), QStringLiteral("neu"));
    QCOMPARE(document.blockCount(), 1);
    QCOMPARE(document.defaultFont(), font);
    QVERIFY(!document.isModified());
    QVERIFY(!document.isUndoAvailable());
}

void TestRtfReader::loadFileErrors()
{
    QTemporaryDir dir;
    QTextDocument document;
    document.setPlainText(QStringLiteral("vorher"));
    QString error;
    // A missing file fails with an error and still empties the document, which held text before.
    QVERIFY(!LoadRtfFile(dir.filePath(QStringLiteral("fehlt.rtf")), &document, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(document.isEmpty());

    error.clear();
    QVERIFY(!LoadRtfFile(dir.path(), &document, &error)); // a folder
    QVERIFY(!error.isEmpty());
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
