/*
 * Tests the tips window that ShowTips opens after the result charts. Each test gets a fresh
 * Session in a temporary folder with the user Max and an opened day. It fills the day's result
 * lists and the session's tips area and picks, then calls showTips. showTips arms onNextModal so a
 * callback runs once the window is shown modally, then closes the window with "Weiter". Messages
 * raised during a test are read from the RecordingMessages created in init. HlpPath points at the
 * repository's help folder or at a temporary folder. SetTestRun decides whether the file button
 * shows.
 */
#include "Fonts.h"
#include "MediaCatalogue.h"
#include "ModalDriver.h"
#include "RecordingMessages.h"
#include "ResultFiles.h"
#include "RtfReader.h"
#include "Session.h"
#include "SingleTipDlg.h"
#include "TestRun.h"
#include "UserRegistry.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

// The tips window as the result charts open it: caption, heading and
// comment of each area from the day's results, the tip pages, a missing
// page, the layout of its controls and the test-run file button.
namespace {

// The acute accent character, used in the expected telephone praise "Wie wär´s".
const QString Acute = QString(QChar(0x00B4));

// Fills levels from 1 upward, one (asked, correct) pair each: levelRun({{2, 2}, {2, 1}}) sets
// Asked[1]=2, Correct[1]=2, Asked[2]=2, Correct[2]=1. Level 0 and unlisted levels keep the
// defaults of tKatStat.
tKatStat levelRun(std::initializer_list<std::pair<int, int>> levels)
{
    tKatStat run;
    int level = 1;
    for (const auto &[asked, correct] : levels) {
        run.Asked[level] = quint16(asked);
        run.Correct[level] = quint16(correct);
        ++level;
    }
    return run;
}

// Four levels with every question answered correctly. It is used as an earlier run of the day that
// must not be the one judged.
const tKatStat FullMarks = levelRun({{4, 4}, {4, 4}, {4, 4}, {4, 4}});

// The comment box's text when it holds these lines, each after a blank line.
QString boxText(const QStringList &lines, bool asGroup)
{
    // Each line is preceded by an empty entry, and a group gets one more empty entry in front. So
    // boxText({"a"}, true) joins ["", "", "a"] into "\n\na", and with false gives "\na".
    QStringList box;
    if (asGroup)
        box << QString();
    for (const QString &line : lines)
        box << QString() << line;
    return box.join(QLatin1Char('\n'));
}

// Types the file's name into the file dialog as the trainee would (the
// dialog ignores selectFile while its name box has the focus).
void typeFileName(QFileDialog *dialog, const QString &path)
{
    // The dialog's name box is found by its object name. QVERIFY in a void helper only returns
    // from the helper, so the caller carries on after a failure.
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(path);
}

QString pageText(const QString &path)
{
    QTextDocument document;
    // Gives an empty string when the reader fails, so callers can check for emptiness instead of a
    // separate flag.
    return LoadRtfFile(path, &document) ? document.toPlainText() : QString();
}

// Wraps the bytes in a minimal RTF header (Arial, \fs24 being 24 half-points) and a closing \par.
// The text goes in unescaped, so callers may use RTF escapes such as \'fc. It answers an empty
// string if the file cannot be opened.
QString writeRtf(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 " + text +
               "\\par}");
    return path;
}

} // namespace

// Registers tKatStat so it can be a column type in the data-driven tests.
Q_DECLARE_METATYPE(tKatStat)

class TestSingleTipDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsTheCommentOfTheArea_data();
    void showsTheCommentOfTheArea();
    void commentLinesArePlainAndCentred();
    void nameIsShownAsTyped();
    void shortSpanLoadsTheTipPageOfThePick_data();
    void shortSpanLoadsTheTipPageOfThePick();
    void missingTipPageIsReportedAndCommentStaysEmpty();
    void layoutAndTestButton_data();
    void layoutAndTestButton();
    void everyControlHasAnAccessibleName();
    void everyWayOutAnswersOk_data();
    void everyWayOutAnswersOk();
    void testButtonLoadsAnyRichTextFile();
    void testButtonReportsAFileItCannotRead();

private:
    // Opens the window through ShowTips, runs the action on it and closes
    // it with "Weiter"; answers what ShowTips returned (-1: never opened).
    int showTips(const std::function<void(TSingleTipDlg *)> &action);

    // The repository's help folder with a trailing slash; init copies it into HlpPath before every
    // test.
    QString m_hlp;
    // Owned by the test and recreated in init, so each test counts only its own messages.
    RecordingMessages *m_messages = nullptr;
    // Shared by every test of the case; each new Session is built on this same folder.
    QTemporaryDir m_folder;
    // Destroyed in cleanup before the message recorder is deleted.
    std::unique_ptr<Session> m_session;
};

// Runs once. It stops the whole case early with a clear message when KW_SOURCE_DIR does not lead
// to the help pages, since the tip-page tests read tip1.rtf to tip9.rtf from there.
void TestSingleTipDlg::initTestCase()
{
    Fonts::installSubstitutes();
    m_hlp =
        QDir(qEnvironmentVariable("KW_SOURCE_DIR")).filePath(QStringLiteral("media/HLP")) + QLatin1Char('/');
    QVERIFY2(QFile::exists(m_hlp + QStringLiteral("tip1.rtf")), "KW_SOURCE_DIR must point at the repository");
}

void TestSingleTipDlg::init()
{
    // Reset each time because some tests point HlpPath at a temporary folder.
    HlpPath = m_hlp;
    m_messages = new RecordingMessages;
    // Every test starts in the trainee's mode; only the tests that need the file button switch
    // test-run mode on.
    SetTestRun(false);
    m_session = std::make_unique<Session>(m_folder.path() + QLatin1Char('/'));
    auto user = std::make_unique<tUser>();
    user->Name = QStringLiteral("Max");
    // Makes Max the session's current user, whose name appears in the praise texts.
    m_session->setUser(m_session->appendUser(std::move(user)));
    // The day must be open before the tests append runs to dayLists.
    m_session->openDay();
}

void TestSingleTipDlg::cleanup()
{
    // Switches test-run mode off again and ends the session before deleting the recorder, so
    // nothing left over carries into the next test.
    SetTestRun(false);
    m_session.reset();
    delete m_messages;
    m_messages = nullptr;
}

// The driver must be armed before ShowTips, because ShowTips blocks in the window's modal loop
// until it closes. The callback gets 5000 ms to find the window. It clicks OK only if the action
// left the window open, so actions that close the window themselves are not clicked twice. If the
// driver never acted, -1 is returned, which fails every comparison with mrOk.
int TestSingleTipDlg::showTips(const std::function<void(TSingleTipDlg *)> &action)
{
    const ModalDriver driver = onNextModal(
        [&](QWidget *modal) {
            auto *window = qobject_cast<TSingleTipDlg *>(modal);
            QVERIFY2(window, modal->metaObject()->className());
            action(window);
            if (window->isVisible())
                window->OKBtn->click();
        },
        5000, nullptr, QStringLiteral("the tips window"));
    const int result = ShowTips(*m_session);
    return driver.acted() ? result : -1;
}

void TestSingleTipDlg::showsTheCommentOfTheArea_data()
{
    // Each row sets the area and pick, whether the area ran today, the run used by the word and
    // picture areas, and the best length used by the telephone and memo areas, along with the
    // expected caption, heading and comment.
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("pick");
    QTest::addColumn<bool>("ranToday");
    QTest::addColumn<tKatStat>("levels"); // the word or picture run
    QTest::addColumn<int>("bestLength");  // the telephone or memo run
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("comment");

    // A word run of 2 of 2 then 2 of 1 has five comment lines; the last three are empty.
    QTest::newRow("weak word search shows the hint of the pick")
        << 1 << 3 << true << levelRun({{2, 2}, {2, 1}}) << 0 << "Wort-Fahndung"
        << "Tagestipp zur Wort-Fahndung"
        << boxText({"Lesen Sie die Worte doch mal laut mit. ", "Das kann sehr beim Einprägen helfen!", "", "",
                    ""},
                   false);
    // Nineteen of twenty at all four levels gives the farewell text with the user's name, laid out
    // as a group.
    QTest::newRow("best word search praises the detective by name")
        << 1 << 3 << true << levelRun({{20, 19}, {20, 19}, {20, 19}, {20, 19}}) << 0 << "Wort-Fahndung"
        << "Tagestipp zur Wort-Fahndung"
        << boxText({"Detektiv Max,", "herzlichen Dank für Ihre Mitarbeit!",
                    "Hiermit verabschieden wir uns von unserem besten Mitarbeiter.",
                    "Stellen Sie sich neuen Lebensaufgaben!"},
                   true);
    // With pick 9 the picture comment moves one line lower and takes four text lines.
    QTest::newRow("weak picture search with pick 9 shows the second hint one line lower")
        << 2 << 9 << true << levelRun({{10, 5}}) << 0 << "Bild-Fahndung"
        << "Tagestipp zur Bild-Fahndung"
        << boxText({"Manche Aufgaben sind leichter, manche schwerer, ",
                    "lassen Sie sich davon nicht irritieren.",
                    "Je mehr Meldungen zwischen `Fax` und Frage erscheinen, ",
                    "desto schwerer ist die Aufgabe.", ""},
                   true);
    QTest::newRow("telephone span 6") << 3 << 1 << true << tKatStat{} << 6 << "Telefonvermittlung"
                                      << "Tagestipp zur Telefonvermittlung"
                                      << boxText({"Hallo Detektiv Max, Sie leisten eine gute Arbeit!",
                                                  "Gratulation, so arbeitet nur ein echter Detektiv!",
                                                  "Wie wär" + Acute + "s einmal mit einer anderen Aufgabe? "},
                                                 true);
    QTest::newRow("memo protocol span 13")
        << 4 << 1 << true << tKatStat{} << 13 << "Memo-Protokoll"
        << "Tagestipp zum Memo-Protokoll"
        << boxText({"Diese Übung kann Ihnen nichts Neues mehr bieten! ", "Sie sind einfach zu gut!",
                    "Bitte wenden Sie sich anderen Aufgaben zu!"},
                   true);
    // A best length of -999 stands for no mastered length and must leave the comment empty.
    QTest::newRow("telephone without a mastered length says nothing")
        << 3 << 1 << true << tKatStat{} << -999 << "Telefonvermittlung"
        << "Tagestipp zur Telefonvermittlung"
        << "";
    QTest::newRow("word search without questions says nothing")
        << 1 << 1 << true << tKatStat{} << 0 << "Wort-Fahndung"
        << "Tagestipp zur Wort-Fahndung"
        << "";
    QTest::newRow("memo protocol not run today says nothing")
        << 4 << 1 << false << tKatStat{} << 0 << "Memo-Protokoll"
        << "Tagestipp zum Memo-Protokoll"
        << "";
    // Area 0 has the caption "--" and no heading. The test body appends both a word run and a
    // telephone run for it to show that neither is used.
    QTest::newRow("unknown area has no heading and no comment")
        << 0 << 1 << true << levelRun({{2, 1}}) << 4 << "--"
        << ""
        << "";
}

void TestSingleTipDlg::showsTheCommentOfTheArea()
{
    QFETCH(int, area);
    QFETCH(int, pick);
    QFETCH(bool, ranToday);
    QFETCH(tKatStat, levels);
    QFETCH(int, bestLength);
    QFETCH(QString, caption);
    QFETCH(QString, heading);
    QFETCH(QString, comment);

    // Every area ran well earlier today; only the last run of the area counts.
    m_session->dayLists()->Word.append(tWortKatStat{FullMarks});
    // Each list gets a strong earlier run first, so a comment that came from the first entry
    // instead of the last would differ from the expected one.
    m_session->dayLists()->Picture.append(tBmpKatStat{FullMarks});
    tTeleStat teleEarlier;
    teleEarlier.BestLength = 13;
    m_session->dayLists()->Tele.append(teleEarlier);
    tBmpSndStat memoEarlier;
    memoEarlier.BestLength = 13;
    m_session->dayLists()->Memo.append(memoEarlier);
    // Clearing also removes the earlier memo run, so the memo list is empty for the "not run
    // today" row.
    if (!ranToday)
        m_session->dayLists()->Memo.clear();

    if (ranToday && (area == 1 || area == 0))
        m_session->dayLists()->Word.append(tWortKatStat{levels});
    if (ranToday && area == 2)
        m_session->dayLists()->Picture.append(tBmpKatStat{levels});
    tTeleStat tele;
    tele.BestLength = bestLength;
    tBmpSndStat memo;
    memo.BestLength = bestLength;
    // Area 0 also gets a telephone run, matching the word run added above.
    if (ranToday && (area == 3 || area == 0))
        m_session->dayLists()->Tele.append(tele);
    if (ranToday && area == 4)
        m_session->dayLists()->Memo.append(memo);

    m_session->tips.area = qint16(area);
    // Every pick slot holds the row's pick, so the check does not depend on which slot the window
    // reads.
    m_session->tips.picks.fill(qint16(pick));

    const int result = showTips([&](TSingleTipDlg *window) {
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(window->pn_Top->text(), heading);
        QCOMPARE(window->RichEdit->toPlainText(), comment);
        // The hidden area group must have the button for the area checked (id area - 1 for areas
        // 1..4) and none for any other area.
        QCOMPARE(window->XGroupItems->checkedId(), area >= 1 && area <= 4 ? area - 1 : -1);
        QVERIFY(!window->XGroup->isVisible());
        if (area >= 1 && area <= 4)
            QCOMPARE(window->XGroupItems->checkedButton()->text(), caption);
    });
    // Closing with Weiter must answer mrOk, and none of these rows may raise a message.
    QCOMPARE(result, int(mrOk));
    QVERIFY(m_messages->entries.isEmpty());
}

void TestSingleTipDlg::commentLinesArePlainAndCentred()
{
    // A telephone best length of 10 gives the three-line comment counted below.
    m_session->dayLists()->Tele.append(tTeleStat{});
    m_session->dayLists()->Tele.last().BestLength = 10;
    m_session->tips.area = 3;
    const int result = showTips([&](TSingleTipDlg *window) {
        // The box is bold for the tip pages; the agency's lines are not.
        QVERIFY(window->RichEdit->font().bold());
        QCOMPARE(window->RichEdit->font().pixelSize(), 23);
        QCOMPARE(window->RichEdit->font().family(), QStringLiteral("Comic Sans MS"));
        QCOMPARE(window->RichEdit->palette().color(QPalette::Base), QColor(31, 73, 116));
        QCOMPARE(window->RichEdit->palette().color(QPalette::Text), QColor(Qt::white));
        QCOMPARE(window->RichEdit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(window->RichEdit->isReadOnly());
        int textBlocks = 0;
        for (QTextBlock block = window->RichEdit->document()->begin(); block.isValid();
             block = block.next()) {
            // Every block must be horizontally centred; the mask drops the vertical alignment bits
            // before comparing.
            QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                QVERIFY2(fragment.fragment().charFormat().fontWeight() == QFont::Normal,
                         qPrintable(fragment.fragment().text()));
                // Counts fragments across all blocks, not blocks; three are expected for this
                // comment.
                ++textBlocks;
            }
        }
        QCOMPARE(textBlocks, 3);
        // No mouse click selects or moves anything.
        QTest::mouseDClick(window->RichEdit->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
        QVERIFY(!window->RichEdit->textCursor().hasSelection());
    });
    QCOMPARE(result, int(mrOk));
}

void TestSingleTipDlg::nameIsShownAsTyped()
{
    // The name contains '#' and '&', and the comment must show it unchanged.
    m_session->user()->Name = QStringLiteral("A#B & Co");
    m_session->dayLists()->Word.append(tWortKatStat{levelRun({{10, 5}, {10, 5}, {10, 5}, {10, 10}})}); // 250
    m_session->tips.area = 1;
    const int result = showTips([&](TSingleTipDlg *window) {
        // Block 2 is the third block, after the two leading empty blocks that boxText also models
        // for a group.
        QCOMPARE(window->RichEdit->document()->findBlockByNumber(2).text(),
                 QStringLiteral("Detektiv A#B & Co, "));
    });
    QCOMPARE(result, int(mrOk));
}

void TestSingleTipDlg::shortSpanLoadsTheTipPageOfThePick_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("bestLength");
    QTest::addColumn<int>("pick");
    QTest::newRow("telephone span 5, pick 4") << 3 << 5 << 4;
    QTest::newRow("telephone span 3, pick 1") << 3 << 3 << 1;
    QTest::newRow("memo protocol span 4, pick 9") << 4 << 4 << 9;
}

void TestSingleTipDlg::shortSpanLoadsTheTipPageOfThePick()
{
    QFETCH(int, area);
    QFETCH(int, bestLength);
    QFETCH(int, pick);

    // The expected text is read with the same RTF reader the window uses, so formatting
    // differences do not matter.
    const QString expected = pageText(m_hlp + QStringLiteral("tip%1.rtf").arg(pick));
    QVERIFY(!expected.trimmed().isEmpty());
    // The page must tell itself apart from the others for the check to mean anything.
    for (int other = 1; other <= 9; ++other)
        if (other != pick)
            QVERIFY(pageText(m_hlp + QStringLiteral("tip%1.rtf").arg(other)) != expected);

    if (area == 3) {
        m_session->dayLists()->Tele.append(tTeleStat{});
        m_session->dayLists()->Tele.last().BestLength = bestLength;
        // The pick slot used is the one whose index equals the area: 3 for the telephone, 4 for
        // the memo.
        m_session->tips.picks[3] = qint16(pick);
    } else {
        m_session->dayLists()->Memo.append(tBmpSndStat{});
        m_session->dayLists()->Memo.last().BestLength = bestLength;
        m_session->tips.picks[4] = qint16(pick);
    }
    m_session->tips.area = qint16(area);
    // The other area's pick must not be the one used.
    m_session->tips.picks[area == 3 ? 4 : 3] = qint16(pick == 1 ? 2 : 1);

    const int result = showTips([&](TSingleTipDlg *window) {
        QCOMPARE(window->RichEdit->toPlainText(), expected);
        // The window's score for the area must equal the best length that was set.
        QCOMPARE(window->scores().of(area), double(bestLength));
    });
    QCOMPARE(result, int(mrOk));
    QVERIFY(m_messages->entries.isEmpty());
}

void TestSingleTipDlg::missingTipPageIsReportedAndCommentStaysEmpty()
{
    // An empty help folder makes the tip page for pick 2 missing.
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    HlpPath = empty.path() + QLatin1Char('/');
    m_session->dayLists()->Tele.append(tTeleStat{});
    m_session->dayLists()->Tele.last().BestLength = 3;
    m_session->tips.area = 3;
    m_session->tips.picks[3] = 2;

    bool usable = false;
    const int result = showTips([&](TSingleTipDlg *window) {
        // These checks run while the window is still open. Exactly one plain message must exist,
        // and it must be longer than the 8 characters of "Fehler: ", so a reason follows the
        // prefix.
        QCOMPARE(m_messages->entries.size(), 1);
        QVERIFY(m_messages->entries.first().plain);
        QVERIFY(m_messages->lastText().startsWith(QStringLiteral("Fehler: ")));
        QVERIFY(m_messages->lastText().size() > 8);
        QVERIFY(window->RichEdit->toPlainText().isEmpty());
        QCOMPARE(window->pn_Top->text(), QStringLiteral("Tagestipp zur Telefonvermittlung"));
        // Recorded before showTips clicks OK, so it shows the window stayed usable after the
        // error.
        usable = window->isVisible() && window->OKBtn->isEnabled();
    });
    QVERIFY(usable);
    QCOMPARE(result, int(mrOk));
}

void TestSingleTipDlg::layoutAndTestButton_data()
{
    QTest::addColumn<bool>("testRun");
    QTest::newRow("trainee's run") << false;
    QTest::newRow("test run") << true;
}

void TestSingleTipDlg::layoutAndTestButton()
{
    QFETCH(bool, testRun);
    SetTestRun(testRun);
    m_session->tips.area = 2;
    const int result = showTips([&](TSingleTipDlg *window) {
        // The window opens maximized, and all positions below are compared against its actual
        // width and height.
        QVERIFY(window->windowState() & Qt::WindowMaximized);
        const int w = window->width();
        const int h = window->height();

        QCOMPARE(window->pn_Top->geometry(), QRect(0, 0, w, 46));
        QCOMPARE(window->pn_Top->palette().color(QPalette::Window), QColor(42, 101, 154));
        QCOMPARE(window->pn_Top->palette().color(QPalette::WindowText), QColor(192, 192, 192));
        QVERIFY(window->pn_Top->font().bold());
        QCOMPARE(window->pn_Top->font().pixelSize(), 23);
        QCOMPARE(window->pn_Top->font().family(), QStringLiteral("Comic Sans MS"));

        QCOMPARE(window->StatusPanel->geometry(), QRect(0, h - 40, w, 40));
        QCOMPARE(window->StatusPanel->palette().color(QPalette::Window), QColor(42, 101, 154));
        // The edit box fills the space between the 46-pixel top panel and the 40-pixel status
        // panel, hence h - 86.
        QCOMPARE(window->RichEdit->geometry(), QRect(0, 46, w, h - 86));

        QCOMPARE(window->OKBtn->parentWidget(), window->StatusPanel);
        QCOMPARE(window->OKBtn->text(), QStringLiteral("&Weiter"));
        QVERIFY(window->OKBtn->isDefault());
        // OK stays 15 pixels from the right edge of the status panel and fits inside its 40-pixel
        // height.
        QCOMPARE(window->OKBtn->x(), window->StatusPanel->width() - window->OKBtn->width() - 15);
        QVERIFY(window->OKBtn->y() >= 0 && window->OKBtn->geometry().bottom() < 40);

        QCOMPARE(window->testBtn->parentWidget(), window->pn_Top);
        QCOMPARE(window->testBtn->text(), QStringLiteral("Test: Datei laden"));
        // The file button is shown only in test-run mode.
        QCOMPARE(window->testBtn->isVisible(), testRun);
        QVERIFY(!window->XGroup->isVisible());

        // The rule holds for any width the window is given.
        window->setWindowState(Qt::WindowNoState);
        window->resize(w - 100, h - 60);
        // Waits until the new width is applied, since the window system may apply a resize later.
        QTRY_COMPARE(window->width(), w - 100);
        QCOMPARE(window->OKBtn->x(), window->StatusPanel->width() - window->OKBtn->width() - 15);
        QCOMPARE(window->StatusPanel->geometry(), QRect(0, window->height() - 40, w - 100, 40));
    });
    QCOMPARE(result, int(mrOk));
}

void TestSingleTipDlg::everyControlHasAnAccessibleName()
{
    m_session->tips.area = 4;
    const int result = showTips([&](TSingleTipDlg *window) {
        QCOMPARE(window->OKBtn->accessibleName(), QStringLiteral("Weiter"));
        QCOMPARE(window->testBtn->accessibleName(), QStringLiteral("Test: Datei laden"));
        QCOMPARE(window->RichEdit->accessibleName(), QStringLiteral("Kommentar des Detektivbüros"));
        QCOMPARE(window->pn_Top->accessibleName(), QStringLiteral("Tagestipp zum Memo-Protokoll"));
        const QList<QWidget *> controls = window->findChildren<QWidget *>();
        // Only direct children of the window, the status panel, the top panel and the area group
        // are checked.
        for (QWidget *control : controls) {
            if (control->parentWidget() != window && control->parentWidget() != window->StatusPanel &&
                control->parentWidget() != window->pn_Top && control->parentWidget() != window->XGroup)
                continue; // the inner parts of a control (scroll bars, viewport)
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        }
    });
    QCOMPARE(result, int(mrOk));
}

void TestSingleTipDlg::everyWayOutAnswersOk_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Weiter") << "Weiter";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("closing the window") << "close";
}

void TestSingleTipDlg::everyWayOutAnswersOk()
{
    QFETCH(QString, way);
    m_session->tips.area = 1;
    bool closed = false;
    const int result = showTips([&](TSingleTipDlg *window) {
        // Each row leaves the window a different way. Each way must hide it and still make
        // ShowTips answer mrOk.
        if (way == QLatin1String("Weiter"))
            QTest::mouseClick(window->OKBtn, Qt::LeftButton);
        else if (way == QLatin1String("Enter"))
            QTest::keyClick(window, Qt::Key_Return);
        else if (way == QLatin1String("Escape"))
            QTest::keyClick(window, Qt::Key_Escape);
        else
            window->close();
        // Read right after the action; showTips clicks OK only when the window is still visible.
        closed = !window->isVisible();
    });
    QVERIFY(closed);
    QCOMPARE(result, int(mrOk));
}

void TestSingleTipDlg::testButtonLoadsAnyRichTextFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The \'fc escape must come out as "ü", as the final comparison expects.
    const QString file = writeRtf(dir.filePath(QStringLiteral("probe.rtf")), "Probeseite f\\'fcr den Test");
    QVERIFY(!file.isEmpty());
    SetTestRun(true);
    // The dialog opens in the help folder, where the tip pages lie.
    HlpPath = dir.path() + QLatin1Char('/');
    m_session->dayLists()->Tele.append(tTeleStat{});
    // A telephone best length of 12 gives the comment text checked in before, which the cancelled
    // load must leave untouched.
    m_session->dayLists()->Tele.last().BestLength = 12;
    m_session->tips.area = 3;

    QString filters;
    QString suffix;
    QString before;
    QString afterCancel;
    QString folder;
    const int result = showTips([&](TSingleTipDlg *window) {
        before = window->RichEdit->toPlainText();
        // First the trainee thinks better of it, then picks the file.
        for (const bool pick : {false, true}) {
            onNextModal(
                [&](QWidget *modal) {
                    auto *dialog = qobject_cast<QFileDialog *>(modal);
                    QVERIFY2(dialog, modal->metaObject()->className());
                    filters = dialog->nameFilters().join(QStringLiteral(";;"));
                    suffix = dialog->defaultSuffix();
                    folder = dialog->directory().absolutePath();
                    if (!pick) {
                        dialog->reject();
                        return;
                    }
                    typeFileName(dialog, file);
                    // The cast calls accept through the QDialog base, whose virtual call reaches
                    // QFileDialog::accept as the existing comment says.
                    static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept, which checks the file
                },
                5000, window, QStringLiteral("the file dialog"));
            QTest::mouseClick(window->testBtn, Qt::LeftButton);
            if (!pick)
                afterCancel = window->RichEdit->toPlainText();
        }
        QCOMPARE(window->RichEdit->toPlainText(), QStringLiteral("Probeseite für den Test"));
    });
    // The dialog's filters, suffix and folder were captured inside the callback and are compared
    // after the window has closed.
    QCOMPARE(result, int(mrOk));
    QVERIFY(before.contains(QStringLiteral("Sie sich jetzt bitte anderen Aufgaben zu!")));
    QCOMPARE(afterCancel, before);
    QCOMPARE(filters, QStringLiteral("Rich Text Files (*.rtf);;all Files (*)"));
    QCOMPARE(suffix, QStringLiteral("rtf"));
    // The dialog must open in the folder HlpPath points at.
    QCOMPARE(folder, QDir(dir.path()).absolutePath());
    QVERIFY(m_messages->entries.isEmpty());
}

void TestSingleTipDlg::testButtonReportsAFileItCannotRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file has an .rtf name but holds plain text, so the reader must refuse it.
    const QString file = dir.filePath(QStringLiteral("kaputt.rtf"));
    QFile plain(file);
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("Dies ist kein Rich Text.");
    plain.close();
    SetTestRun(true);
    HlpPath = dir.path() + QLatin1Char('/');
    m_session->tips.area = 1;

    bool stayedOpen = false;
    const int result = showTips([&](TSingleTipDlg *window) {
        onNextModal(
            [&](QWidget *modal) {
                auto *dialog = qobject_cast<QFileDialog *>(modal);
                QVERIFY2(dialog, modal->metaObject()->className());
                typeFileName(dialog, file);
                static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept, which checks the file
            },
            5000, window, QStringLiteral("the file dialog"));
        QTest::mouseClick(window->testBtn, Qt::LeftButton);
        stayedOpen = window->isVisible();
    });
    QCOMPARE(result, int(mrOk));
    // The window must stay open after the failed load, and exactly one plain message must be
    // recorded.
    QVERIFY(stayedOpen);
    QCOMPARE(m_messages->entries.size(), 1);
    QVERIFY(m_messages->entries.first().plain);
    // The reader's own reason, not the generic word.
    QVERIFY(!m_messages->lastText().isEmpty());
    // The message must carry the reader's reason, not just the single word "Fehler".
    QVERIFY(m_messages->lastText() != QStringLiteral("Fehler"));
}

QTEST_MAIN(TestSingleTipDlg)
#include "tst_singletipdlg.moc"
