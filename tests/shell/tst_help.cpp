/*
 * Tests how help keys map to help page files and how the modal help window behaves in read-only
 * and test-run modes. Each test gets its own temporary directory as HlpPath and a fresh
 * RecordingMessages that collects messages and supplies answers; test-run mode is switched off
 * before and after every test. Pages are written by writePage as small RTF files. showHelp calls
 * ShowHelp, hands the open THelpWin to a test action through a polling timer, and closes the
 * window with OK if the action left it open.
 */
#include "Fonts.h"
#include "HelpWin.h"
#include "MediaCatalogue.h"
#include "RecordingMessages.h"
#include "RtfReader.h"
#include "ShowHelp.h"
#include "TestRun.h"

#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextLayout>
#include <QtTest>

// The help launcher and window: which key opens which page, the page shown
// read-only, and in test-run mode the editor that writes the page back.
class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests: installs the font substitutes and calls InstallHelpWindow, so
    // every ShowHelp in this run uses THelpWin.
    void initTestCase();
    void init();
    void cleanup();

    void pageOfKey_data();
    void pageOfKey();

    void showsPageReadOnly();
    void aLongPageOpensAtItsTopInAReadingColumn();
    void thePageScrollsWithTheKeyboard_data();
    void thePageScrollsWithTheKeyboard();
    void readingMargin_data();
    void readingMargin();
    void keysWithoutPageOpenNothing_data();
    void keysWithoutPageOpenNothing();
    void missingPageIsReportedAndWindowOpensEmpty();
    void testRunSavesOnlyAfterYes_data();
    void testRunSavesOnlyAfterYes();

private:
    QString writePage(const QString &name, const QString &text);
    // Runs ShowHelp(key) and acts on the help window it opens; returns
    // whether a window opened at all.
    bool showHelp(const QString &key, const std::function<void(THelpWin *)> &action);

    QTemporaryDir *m_dir = nullptr;
    RecordingMessages *m_messages = nullptr;
};

void TestHelp::initTestCase()
{
    Fonts::installSubstitutes();
    InstallHelpWindow();
}

void TestHelp::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    // The trailing slash is needed because writePage and the expected paths in pageOfKey append
    // page names to HlpPath directly.
    HlpPath = m_dir->path() + QLatin1Char('/');
    m_messages = new RecordingMessages;
    // Each test starts in read-only mode; only testRunSavesOnlyAfterYes switches test-run mode on,
    // and cleanup switches it off again.
    SetTestRun(false);
}

void TestHelp::cleanup()
{
    SetTestRun(false);
    delete m_messages;
    // Deleting the QTemporaryDir removes every page the test wrote.
    delete m_dir;
}

QString TestHelp::writePage(const QString &name, const QString &text)
{
    const QString path = HlpPath + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // The text goes into a minimal RTF document with an Arial font table at \fs24, which is 12
    // point in half-points. toLatin1 drops characters outside Latin-1, so accented letters must
    // already be RTF escapes such as \'e4. An unopenable file returns an empty path.
    file.write("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 " +
               text.toLatin1() + "\\par}");
    return path;
}

bool TestHelp::showHelp(const QString &key, const std::function<void(THelpWin *)> &action)
{
    // Watches for the help window while ShowHelp runs; the watch ends with
    // this call, also when no window opens.
    bool opened = false;
    QTimer watch;
    // Polls every 10 ms. The timer fires while ShowHelp is still running, so the action sees the
    // window while it is up.
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, this, [&] {
        auto *window = qobject_cast<THelpWin *>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        // Stops first so the action runs only once, even when it spins the event loop itself
        // through QTRY_VERIFY or processEvents.
        watch.stop();
        opened = true;
        action(window);
        // Clicks OK when the action did not close the window; otherwise ShowHelp would not return
        // and the test would hang.
        if (window->isVisible())
            window->OKBtn->click();
    });
    watch.start();
    ShowHelp(key);
    // Stays false when no visible THelpWin became the modal widget, as happens for keys without a
    // page.
    return opened;
}

void TestHelp::pageOfKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("page");

    const QStringList keys = {"XErklaerDlg",   "XErklaer2Dlg",  "XErklaer3Dlg",   "WortDlg",
                              "AbfragDlg",     "BmpErklaerDlg", "BmpErklaer2Dlg", "BmpErklaer3Dlg",
                              "BmpKatDlg",     "XBmpAbfragDlg", "TeleInfoDlg",    "TelDlg",
                              "SndBmpInfDlg",  "BmpPresentDlg", "LevelKatDlg",    "ChooseTelMode",
                              "ChooseBmpMode", "LevelDlg",      "ExportDlg",      "TuerDlg"};
    // Row n expects hlpN.rtf, so the order of the list matters: "XErklaerDlg", the first, gives
    // hlp1.rtf, and "TuerDlg", the twentieth, gives hlp20.rtf.
    for (int n = 1; n <= keys.size(); ++n)
        QTest::addRow("%s", qPrintable(keys[n - 1])) << keys[n - 1] << QStringLiteral("hlp%1.rtf").arg(n);
    // Keys as the screens really pass them.
    QTest::newRow("picture query as passed") << "XBMpAbfragDlg"
                                             << "hlp10.rtf";
    QTest::newRow("picture query in small letters") << "xbmpabfragdlg"
                                                    << "hlp10.rtf";
    QTest::newRow("memo run as passed") << "BMPPresentDlg"
                                        << "hlp14.rtf";
    QTest::newRow("capitals") << "LEVELDLG"
                              << "hlp18.rtf";
    // "stat" matches only in small letters, unlike the twenty dialog keys, which match in any
    // case.
    QTest::newRow("stat") << "stat"
                          << "stat.rtf";
    QTest::newRow("Stat is not stat") << "Stat"
                                      << "";
    QTest::newRow("STAT is not stat") << "STAT"
                                      << "";
    QTest::newRow("empty key") << ""
                               << "";
    QTest::newRow("unknown key") << "TitleDlg"
                                 << "";
    // A leading blank is not trimmed, so the key no longer matches.
    QTest::newRow("key with a blank") << " WortDlg"
                                      << "";
    QTest::newRow("number instead of key") << "4"
                                           << "";
}

void TestHelp::pageOfKey()
{
    QFETCH(QString, key);
    QFETCH(QString, page);
    // The key table must hold exactly the twenty keys listed in the data.
    QCOMPARE(HelpKeys.size(), 20);
    // An unknown key yields a null QString, not HlpPath on its own.
    QCOMPARE(HelpPageFile(key), page.isEmpty() ? QString() : HlpPath + page);
}

void TestHelp::showsPageReadOnly()
{
    const QString path = writePage(QStringLiteral("hlp4.rtf"), QStringLiteral("So finden Sie das Wort"));
    // A snapshot of the bytes, so the test can prove that viewing the page does not write it back.
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const bool opened = showHelp(QStringLiteral("wortdlg"), [&](THelpWin *window) {
        QCOMPARE(window->windowTitle(), QStringLiteral("Hilfe"));
        QCOMPARE(window->fileName(), path);
        QVERIFY(window->RichEdit->isVisible());
        QVERIFY(!window->WriteMemo->isVisible());
        QVERIFY(!window->SaveBtn->isVisible());
        QVERIFY(window->RichEdit->isReadOnly());
        QVERIFY(window->RichEdit->toPlainText().contains(QStringLiteral("So finden Sie das Wort")));
        QCOMPARE(window->OKBtn->text(), QStringLiteral("&OK"));
        QVERIFY(window->OKBtn->isDefault());
        QCOMPARE(window->OKBtn->size(), QSize(300, 30));
        // The OK button sits in the middle of the status bar along the bottom.
        const QRect bar = window->StatusPanel->geometry();
        QCOMPARE(bar.height(), 40);
        QCOMPARE(bar.bottom(), window->height() - 1);
        // The button is 300 wide and centred on the bar: for a bar 800 wide, x = 400 - 150 = 250.
        QCOMPARE(window->OKBtn->x(), bar.width() / 2 - 150);
        // A double click selects nothing: the page ignores the mouse.
        QTest::mouseDClick(window->RichEdit->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QVERIFY(!window->RichEdit->textCursor().hasSelection());
    });
    QVERIFY(opened);
    // An existing page opens without any message.
    QVERIFY(m_messages->entries.isEmpty());
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
}

void TestHelp::aLongPageOpensAtItsTopInAReadingColumn()
{
    // A heading in large letters, the body in 14 point, as the delivered pages.
    QString text = QStringLiteral("{\\fs40 Die Telefonvermittlung}\\par ");
    // Eighty long 14-point lines make the page taller than the window, so the scroll bar has a
    // maximum above 0.
    for (int i = 1; i <= 80; ++i)
        text += QStringLiteral("{\\fs28 Schritt %1: eine Zeile, die lang genug ist, um auf einem breiten Bildschirm "
                               "weit nach rechts zu laufen, wenn man sie l\\'e4sst.}\\par ")
                    .arg(i);
    writePage(QStringLiteral("hlp12.rtf"), text);
    const bool opened = showHelp(QStringLiteral("TelDlg"), [](THelpWin *window) {
        QScrollBar *bar = window->RichEdit->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);
        // A point near the top left of the viewport lies in block 0, the heading, which shows the
        // view starts at the page top.
        QCOMPARE(window->RichEdit->cursorForPosition(QPoint(60, 5)).block().blockNumber(), 0);
        const QTextFrameFormat frame = window->RichEdit->document()->rootFrame()->frameFormat();
        QVERIFY(frame.leftMargin() >= HelpMinMargin);
        QCOMPARE(frame.leftMargin(), frame.rightMargin());

        // On a wide screen the body's lines hold about seventy letters, not
        // seventy of some other, smaller font's.
        window->resize(1920, 1080);
        QTextDocument *page = window->RichEdit->document();
        // Forces layout so that lineCount and lineAt give the lines for the new 1920 width.
        page->documentLayout()->documentSize(); // lays the page out
        int longest = 0;
        // Starts after the first block to skip the 20-point heading and measure only body lines.
        for (QTextBlock block = page->begin().next(); block.isValid(); block = block.next())
            for (int i = 0; i < block.layout()->lineCount(); ++i)
                longest = qMax(longest, block.layout()->lineAt(i).textLength());
        // A band of 55 to 85 tolerates font metrics around the target of seventy letters per line.
        QVERIFY2(longest >= 55 && longest <= 85, qPrintable(QString::number(longest)));
        // Agrees with readingMargin, where 1920 pixels with 15 px letters gives a margin of 435.
        QVERIFY(page->rootFrame()->frameFormat().leftMargin() > 400);
    });
    QVERIFY(opened);
}

// The page has the keyboard as soon as the window opens: the keys scroll
// it, Return still means "&OK". Its scroll bar is one to grip.
void TestHelp::thePageScrollsWithTheKeyboard_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("800 x 600") << QSize(800, 600);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
}

void TestHelp::thePageScrollsWithTheKeyboard()
{
    QFETCH(QSize, size);
    QString text;
    // Two hundred lines keep the page several screens tall even at 1080 high, so maximum exceeds
    // pageStep.
    for (int i = 1; i <= 200; ++i)
        text += QStringLiteral("{\\fs28 Schritt %1 der Anleitung.}\\par ").arg(i);
    writePage(QStringLiteral("hlp12.rtf"), text);
    bool closedByReturn = false;
    const bool opened = showHelp(QStringLiteral("TelDlg"), [&](THelpWin *window) {
        window->resize(size);
        QApplication::processEvents();
        QTextEdit *page = window->RichEdit;
        QScrollBar *bar = page->verticalScrollBar();
        // QTRY because the focus can arrive only after the resize and show events are processed.
        QTRY_VERIFY(page->hasFocus());
        QVERIFY(bar->isVisible());
        QVERIFY2(bar->width() >= 20, qPrintable(QString::number(bar->width())));
        QVERIFY(bar->maximum() > bar->pageStep());
        QCOMPARE(bar->value(), 0);

        // Keys go where the focus is, as a trainee's key presses do.
        const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
        press(Qt::Key_PageDown);
        QCOMPARE(bar->value(), bar->pageStep());
        press(Qt::Key_Down);
        QCOMPARE(bar->value(), bar->pageStep() + bar->singleStep());
        press(Qt::Key_Up);
        press(Qt::Key_Up);
        // From pageStep + singleStep, two Up presses land on pageStep - singleStep.
        QCOMPARE(bar->value(), bar->pageStep() - bar->singleStep());
        press(Qt::Key_PageUp);
        QCOMPARE(bar->value(), 0);
        press(Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        press(Qt::Key_Home);
        QCOMPARE(bar->value(), 0);
        QVERIFY(page->hasFocus());

        // Return goes to the page, which has the focus, yet it must close the dialog as accepted
        // through the default OK button.
        press(Qt::Key_Return);
        closedByReturn = !window->isVisible() && window->result() == QDialog::Accepted;
    });
    QVERIFY(opened);
    QVERIFY(closedByReturn);
}

void TestHelp::readingMargin_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("charWidth");
    QTest::addColumn<int>("margin");
    // The margin centres a column of 70 letters: (1920 - 70 × 15) / 2 = (1920 - 1050) / 2 = 435,
    // and (800 - 700) / 2 = 50.
    QTest::newRow("1920 wide, 15 px letters") << 1920 << 15 << 435; // 70 x 15 = 1050 centred
    QTest::newRow("800 wide, 10 px letters") << 800 << 10 << 50;
    // 70 × 10 = 700 is wider than 400, so the expected margin is HelpMinMargin.
    QTest::newRow("narrower than 70 letters") << 400 << 10 << HelpMinMargin;
}

void TestHelp::readingMargin()
{
    QFETCH(int, width);
    QFETCH(int, charWidth);
    QFETCH(int, margin);
    QCOMPARE(HelpReadingMargin(width, charWidth), margin);
}

void TestHelp::keysWithoutPageOpenNothing_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("Stat") << "Stat";
    QTest::newRow("unknown") << "HauptDlg";
    QTest::newRow("empty") << "";
}

void TestHelp::keysWithoutPageOpenNothing()
{
    QFETCH(QString, key);
    // Every page exists, so only the key can keep the window shut.
    writePage(QStringLiteral("stat.rtf"), QStringLiteral("Statistik"));
    for (int n = 1; n <= HelpKeys.size(); ++n)
        writePage(QStringLiteral("hlp%1.rtf").arg(n), QStringLiteral("Seite"));
    QVERIFY(!showHelp(key, [](THelpWin *) {}));
    // Nor a window that does not hold the caller: none is left open.
    for (const QWidget *window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), window->metaObject()->className());
    QVERIFY(m_messages->entries.isEmpty());

    // The fixed key opens its page.
    QVERIFY(showHelp(QStringLiteral("stat"), [](THelpWin *window) {
        QVERIFY(window->RichEdit->toPlainText().contains(QStringLiteral("Statistik")));
    }));
}

void TestHelp::missingPageIsReportedAndWindowOpensEmpty()
{
    // No page was written, so hlp12.rtf is missing, yet the window still opens with that file
    // name.
    const bool opened = showHelp(QStringLiteral("TelDlg"), [&](THelpWin *window) {
        QCOMPARE(window->fileName(), HlpPath + QStringLiteral("hlp12.rtf"));
        QVERIFY(window->RichEdit->toPlainText().isEmpty());
        QVERIFY(!window->SaveBtn->isVisible());
    });
    QVERIFY(opened);
    QCOMPARE(m_messages->entries.size(), 1);
    QVERIFY(m_messages->entries.first().plain);
    QVERIFY(m_messages->lastText().startsWith(QStringLiteral("Fehler: ")));
    // "Fehler: " is 8 characters long, so the length check requires some detail after the prefix.
    QVERIFY(m_messages->lastText().size() > 8);
}

void TestHelp::testRunSavesOnlyAfterYes_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Nein keeps the page") << int(mrNo) << false;
    QTest::newRow("Ja writes the page") << int(mrYes) << true;
}

void TestHelp::testRunSavesOnlyAfterYes()
{
    QFETCH(int, answer);
    QFETCH(bool, saved);
    // In test-run mode the window shows the editable WriteMemo and the save button instead of the
    // read-only page.
    SetTestRun(true);
    const QString path = writePage(QStringLiteral("hlp18.rtf"), QStringLiteral("Alter Text"));
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    // The answer RecordingMessages gives to the save confirmation: mrNo or mrYes.
    m_messages->answer = answer;

    bool stayedOpen = false;
    const bool opened = showHelp(QStringLiteral("LevelDlg"), [&](THelpWin *window) {
        QVERIFY(window->WriteMemo->isVisible());
        QVERIFY(!window->RichEdit->isVisible());
        QVERIFY(window->SaveBtn->isVisible());
        QCOMPARE(window->SaveBtn->text(), QStringLiteral("&Speichern"));
        QCOMPARE(window->SaveBtn->size(), QSize(185, 30));
        QVERIFY(window->WriteMemo->toPlainText().contains(QStringLiteral("Alter Text")));
        QTRY_VERIFY(window->WriteMemo->hasFocus()); // the page takes the keys at once
        window->WriteMemo->moveCursor(QTextCursor::End);
        // The typed text contains Ü to check that a non-ASCII letter survives saving and
        // reloading.
        QTest::keyClicks(window->WriteMemo, QStringLiteral(" und Neues: Übung"));
        QTest::mouseClick(window->SaveBtn, Qt::LeftButton);
        // Saving leaves the window open whatever the answer.
        stayedOpen = window->isVisible();
    });
    QVERIFY(opened);
    QVERIFY(stayedOpen);

    QCOMPARE(m_messages->entries.size(), 1);
    const RecordingMessages::Entry question = m_messages->entries.first();
    // The question names the full path of the page.
    QCOMPARE(question.text, QStringLiteral("Möchten Sie ") + path + QStringLiteral(" wirklich speichern?"));
    QCOMPARE(question.kind, quint8(mkConfirmation));
    QCOMPARE(question.buttons, tMsgDlgButtons(mbYes | mbNo));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    if (!saved) {
        // After "Nein" the file keeps its exact original bytes.
        QCOMPARE(after, before);
        return;
    }
    QVERIFY(after != before);
    QVERIFY(after.startsWith("{\\rtf"));
    QTextDocument reread;
    // Reading the page back through LoadRtfFile checks that the old text and the typed addition
    // were written together as RTF.
    QVERIFY(LoadRtfFile(path, &reread));
    QVERIFY2(reread.toPlainText().contains(QStringLiteral("Alter Text und Neues: Übung")),
             qPrintable(reread.toPlainText()));
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
