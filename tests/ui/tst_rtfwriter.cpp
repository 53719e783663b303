// The RTF writer of the help-page editor: what it writes reads back with the
// same text and the same look, for pages made in the program and for pages
// that came from word processors, and it stays within Windows-1252.

#include "RtfReader.h"
#include "RtfTestSupport.h"
#include "RtfWriter.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

using namespace RtfTest;

namespace {

QFont helpWindowFont()
{
    // Both the written document and the one read back get this default font, so any difference the
    // comparison finds comes from the RTF and not from unequal defaults.
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(19);
    return font;
}

// Compares two documents by what they show; names the first difference.
void compareLooks(const QTextDocument &expected, const QTextDocument &actual)
{
    // Text is compared first. A failing QTest macro returns only from this helper, so the calling
    // test goes on running but is already marked failed.
    QCOMPARE(rawText(actual), rawText(expected));

    const QList<BlockLook> expectedBlocks = blockLooks(expected);
    const QList<BlockLook> actualBlocks = blockLooks(actual);
    // The loop indexes the actual list with the expected list's index, so the sizes must match
    // first or at() would run past the end.
    QCOMPARE(actualBlocks.size(), expectedBlocks.size());
    // The two block iterators are advanced once per pass at the end of the loop, together with the
    // index i.
    QTextBlock expectedBlock = expected.begin();
    QTextBlock actualBlock = actual.begin();
    for (qsizetype i = 0; i < expectedBlocks.size(); ++i) {
        QVERIFY2(actualBlocks.at(i) == expectedBlocks.at(i),
                 qPrintable(QStringLiteral("paragraph %1:\n  expected %2\n  actual   %3")
                                .arg(i)
                                .arg(describe(expectedBlocks.at(i)), describe(actualBlocks.at(i)))));
        // The end mark of a paragraph gives an empty line its height.
        const CharLook expectedMark = lookOf(expectedBlock.charFormat(), expected.defaultFont());
        // Only family and point size of the paragraph mark are compared, not its whole look.
        const CharLook actualMark = lookOf(actualBlock.charFormat(), actual.defaultFont());
        QVERIFY2(actualMark.family == expectedMark.family && actualMark.points == expectedMark.points,
                 qPrintable(QStringLiteral("end of paragraph %1: expected %2, actual %3")
                                .arg(i)
                                .arg(describe(expectedMark), describe(actualMark))));
        expectedBlock = expectedBlock.next();
        actualBlock = actualBlock.next();
    }

    const QList<CharLook> expectedChars = charLooks(expected);
    const QList<CharLook> actualChars = charLooks(actual);
    QCOMPARE(actualChars.size(), expectedChars.size());
    // The label for a failing character takes text.mid(i, 1) from the text with paragraph breaks
    // removed, indexed by the same i as the look lists.
    const QString text = rawText(expected).remove(QLatin1Char('\n'));
    for (qsizetype i = 0; i < expectedChars.size(); ++i)
        QVERIFY2(
            actualChars.at(i) == expectedChars.at(i),
            qPrintable(QStringLiteral("character %1 '%2':\n  expected %3\n  actual   %4")
                           .arg(i)
                           .arg(text.mid(i, 1), describe(expectedChars.at(i)), describe(actualChars.at(i)))));
}

} // namespace

// Each test writes a document with WriteRtf, reads or loads the result back, and compares it with
// what was written. Each _data slot supplies the rows for the test of the same name.
class TestRtfWriter : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void wordProcessorPages_data();
    void wordProcessorPages();
    void escapes_data();
    void escapes();
    void editedPageIsSaved();
    void saveFailure();
};

void TestRtfWriter::roundTrip_data()
{
    // The prefix decides how roundTrip builds the original document. Both prefixes are five
    // characters long, which is why roundTrip strips them with mid(5).
    QTest::addColumn<QString>(
        "content"); // HTML; plain text after "text:"; a line with tab stops after "tabs:"

    QTest::newRow("plain paragraph") << "<p>Einfacher Text</p>";
    QTest::newRow("character formats")
        << "<p>normal <b>fett</b> <i>kursiv</i> <u>unterstrichen</u> <s>durchgestrichen</s> x<sup>hoch</sup> "
           "x<sub>tief</sub> <b><i><u>alles</u></i></b></p>";
    QTest::newRow("sizes and fonts")
        << "<p><span style='font-size:8pt'>klein</span> <span style='font-size:26pt'>gross</span> "
           "<span style='font-size:40px'>Pixel</span> <span style='font-family:Arial'>Arial</span> "
           "<span style=\"font-family:'Courier New'\">Courier</span></p>";
    QTest::newRow("colours")
        << "<p><span style='color:#ff0000'>rot</span> <span style='color:#1f4974'>blau</span> "
           "<span style='background-color:#ffff00'>gelb</span> ohne Farbe</p>";
    QTest::newRow("alignment") << "<p align=center>Mitte</p><p align=right>Rechts</p>"
                                  "<p align=justify>Blocksatz über mehrere Wörter</p><p>Links</p>";
    QTest::newRow("indents and spacing")
        << "<p style='margin-left:30px; margin-right:20px; text-indent:-15px; margin-top:12px; "
           "margin-bottom:9px'>Eingerückt</p><p style='text-indent:25px'>Erste Zeile</p>";
    QTest::newRow("line height") << "<p style='line-height:150%'>Anderthalbzeilig</p>";
    QTest::newRow("headings") << "<h1>Titel</h1><h2>Unterteil</h2><h3>Dritte Ebene</h3><p>Text</p>";
    QTest::newRow("bullet lists") << "<ul><li>eins</li><li>zwei<ul><li>innen</li></ul></li><li>drei</li></ul>"
                                     "<p>dazwischen</p><ul type=circle><li>Kreis</li></ul>"
                                     "<ul type=square><li>Quadrat</li></ul>";
    QTest::newRow("numbered lists")
        << "<ol><li>a</li><li>b</li><li>c</li></ol><ol type=a><li>x</li><li>y</li></ol>"
           "<ol type=I><li>I</li><li>II</li></ol><ol type=i><li>i</li></ol>"
           "<ol type=A><li>A</li></ol>";
    // Holds characters inside Windows-1252, others outside it, and an emoji that takes a surrogate
    // pair in UTF-16.
    QTest::newRow("text beyond Windows-1252") << QString::fromUtf8("<p>äöüß ÄÖÜ € „Zitat“ – … Ω → 😀 ł</p>");
    // Braces, backslashes and a literal "\par" must come back as text, not act as RTF syntax.
    QTest::newRow("RTF syntax in the text") << "<p>{geschweift} \\Rückstrich\\ ; Semikolon \\par</p>";
    QTest::newRow("links") << "<p>Siehe <a href='https://example.org/x?a=1&amp;b=2'>hier</a> und "
                              "<a href='file:///C:/Hilfe/seite.rtf'>dort</a>.</p>";
    // U+2028 is Qt's line separator inside a paragraph, and U+00A0 is a fixed space.
    QTest::newRow("tabs, line breaks, fixed spaces") << QString::fromUtf8("text:a\tb\u2028c\u00A0d");
    // setPlainText splits at each newline: four newlines give five paragraphs, namely eins, two
    // empty ones, vier, and an empty last one.
    QTest::newRow("empty paragraphs") << "text:eins\n\n\nvier\n";
    // An empty string still gives a document with one empty paragraph.
    QTest::newRow("empty document") << "text:";
    QTest::newRow("tab stops") << "tabs:Name\tWert\tEinheit";
}

void TestRtfWriter::roundTrip()
{
    QFETCH(QString, content);
    QTextDocument original;
    original.setDefaultFont(helpWindowFont());
    if (content.startsWith(QStringLiteral("text:"))) {
        original.setPlainText(content.mid(5));
    } else if (content.startsWith(QStringLiteral("tabs:"))) {
        original.setPlainText(content.mid(5));
        // A new cursor sits at the start of the one-line text, so the margin and the three tab
        // stops (right, left, centre) go on its only paragraph.
        QTextBlockFormat format;
        format.setLeftMargin(20);
        format.setTabPositions({QTextOption::Tab(150, QTextOption::RightTab),
                                QTextOption::Tab(180, QTextOption::LeftTab),
                                QTextOption::Tab(300, QTextOption::CenterTab)});
        QTextCursor(&original).mergeBlockFormat(format);
    } else {
        original.setHtml(content);
    }

    // The same default font is set on the reading side, and the read document is compared with the
    // original, not with a second write.
    const QByteArray rtf = WriteRtf(&original);
    QTextDocument read;
    read.setDefaultFont(helpWindowFont());
    QVERIFY(ReadRtf(rtf, &read));
    compareLooks(original, read);
}

void TestRtfWriter::wordProcessorPages_data()
{
    QTest::addColumn<QString>("fixture");
    // Each name is looked up with fixturePath and becomes the row name.
    for (const char *fixture : {"lo_formats.rtf", "lo_lists.rtf", "pandoc_formats.rtf", "wordpad_pn.rtf",
                                "unknown_destinations.rtf"})
        QTest::newRow(fixture) << fixture;
}

// A page from a word processor, saved unchanged by the help-page editor,
// looks as it did.
void TestRtfWriter::wordProcessorPages()
{
    QFETCH(QString, fixture);
    QTextDocument page;
    page.setDefaultFont(helpWindowFont());
    // Here the reference is the page as the reader built it from the fixture, so the test checks
    // that the writer keeps what the reader produced.
    QVERIFY(LoadRtfFile(fixturePath(fixture), &page));
    QTextDocument saved;
    saved.setDefaultFont(helpWindowFont());
    QVERIFY(ReadRtf(WriteRtf(&page), &saved));
    compareLooks(page, saved);
}

void TestRtfWriter::escapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");

    // Characters in Windows-1252 are written as \' and two hex digits of their code page byte, for
    // example ä as e4 and € as 80.
    QTest::newRow("umlaut") << QString::fromUtf8("ä") << QByteArray("\\'e4");
    QTest::newRow("sharp s") << QString::fromUtf8("ß") << QByteArray("\\'df");
    QTest::newRow("euro in 1252") << QString::fromUtf8("€") << QByteArray("\\'80");
    QTest::newRow("German quotes") << QString::fromUtf8("„x“") << QByteArray("\\'84x\\'93");
    QTest::newRow("Greek beyond 1252") << QString::fromUtf8("Ω") << QByteArray("\\u937?");
    // U+F0B7 is 61623, which is above 32767, so it is written as 61623 - 65536 = -3913.
    QTest::newRow("arrow, signed 16 bit") << QString::fromUtf8("\uF0B7") << QByteArray("\\u-3913?");
    // U+1F600 becomes the surrogates D83D and DE00, which are 55357 and 56832, written as -10179
    // and -8704.
    QTest::newRow("surrogate pair") << QString::fromUtf8("😀") << QByteArray("\\u-10179?\\u-8704?");
    QTest::newRow("braces") << QStringLiteral("{x}") << QByteArray("\\{x\\}");
    QTest::newRow("backslash") << QStringLiteral("a\\b") << QByteArray("a\\\\b");
    QTest::newRow("tab") << QStringLiteral("a\tb") << QByteArray("a\\tab b");
    QTest::newRow("line break") << QString(QStringLiteral("a") + QChar::LineSeparator + QStringLiteral("b"))
                                << QByteArray("a\\line b");
    QTest::newRow("fixed space") << QString::fromUtf8("a\u00A0b") << QByteArray("a\\~b");
    QTest::newRow("soft hyphen") << QString::fromUtf8("a\u00ADb") << QByteArray("a\\-b");
}

void TestRtfWriter::escapes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    // No default font is set here, because the test checks only the bytes written, not the look.
    QTextDocument document;
    document.setPlainText(text);
    const QByteArray rtf = WriteRtf(&document);
    // The test looks only for the escape somewhere in the output, and a failure prints the whole
    // RTF.
    QVERIFY2(rtf.contains(written), rtf.constData());
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    // Every byte must be below 0x80, so each character beyond ASCII has to reach the file as an
    // escape.
    for (const char c : rtf)
        QVERIFY2(quint8(c) < 0x80, "the file holds only 7-bit characters");
}

// The help-page editor of test-run mode: a page is changed and saved, and
// the next reading shows the change and keeps the rest.
void TestRtfWriter::editedPageIsSaved()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hlp4.rtf"));
    // The test edits a copy in a temporary directory, which is removed when dir goes out of scope,
    // so the fixture itself is never overwritten.
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("lo_formats.rtf")), path));

    QTextDocument page;
    page.setDefaultFont(helpWindowFont());
    QVERIFY(LoadRtfFile(path, &page));
    // A fresh cursor stands in the first paragraph, so the merge centres only that paragraph.
    QTextCursor cursor(&page);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centred);
    cursor.movePosition(QTextCursor::End);
    // A new last paragraph is added after the loaded content. Its text mixes ö and ß from the code
    // page with Ω from outside it.
    cursor.insertBlock();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QString::fromUtf8("Neu: Größe Ω"), bold);
    QString error;
    QVERIFY2(SaveRtfFile(path, &page, &error), qPrintable(error));

    QTextDocument reread;
    reread.setDefaultFont(helpWindowFont());
    QVERIFY(LoadRtfFile(path, &reread));
    // The reread file is compared with the edited page in memory, so the loaded rest of the page
    // must survive as well as the edit.
    compareLooks(page, reread);
    QCOMPARE(alignmentName(reread.begin().blockFormat().alignment()), QStringLiteral("center"));
    QCOMPARE(reread.lastBlock().text(), QString::fromUtf8("Neu: Größe Ω"));
    // Only the first fragment of the new paragraph is checked, and any weight of Bold or more is
    // accepted.
    QVERIFY(reread.lastBlock().begin().fragment().charFormat().fontWeight() >= QFont::Bold);
}

void TestRtfWriter::saveFailure()
{
    QTemporaryDir dir;
    QTextDocument page;
    page.setPlainText(QStringLiteral("Text"));
    QString error;
    // The subdirectory fehlt is never created, so the save must fail, report a message, and leave
    // no file behind.
    QVERIFY(!SaveRtfFile(dir.filePath(QStringLiteral("fehlt/hlp1.rtf")), &page, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("fehlt/hlp1.rtf"))));
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestRtfWriter)
#include "tst_rtfwriter.moc"
