// A walk over each family of screens as a screen-reader user makes it: the
// window has a name, Tab reaches every control that takes the focus, and
// each control's spoken name begins with what it shows, so that a voice
// control user who says the caption finds it. Texts the screen shows are
// read with the control the focus starts on.

#include "AccessibleTree.h"
#include "BMPPresentDlg.h"
#include "BmpKatDlg.h"
#include "BmpSndGraphDlg.h"
#include "ChooseModeDlg.h"
#include "CreditDlg.h"
#include "Fonts.h"
#include "FormScaling.h"
#include "LevelDlg.h"
#include "LevelKatDlg.h"
#include "MediaCatalogue.h"
#include "MessageDlg.h"
#include "Messages.h"
#include "RecordingMessages.h"
#include "ResultRecords.h"
#include "RunScreenServices.h"
#include "ScreenMeasures.h"
#include "SndBmpInfDlg.h"
#include "TagDlg.h"
#include "TaskTables.h"
#include "TelDlg.h"
#include "TeleGraphDlg.h"
#include "TeleInfoDlg.h"
#include "TitleDlg.h"
#include "WortDlg.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// One value for each family of screens that the walks below open, one at a time.
enum class Screen {
    WordCount,
    TeleCount,
    Mode,
    TeleIntro,
    MemoIntro,
    WordRun,
    PictureRun,
    TeleRun,
    MemoRun,
    TeleChart,
    MemoChart,
    DayResults,
    Question,
    Title,
    Credits,
};

// Holds everything a screen under test uses. window is declared last, so it is destroyed first,
// while the services and records it was handed still exist.
struct Walk
{
    RunScreenServices services;
    tTeleStat teleRecord;
    tBmpSndStat memoRecord;
    // The records are passed to the screens by pointer or reference, so they must stay alive as
    // long as the window.
    std::unique_ptr<QWidget> window;
};

// Builds the screen without showing it. Each test function uses a fresh Walk, so records start
// default-constructed.
void open(Screen screen, Walk &walk)
{
    switch (screen) {
    case Screen::WordCount:
        walk.window = std::make_unique<TLevelKatDlg>();
        break;
    case Screen::TeleCount:
        walk.window = std::make_unique<TLevelDlg>();
        break;
    case Screen::Mode: {
        auto modes = std::make_unique<TChooseModeDlg>();
        // The three captions must be set before the window is shown.
        modes->ModeCaptions = {QStringLiteral("Hören"), QStringLiteral("Sehen"),
                               QStringLiteral("Hören und Sehen")};
        walk.window = std::move(modes);
        break;
    }
    case Screen::TeleIntro:
        walk.window = std::make_unique<TTeleInfoDlg>();
        break;
    case Screen::MemoIntro:
        walk.window = std::make_unique<TSndBmpInfDlg>();
        break;
    case Screen::WordRun: {
        // The search runs get services(false) and two tasks, as tst_wortdlg opens its screen.
        auto run = std::make_unique<TWortDlg>();
        run->setServices(walk.services.services(false));
        run->TaskCount = 2;
        walk.window = std::move(run);
        break;
    }
    case Screen::PictureRun: {
        auto run = std::make_unique<TBmpKatDlg>();
        run->setServices(walk.services.services(false));
        run->TaskCount = 2;
        walk.window = std::move(run);
        break;
    }
    case Screen::TeleRun: {
        auto run = std::make_unique<TTelDlg>();
        walk.teleRecord.Kind = 2;
        walk.teleRecord.Mode = 2;
        walk.teleRecord.TaskCount = 3;
        run->setServices(walk.services.services(false));
        // The telephone run gets the Walk's record with 3 tasks.
        run->setRecord(walk.teleRecord, 3);
        walk.window = std::move(run);
        break;
    }
    case Screen::MemoRun: {
        auto run = std::make_unique<TBMPPresentDlg>();
        run->Mode = 2;
        run->TaskCount = 3;
        // The memo run writes into the Walk's own memo record, which outlives the window.
        run->setRecord(&walk.memoRecord, 3);
        run->setServices(walk.services.services(false));
        walk.window = std::move(run);
        break;
    }
    case Screen::TeleChart: {
        auto chart = std::make_unique<TTeleGraphDlg>();
        // A chart shows the Walk's record as it stands. In a fresh Walk that is a
        // default-constructed record.
        chart->setRecord(&walk.teleRecord);
        walk.window = std::move(chart);
        break;
    }
    case Screen::MemoChart: {
        auto chart = std::make_unique<TBmpSndGraphDlg>();
        chart->setRecord(&walk.memoRecord);
        walk.window = std::move(chart);
        break;
    }
    case Screen::DayResults:
        // The day results screen gets default-constructed services.
        walk.window = std::make_unique<TTagDlg>(ExerciseServices{});
        break;
    case Screen::Question: {
        auto message = std::make_unique<TxMsgDlg>();
        // A yes/no confirmation with the program's exit question, as the "exit question" rows
        // expect.
        message->setMessage(QStringLiteral("Möchten Sie das Programm wirklich beenden?"), mkConfirmation,
                            mbYes | mbNo);
        walk.window = std::move(message);
        break;
    }
    case Screen::Title:
        walk.window = std::make_unique<TtitleDlg>();
        break;
    case Screen::Credits:
        walk.window = std::make_unique<TCreditDlg>();
        break;
    }
}

// Returns an empty string when Qt has no accessible interface for the widget, so a missing
// interface fails the non-empty checks.
QString spokenName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// What a button shows: its text without the accelerator mark, on one line.
QString visibleCaption(const QAbstractButton *button)
{
    // "&&" stands for a literal ampersand. It is parked as the character 0x1 so that removing the
    // single '&' marks leaves it. Then it is restored, and simplified() turns line breaks and runs
    // of spaces into single spaces. "S&&P &Hilfe" gives "S&P Hilfe".
    QString text = button->text();
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x1), QLatin1Char('&'));
    return text.simplified();
}

// The controls of the window that Tab should reach.
QList<QWidget *> tabStops(QWidget *window)
{
    // findChildren searches the whole tree. A widget with a focus proxy is left out, because Tab
    // lands on the proxy, which is counted on its own.
    QList<QWidget *> stops;
    for (QWidget *widget : window->findChildren<QWidget *>())
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
            !widget->focusProxy())
            stops.append(widget);
    return stops;
}

// Tab enters a choice group at one item, as on every platform; the arrow
// keys move within it (tst_choicegroups).
bool groupReached(QWidget *stop, const QList<QWidget *> &reached)
{
    // Only checkable buttons can belong to a choice group; any other control must be reached
    // itself.
    const auto *button = qobject_cast<QAbstractButton *>(stop);
    if (!button || !button->isCheckable())
        return false;
    QList<QAbstractButton *> members;
    // The group is the QButtonGroup if there is one, otherwise the auto-exclusive button's direct
    // sibling buttons under the same parent.
    if (button->group())
        members = button->group()->buttons();
    else if (button->autoExclusive() && button->parentWidget())
        members = button->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
    // The stop counts as reached if any other member of its group was reached by Tab.
    for (QAbstractButton *member : members)
        if (member != button && reached.contains(member))
            return true;
    return false;
}

} // namespace

// Lets the data tables carry the Screen enum through addColumn and QFETCH.
Q_DECLARE_METATYPE(Screen)

class TestAccessibility : public QObject
{
    Q_OBJECT

    QTemporaryDir m_media;

private slots:
    void initTestCase()
    {
        // Substitute fonts are installed before any window is built.
        Fonts::installSubstitutes();
        // The media come from the source tree named by KW_SOURCE_DIR. The check that the BMP
        // folder exists makes a wrong setting fail here rather than in every screen.
        const QString media = qEnvironmentVariable("KW_SOURCE_DIR") + QStringLiteral("/media/");
        WavPath = media + QStringLiteral("WAV/");
        BmpPath = media + QStringLiteral("BMP/");
        QVERIFY(QDir(BmpPath).exists());
        // Four categories of four words, as the delivered word sets, for the
        // run screens.
        for (tExercise exercise : {tExercise::Words, tExercise::Pictures}) {
            const QStringList names{"Stadt", "Farbe", "Tier", "Beruf"};
            const QStringList articles{"die", "die", "das", "der"};
            const QStringList words{"Rom",  "Gelb", "Hund",  "Koch",  "Oslo", "Blau", "Katze", "Maler",
                                    "Kiel", "Grün", "Pferd", "Bauer", "Bonn", "Rot",  "Esel",  "Lehrer"};
            auto config = std::make_shared<tConfig>();
            config->RowCount = 6;
            config->ColCount = 5;
            for (int c = 0; c < 4; ++c) {
                config->Cells(1, c + 2).Text = names[c];
                config->Cells(2, c + 2).Text = articles[c];
                for (int r = 0; r < 4; ++r)
                    config->Cells(r + 3, c + 2).Text = words[r * 4 + c];
            }
            TaskTables(exercise).CurConfig = config;
        }
    }

    void everyScreenIsNamedAndWalkedByTab_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<QString>("name");
        // Controls Tab must reach at the least (the rest are counted).
        QTest::addColumn<int>("leastStops");
        QTest::newRow("count of a search") << Screen::WordCount << "Anzahl der Übungen" << 4;
        QTest::newRow("count of the telephone") << Screen::TeleCount << "Anzahl der Übungen" << 4;
        QTest::newRow("kind of exercise") << Screen::Mode << "Art der Übung" << 4;
        QTest::newRow("telephone introduction") << Screen::TeleIntro << "Kopf-Werk: Einleitung" << 3;
        QTest::newRow("memo introduction") << Screen::MemoIntro << "Kopf-Werk: Einleitung" << 3;
        QTest::newRow("word search") << Screen::WordRun << "Nachrichtenzentrale" << 3;
        QTest::newRow("picture search") << Screen::PictureRun << "Nachrichtenzentrale" << 3;
        QTest::newRow("telephone") << Screen::TeleRun << "Telefonvermittlung" << 3;
        QTest::newRow("memo protocol") << Screen::MemoRun << "Memo-Protokoll" << 3;
        QTest::newRow("telephone chart") << Screen::TeleChart << "Ergebnisse" << 3;
        QTest::newRow("memo chart") << Screen::MemoChart << "Ergebnisse" << 3;
        QTest::newRow("day results") << Screen::DayResults << "aktuelle Ergebnisse" << 4;
        QTest::newRow("exit question") << Screen::Question << "Bitte bestätigen Sie" << 2;
        QTest::newRow("title") << Screen::Title << "Kopf-Werk" << 0;
        QTest::newRow("credits") << Screen::Credits << "Herzlichen Dank für Ihre Mitarbeit!" << 0;
    }
    void everyScreenIsNamedAndWalkedByTab()
    {
        QFETCH(Screen, screen);
        QFETCH(QString, name);
        QFETCH(int, leastStops);
        RecordingMessages messages;
        Walk walk;
        open(screen, walk);
        QWidget *window = walk.window.get();
        window->show();
        // The window must be active before QApplication::focusWidget() says where the focus
        // starts.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(spokenName(window), name);

        const QList<QWidget *> stops = tabStops(window);
        QVERIFY2(stops.size() >= leastStops, qPrintable(QString::number(stops.size())));
        // Without stops there is nothing to Tab through; the name check above is all.
        if (stops.isEmpty())
            return;
        QWidget *first = QApplication::focusWidget();
        QVERIFY(first && window->isAncestorOf(first));
        QList<QWidget *> reached{first};
        // The walk is bounded at three rounds plus five presses; with 4 stops that is 17. A Tab
        // chain that never returns to the first control then ends the loop, and the comparison
        // below fails instead of the test hanging.
        for (int k = 0; k < 3 * stops.size() + 5; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            QVERIFY(now);
            if (now == first)
                break;
            reached.append(now);
        }
        QCOMPARE(QApplication::focusWidget(), first); // Tab goes round
        // A stop counts if Tab reached it or reached another member of its choice group.
        for (QWidget *stop : stops)
            QVERIFY2(reached.contains(stop) || groupReached(stop, reached), qPrintable(stop->objectName()));
        // Every reached control must have a name. A button with text must have a spoken name that
        // begins with its visible caption, ignoring case: "Abbruch – Übung abbrechen" begins with
        // "Abbruch".
        for (QWidget *control : reached) {
            const QString spoken = spokenName(control);
            QVERIFY2(!spoken.isEmpty(), qPrintable(control->objectName()));
            if (const auto *button = qobject_cast<QAbstractButton *>(control);
                button && !button->text().isEmpty())
                QVERIFY2(spoken.startsWith(visibleCaption(button), Qt::CaseInsensitive),
                         qPrintable(control->objectName() + QStringLiteral(": ") + spoken));
        }
        // Closed here, before the Walk destroys the window.
        window->close();
    }

    // At 800 × 600, the smallest screen the program is made for: every
    // control that takes the focus is at least 24 × 24 px (WCAG 2.5.8), and
    // every text of a label, button or text box stands out from its
    // background by 4.5:1 (WCAG 1.4.3), measured in the picture of the
    // window (ScreenMeasures.h, which names the exceptions).
    void sizesAndContrastAt800x600_data()
    {
        QTest::addColumn<Screen>("screen");
        const std::pair<const char *, Screen> screens[] = {{"count of a search", Screen::WordCount},
                                                           {"count of the telephone", Screen::TeleCount},
                                                           {"kind of exercise", Screen::Mode},
                                                           {"telephone introduction", Screen::TeleIntro},
                                                           {"memo introduction", Screen::MemoIntro},
                                                           {"word search", Screen::WordRun},
                                                           {"picture search", Screen::PictureRun},
                                                           {"telephone", Screen::TeleRun},
                                                           {"memo protocol", Screen::MemoRun},
                                                           {"telephone chart", Screen::TeleChart},
                                                           {"memo chart", Screen::MemoChart},
                                                           {"day results", Screen::DayResults},
                                                           {"exit question", Screen::Question},
                                                           {"title", Screen::Title},
                                                           {"credits", Screen::Credits}};
        for (const auto &[tag, screen] : screens)
            QTest::newRow(tag) << screen;
    }
    void sizesAndContrastAt800x600()
    {
        QFETCH(Screen, screen);
        RecordingMessages messages;
        Walk walk;
        open(screen, walk);
        QWidget *window = walk.window.get();
        // The window is laid out for 800 × 600 before its sizes and colours are measured.
        const QSize design(800, 600);
        // Every window but a message is stretched to the screen.
        if (screen != Screen::Question)
            FitFormToScreen(window, design, ScaleFor(0, design));
        window->show();
        // Only painting is needed for the measurement, so exposure is enough; activation is not
        // awaited.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Each entry describes one control that is too small or has too little contrast; all are
        // joined into the failure message.
        const QStringList faults = SizeAndContrastFaults(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        window->close();
    }

    // What a screen reader finds under the window: every object it would
    // present has a name (the rule: AccessibleTree.h). Decorative pictures
    // are passed by; pictures that carry meaning are named.
    void nothingPresentedIsUnnamed_data() { sizesAndContrastAt800x600_data(); }
    void nothingPresentedIsUnnamed()
    {
        QFETCH(Screen, screen);
        RecordingMessages messages;
        Walk walk;
        open(screen, walk);
        QWidget *window = walk.window.get();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Each entry names one presented object without a name; all are joined into the failure
        // message.
        const QStringList unnamed = UnnamedPresentedObjects(window);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));
        window->close();
    }

    // Return, Enter and Space press the button that has the focus; a
    // screen's default button ("starten", "Weiter", "Zurück") answers Return
    // only where no other button has it. Return on "Hilfe" of a search's
    // start page used to start the task.
    void keysPressTheFocusedButton_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        // Each row names the screen and the button, by object name, that gets the focus. Together
        // with the three keys this gives 16 × 3 = 48 rows.
        const std::tuple<const char *, Screen, const char *> rows[] = {
            {"word search: Hilfe", Screen::WordRun, "HelpBtn"},
            {"word search: Abbruch", Screen::WordRun, "EndBtn"},
            {"word search: starten", Screen::WordRun, "StartPanel"},
            {"picture search: Hilfe", Screen::PictureRun, "HelpBtn"},
            {"telephone: Hilfe", Screen::TeleRun, "HelpBtn"},
            {"telephone: starten", Screen::TeleRun, "StartPanel"},
            {"memo protocol: Hilfe", Screen::MemoRun, "HelpBtn"},
            {"count of a search: Hilfe", Screen::WordCount, "HelpBtn"},
            {"count of a search: Zurück", Screen::WordCount, "CancelBtn"},
            {"count of the telephone: Hilfe", Screen::TeleCount, "HelpBtn"},
            {"kind of exercise: Hilfe", Screen::Mode, "HelpBtn"},
            {"telephone introduction: Hilfe", Screen::TeleIntro, "HelpBtn"},
            {"memo introduction: Zurück", Screen::MemoIntro, "CancelBtn"},
            {"telephone chart: Tipps", Screen::TeleChart, "CommentBtn"},
            {"day results: Erklärungen", Screen::DayResults, "TipBtn"},
            {"day results: Zurück", Screen::DayResults, "OKBtn"},
        };
        const std::pair<const char *, int> keys[] = {
            {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}, {"Space", Qt::Key_Space}};
        for (const auto &[tag, screen, focused] : rows)
            for (const auto &[keyName, key] : keys)
                QTest::addRow("%s, %s", tag, keyName) << screen << QString::fromLatin1(focused) << key;
    }
    void keysPressTheFocusedButton()
    {
        QFETCH(Screen, screen);
        QFETCH(QString, focused);
        QFETCH(int, key);
        RecordingMessages messages;
        Walk walk;
        open(screen, walk);
        QWidget *window = walk.window.get();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto *button = window->findChild<QAbstractButton *>(focused);
        QVERIFY(button);
        QVERIFY(button->isVisible());
        // Every other button that is there to press, each watched.
        std::vector<std::unique_ptr<QSignalSpy>> others;
        QStringList otherNames;
        // Every other visible, enabled button is watched. A default button that answers Return
        // although another button has the focus shows up as a click here.
        for (QAbstractButton *other : window->findChildren<QAbstractButton *>())
            if (other != button && other->isVisible() && other->isEnabled()) {
                others.push_back(std::make_unique<QSignalSpy>(other, &QAbstractButton::clicked));
                otherNames << other->objectName();
            }
        QSignalSpy pressed(button, &QAbstractButton::clicked);
        // The focus is set as Tab would set it, and the comparison below confirms the button
        // really took it.
        button->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), button);
        QTest::keyClick(button, Qt::Key(key));
        // The focused button must be clicked exactly once by one key press.
        QCOMPARE(pressed.size(), 1);
        // otherNames is filled in step with others, so index k names the spy that fired.
        for (size_t k = 0; k < others.size(); ++k)
            QVERIFY2(others[k]->isEmpty(), qPrintable(otherNames[int(k)] + QStringLiteral(" was pressed")));
        window->close();
    }

    // The texts of a page before a run or of a message are read as the
    // screen opens.
    void theTextIsReadWithTheScreen_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<QString>("part");
        // part need only be contained in the description; it need not be the whole text.
        QTest::newRow("count of a search") << Screen::WordCount << "Bitte wählen Sie die Anzahl der Übungen:";
        QTest::newRow("telephone introduction") << Screen::TeleIntro << "Rufnummern über eine Auskunft.";
        QTest::newRow("exit question") << Screen::Question << "Möchten Sie das Programm wirklich beenden?";
        QTest::newRow("credits") << Screen::Credits << "Kopf-Werk, Version";
    }
    void theTextIsReadWithTheScreen()
    {
        QFETCH(Screen, screen);
        QFETCH(QString, part);
        Walk walk;
        open(screen, walk);
        QWidget *window = walk.window.get();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // With the control the focus starts on, or with the window where
        // nothing takes the focus (and in a message, which names its text).
        QWidget *focus = QApplication::focusWidget();
        // In a message the window itself carries the text, so it is read from the window even when
        // a button has the focus.
        QWidget *reader = focus && screen != Screen::Question ? focus : window;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(reader);
        // Polls until the timeout, so a description that is set after the window turns active
        // still passes.
        QTRY_VERIFY2(
            face->text(QAccessible::Description).contains(part),
            qPrintable(reader->objectName() + QStringLiteral(": ") + face->text(QAccessible::Description)));
        window->close();
    }
};

// Creates the application object and runs every private slot of the test class.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
