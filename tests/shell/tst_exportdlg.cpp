/*
 * Drives the export dialog through its widgets as a trainee would, and compares the files it
 * writes with those the external data tool named by KW_DATA_TOOL writes for the same choice. For
 * each test, init builds a fresh temporary data folder holding a user with runs saved in May and
 * June 2004 and an open July day. It also creates a recording message sink, a fake sound player
 * and a dialog whose save-file chooser is replaced by a lambda that logs folder and proposed name
 * and answers m_answer. Helpers click radio marks, type dates and press the export button, and
 * cleanup tears it all down in reverse. The tests cover date-field visibility, refused dates and
 * empty ranges, unwritable targets, program files, the platform save dialog, workbooks, spoken
 * names, opening from the main window and layout.
 */
#include "Export.h"
#include "ExportDlg.h"
#include "FakeSoundPlayer.h"
#include "Folders.h"
#include "Fonts.h"
#include "FormScaling.h"
#include "LocaleFormats.h"
#include "MainWin.h"
#include "ModalDriver.h"
#include "ProgramWindows.h"
#include "RecordingMessages.h"
#include "ResultFiles.h"
#include "ScreenInfo.h"
#include "Session.h"
#include "ShellFixture.h"
#include "ShowHelp.h"
#include "TagDlg.h"
#include "UserRegistry.h"
#include "WorkbookReader.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

using namespace ShellFixture;

namespace {

// Turns a calendar date and minute into the tDateTime the result records hold, so that runs can be
// placed on exact minutes around the days where ranges are cut.
tDateTime at(int y, int mo, int d, int h, int mi)
{
    return DateTimeToDayCount(QDateTime(QDate(y, mo, d), QTime(h, mi)));
}

// Index 0 of each array goes to level 1, and so on up to level 4; slot 0 and any others keep what
// a default record holds. For example, asked {4,0,2,0} with correct {3,0,1,0} gives level 1 four
// asked and three right, and level 3 two asked and one right.
tWortKatStat wordRun(tDateTime when, std::array<quint16, 4> asked, std::array<quint16, 4> correct)
{
    tWortKatStat run;
    run.DateTime = when;
    for (int level = 1; level <= 4; ++level) {
        run.Asked[level] = asked[level - 1];
        run.Correct[level] = correct[level - 1];
    }
    return run;
}

// A picture run with three tasks on level 1, two of them right, and one task on level 4 with no
// right count set. Only its time differs between uses.
tBmpKatStat pictureRun(tDateTime when)
{
    tBmpKatStat run;
    run.DateTime = when;
    run.Asked[1] = 3;
    run.Correct[1] = 2;
    run.Asked[4] = 1;
    return run;
}

// Every length from shortest to longest presented three times, one right.
template <class Record> Record spanRun(tDateTime when, quint16 mode, quint16 shortest, quint16 longest)
{
    Record run;
    run.Mode = mode;
    run.DateTime = when;
    run.TaskCount = 10;
    run.ShortestLength = shortest;
    run.LongestLength = longest;
    run.BestLength = longest;
    // The loop covers the closed range, so shortest 4 and longest 6 fill slots 4, 5 and 6 with
    // three trials and one right each. Lengths outside the range keep what the default record
    // holds.
    for (int n = shortest; n <= longest; ++n) {
        run.Trials[n] = 3;
        run.Right[n] = 1;
    }
    return run;
}

// Truncates any existing file. Answers true only if the open succeeds and every byte is written,
// so a short write counts as failure. Used to seed files that a refused export must leave
// unchanged.
bool writeBytes(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Counts CRLF pairs, which equals the number of lines in an export whose every line, the last
// included, ends in CRLF. A bare LF is not counted.
int lineCount(const QByteArray &bytes)
{
    return int(bytes.count("\r\n"));
}

} // namespace

// The export dialog driven as the trainee drives it, its file compared with
// what kopfwerk-data writes for the same choice.
class TestExportDlg : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_data = nullptr;
    // Collects the messages the program would show, instead of showing them. Tests read kind,
    // buttons and text, and clear the list between steps so that each count starts from zero.
    RecordingMessages *m_messages = nullptr;
    // Stands in for sound output, so that the main window's stop request can be seen in its
    // recorded calls.
    FakeSoundPlayer *m_player = nullptr;
    // Created anew in init and deleted in cleanup before the session it points to is reset.
    TExportDlg *m_dlg = nullptr;
    // Max's session on the test's data folder.
    std::unique_ptr<Session> m_session;
    // An empty answer stands for a cancelled save dialog, as eachShowStartsAfresh uses it.
    QString m_answer;        // what the save dialog answers
    // Gains two entries per dialog asked, folder then name, so it stays empty when a check refuses
    // before any dialog opens.
    QStringList m_saveAsked; // folder and proposed name of each save dialog

    // The data folder with a trailing native separator, the form passed to Session and to the
    // result-file helpers.
    QString folder() const { return m_data->path() + QDir::separator(); }
    QString path(const QString &name) const { return folder() + name; }

    QStringList dataFolder() const
    {
        // Sorted names of the files and folders directly in the data folder. Comparing two
        // listings proves that a refused export created nothing.
        return QDir(m_data->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    // One sign-in of Max whose runs are saved at its end by the store.
    void saveSignIn(tDateTime signIn, const QList<tWortKatStat> &words, const QList<tBmpKatStat> &pictures,
                    const QList<tTeleStat> &teles, const QList<tBmpSndStat> &memos)
    {
        // The sign-in time is set before openDay because the monthly files the runs are saved to
        // are named after the sign-in, not after each run; unreadableDataFileStopsExport relies on
        // this when it names June's file.
        m_session->setSignInTime(signIn);
        m_session->openDay();
        *m_session->dayLists() = tDayLists{teles, memos, words, pictures};
        // QVERIFY in a helper returns from the helper only: a failed save is recorded, but the
        // calling test goes on with whatever data was written.
        QVERIFY(m_session->saveDayResults());
        QVERIFY(m_session->saveRegistry());
    }

    // Max, signed in, with runs saved in May and June 2004 and a current
    // sign-in in July with nothing pending yet. Runs lie on both sides of
    // the days the ranges below are cut at.
    void makeDetective()
    {
        // The session works on the temporary folder. Loading the registry must succeed even though
        // nothing has been saved there yet.
        m_session = std::make_unique<Session>(folder());
        QVERIFY(m_session->loadRegistry(QStringLiteral("Max")));
        // The user is registered on 1 May 2004, before every run below.
        auto created = std::make_unique<tUser>();
        created->Name = QStringLiteral("Max");
        created->RegDate = at(2004, 5, 1, 9, 0);
        m_session->setUser(m_session->appendUser(std::move(created)));
        // The result files are set up for the new user before the first sign-in's runs are saved
        // into them.
        QVERIFY(SetUpResultFiles(folder(), QStringLiteral("Max"), *m_session->user(), m_session->summary()));
        // The May sign-in puts a word run and a telephone run on 31 May at 23:59, the last minute
        // before a range starting on 1 June. It also puts a memo run on 20 May, inside a range
        // ending on 31 May.
        saveSignIn(at(2004, 5, 20, 10, 0),
                   {wordRun(at(2004, 5, 20, 10, 5), {4, 0, 2, 0}, {3, 0, 1, 0}),
                    wordRun(at(2004, 5, 31, 23, 59), {2, 2, 2, 2}, {1, 2, 0, 2})},
                   {pictureRun(at(2004, 5, 31, 12, 0))},
                   {spanRun<tTeleStat>(at(2004, 5, 31, 23, 59), 1, 4, 6)},
                   {spanRun<tBmpSndStat>(at(2004, 5, 20, 11, 0), 3, 2, 5)});
        // The June sign-in puts a word run at 00:00 on 1 June and two runs at 23:59 on 30 June, on
        // both edges of a June range. A picture run at 00:00 and a memo run at 00:01 on 1 July
        // fall just outside that range, although they are saved with the June sign-in.
        saveSignIn(at(2004, 6, 30, 8, 0),
                   {wordRun(at(2004, 6, 1, 0, 0), {1, 1, 1, 1}, {1, 0, 1, 0}),
                    wordRun(at(2004, 6, 30, 23, 59), {8, 8, 8, 8}, {8, 7, 6, 5})},
                   {pictureRun(at(2004, 7, 1, 0, 0))}, {spanRun<tTeleStat>(at(2004, 6, 30, 23, 59), 2, 3, 9)},
                   {spanRun<tBmpSndStat>(at(2004, 7, 1, 0, 1), 1, 1, 20)});
        // The July day is opened but never saved here, so that a test can append runs that exist
        // only in memory.
        m_session->setSignInTime(at(2004, 7, 2, 9, 0));
        m_session->openDay();
    }

    // kopfwerk-data export for Max into the file given; answers its status.
    int tool(const QStringList &options, const QString &target)
    {
        // Starts the tool and waits up to 30 seconds. A timeout answers -1; otherwise the answer
        // is the exit code, which tests expect to be 0 for a full export and 1 for one stopped at
        // an unreadable file.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C")); // no language: the German formats
        env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        p.setProcessEnvironment(env);
        // Arguments in order: export, --data and the folder, --user and the name, then the test's
        // options, with the target file last.
        p.start(qEnvironmentVariable("KW_DATA_TOOL"),
                QStringList{QStringLiteral("export"), QStringLiteral("--data"), m_data->path(),
                            QStringLiteral("--user"), QStringLiteral("Max")} +
                    options + QStringList{target});
        if (!p.waitForFinished(30000))
            return -1;
        return p.exitCode();
    }

    void show()
    {
        // Waits until the dialog is exposed, so that later visibility and geometry checks see it
        // shown.
        m_dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dlg));
    }

    // A click on the round mark of a choice, where a click always lands.
    static void choose(QRadioButton *row)
    {
        // The style's indicator rectangle is computed for this row, and its centre is clicked. The
        // check that follows fails the test if the click did not check the row.
        QStyleOptionButton option;
        option.initFrom(row);
        const QRect mark = row->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, row);
        QTest::mouseClick(row, Qt::LeftButton, {}, mark.center());
        QVERIFY(row->isChecked());
    }

    static void type(QLineEdit *field, const QString &text)
    {
        // Selecting all and deleting first makes the typed text replace the field's content
        // instead of joining it. keyClicks sends each character through the field's key handling,
        // as typing does.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    // Range and exercises chosen, dates typed (into the fields the range
    // shows), then "&Ergebnisse exportieren" with the save dialog answered.
    void exportAs(int range, int stat, const QString &from, const QString &to, const QString &answer)
    {
        // The exercise group is chosen first and the range second, because the range decides which
        // date fields are shown, and only shown fields are typed into. A hidden field keeps
        // whatever it held.
        choose(m_dlg->StatGroupRow[stat]);
        choose(m_dlg->GroupRow[range]);
        if (m_dlg->StartEdit->isVisible())
            type(m_dlg->StartEdit, from);
        if (m_dlg->EndEdit->isVisible())
            type(m_dlg->EndEdit, to);
        // Set before the click, because the replaced chooser returns m_answer when the export
        // button asks for a file.
        m_answer = answer;
        QTest::mouseClick(m_dlg->FileNameBtn, Qt::LeftButton);
    }

    // The finished export was confirmed once, naming the file and the runs
    // written (the header line not counted).
    void verifyConfirmed(const QString &file, int rows)
    {
        // Exactly one message must have been recorded since the last clear. The list is cleared at
        // the end, so a second export can be confirmed by another call.
        QCOMPARE(m_messages->entries.size(), 1);
        const RecordingMessages::Entry &shown = m_messages->entries.last();
        QCOMPARE(shown.kind, quint8(mkInformation));
        QCOMPARE(shown.buttons, tMsgDlgButtons(mbOK));
        QVERIFY2(shown.text.contains(QDir::toNativeSeparators(file)), qPrintable(shown.text));
        // Matched with its trailing space, so rows 1 looks for "1 Übung " and rows 7 for "7
        // Übungen ". The space keeps the singular form from matching the start of the plural.
        const QString runs = rows == 1 ? QStringLiteral("1 Übung ") : QString::number(rows) + " Übungen ";
        QVERIFY2(shown.text.contains(runs), qPrintable(shown.text));
        m_messages->entries.clear();
    }

    // The label, the edit and the trailing label of each date row, whose visibility must follow
    // the range choice together.
    QList<QWidget *> startFields() const { return {m_dlg->FromLbl, m_dlg->StartEdit, m_dlg->FromDLbl}; }
    QList<QWidget *> endFields() const { return {m_dlg->ToLbl, m_dlg->EndEdit, m_dlg->ToDLbl}; }

private slots:
    void initTestCase()
    {
        // Every comparison with the tool depends on this path naming an executable, so the run
        // stops here if it does not.
        Fonts::installSubstitutes();
        QVERIFY(QFileInfo(qEnvironmentVariable("KW_DATA_TOOL")).isExecutable());
    }

    void init()
    {
        // The system without a language, as the tool runs below: German
        // formats on both sides.
        SetFormatLocale(QLocale::c());
        m_data = new QTemporaryDir;
        m_messages = new RecordingMessages;
        m_player = new FakeSoundPlayer;
        makeDetective();
        // Drops the messages recorded while the data was set up, so each test counts only its own.
        m_messages->entries.clear();
        m_dlg = new TExportDlg;
        m_dlg->setSession(m_session.get());
        m_saveAsked.clear();
        // Replaces the platform save dialog for most tests. Tests that need the real dialog pass
        // an empty chooser, and tests that need a file type pass a chooser answering a SaveChoice.
        m_dlg->setSaveFileChooser([this](QWidget *, const QString &folder, const QString &proposed) {
            m_saveAsked << folder << proposed;
            return m_answer;
        });
    }

    void cleanup()
    {
        delete m_dlg;
        DestroyProgramWindows();
        m_session.reset();
        delete m_player;
        delete m_messages;
        delete m_data;
        ResetFormatLocale();
    }

    void rangeChoiceShowsDateFields_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("end");
        QTest::newRow("alle: no date") << int(TExportDlg::RangeAll) << false << false;
        QTest::newRow("Anfangsdatum: start only") << int(TExportDlg::RangeFrom) << true << false;
        QTest::newRow("Enddatum: end only") << int(TExportDlg::RangeTo) << false << true;
        QTest::newRow("Zeitraum: both") << int(TExportDlg::RangeBetween) << true << true;
    }
    void rangeChoiceShowsDateFields()
    {
        QFETCH(int, range);
        QFETCH(bool, start);
        QFETCH(bool, end);
        show();
        // From the opposite choice, so that every field has to change.
        choose(m_dlg->GroupRow[start || end ? TExportDlg::RangeAll : TExportDlg::RangeBetween]);
        // A file name is set before the range changes, so the test can see the new choice clear
        // it.
        m_dlg->FileEdit->setText(path("alt.txt"));
        choose(m_dlg->GroupRow[range]);
        for (QWidget *w : startFields())
            QCOMPARE(w->isVisible(), start);
        for (QWidget *w : endFields())
            QCOMPARE(w->isVisible(), end);
        // useStartDate and useEndDate must follow the same choice as the visibility of the fields.
        QCOMPARE(m_dlg->useStartDate(), start);
        QCOMPARE(m_dlg->useEndDate(), end);
        // A new choice forgets the file chosen before; so does the other group.
        QVERIFY(m_dlg->FileEdit->text().isEmpty());
        m_dlg->FileEdit->setText(path("alt.txt"));
        choose(m_dlg->StatGroupRow[ecTeleMemo]);
        QVERIFY(m_dlg->FileEdit->text().isEmpty());
        // The file field also stays hidden, so the trainee never sees the name it holds.
        QVERIFY(!m_dlg->FileEdit->isVisible());
    }

    void eachShowStartsAfresh()
    {
        show();
        // "x" in the end field is not a date, so the export is refused with one message before any
        // save dialog is opened.
        exportAs(TExportDlg::RangeBetween, ecTeleMemo, QStringLiteral("01.06.2004"), QStringLiteral("x"),
                 QString());
        m_dlg->hide();
        show();
        // After hide and show, the range is back to all and the exercises to word and picture,
        // with both date rows hidden and their edits empty.
        QCOMPARE(m_dlg->GroupItems->checkedId(), int(TExportDlg::RangeAll));
        QCOMPARE(m_dlg->StatGroupItems->checkedId(), int(ecWordPicture));
        for (QWidget *w : startFields() + endFields())
            QVERIFY(!w->isVisible());
        QVERIFY(m_dlg->StartEdit->text().isEmpty());
        QVERIFY(m_dlg->EndEdit->text().isEmpty());
        QVERIFY(!m_dlg->useStartDate() && !m_dlg->useEndDate());
        // The bad "bis zum:" date was refused before any save dialog.
        QVERIFY(m_saveAsked.isEmpty());
        QCOMPARE(m_messages->entries.size(), 1);
        m_messages->entries.clear();
        // The cancelled save dialog was asked in the trainee's documents
        // folder for Max.txt, which matches its filter (once Max.exp in the
        // data folder).
        QTemporaryDir home;
        // A temporary home with a Documents folder, with HOME and XDG_CONFIG_HOME pointing into
        // it, so the test knows which documents folder the dialog should propose.
        QVERIFY(QDir(home.path()).mkdir("Documents"));
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
        exportAs(TExportDlg::RangeAll, ecTeleMemo, {}, {}, QString());
        // The environment is restored before any comparison, so a failing check cannot leave it
        // changed. XDG_CONFIG_HOME is unset again if it was unset before.
        qputenv("HOME", oldHome);
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
        QCOMPARE(m_saveAsked, (QStringList{home.filePath("Documents"), QStringLiteral("Max.txt")}));
        QVERIFY(m_messages->entries.isEmpty());
    }

    void exportMatchesTool_data()
    {
        // lines includes the header line. For example, all word and picture runs give four word
        // runs, two picture runs and the header, which makes seven lines.
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("stat");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("lines");
        QTest::newRow("words and pictures, alle") << int(TExportDlg::RangeAll) << int(ecWordPicture)
                                                  << QString() << QString() << QStringList{"--words"} << 7;
        // From 1.6.04 to 30.06.2004 takes the word runs at 00:00 on 1 June and 23:59 on 30 June,
        // and leaves out the picture run at 00:00 on 1 July: two runs plus the header is three
        // lines. The two-digit year must be read as 2004.
        QTest::newRow("Zeitraum, first and last day whole, two-digit year")
            << int(TExportDlg::RangeBetween) << int(ecWordPicture) << "1.6.04"
            << "30.06.2004" << QStringList{"--words", "--from", "1.6.04", "--to", "30.06.2004"} << 3;
        // From 1 June takes the telephone run of 30 June and the memo run at 00:01 on 1 July, and
        // drops the telephone run at 23:59 on 31 May.
        QTest::newRow("telephone and memo, Anfangsdatum")
            << int(TExportDlg::RangeFrom) << int(ecTeleMemo) << "01.06.2004" << QString()
            << QStringList{"--spans", "--from", "01.06.2004"} << 3;
        // Up to 31 May takes the telephone run at 23:59 that day and the memo run of 20 May, and
        // nothing from June.
        QTest::newRow("telephone and memo, Enddatum")
            << int(TExportDlg::RangeTo) << int(ecTeleMemo) << QString() << "31.05.2004"
            << QStringList{"--spans", "--to", "31.05.2004"} << 3;
    }
    void exportMatchesTool()
    {
        QFETCH(int, range);
        QFETCH(int, stat);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, options);
        QFETCH(int, lines);
        show();
        // The dialog writes dialog.exp and the tool writes tool.exp from the same data, and their
        // bytes must agree. The confirmation counts runs without the header, hence lines - 1.
        exportAs(range, stat, from, to, path("dialog.exp"));
        QCOMPARE(m_dlg->FileEdit->text(), path("dialog.exp"));
        verifyConfirmed(path("dialog.exp"), lines - 1);
        QCOMPARE(tool(options, path("tool.exp")), 0);
        const QByteArray written = readFile(path("dialog.exp"));
        QCOMPARE(written, readFile(path("tool.exp")));
        QCOMPARE(lineCount(written), lines);
        QVERIFY(m_dlg->isVisible()); // the dialog stays for the next export
    }

    // The runs of the current sign-in are in the file where they will be
    // once saved: after the saved runs of their exercise.
    void pendingRunsFollowSavedRuns()
    {
        // These pending runs exist only in the open day's lists. The word run asks four on every
        // level with 4, 3, 2 and 1 right, which the expected line shows as 100, 75, 50 and 25
        // percent with decimal commas.
        m_session->dayLists()->Word.append(wordRun(at(2004, 7, 2, 9, 30), {4, 4, 4, 4}, {4, 3, 2, 1}));
        m_session->dayLists()->Tele.append(spanRun<tTeleStat>(at(2004, 7, 2, 9, 40), 3, 3, 5));
        show();
        exportAs(TExportDlg::RangeAll, ecWordPicture, {}, {}, path("words.exp"));
        // Seven runs: the six saved word and picture runs plus the pending word run. The span
        // export gives five: two telephone and two memo runs plus the pending telephone run.
        verifyConfirmed(path("words.exp"), 7);
        exportAs(TExportDlg::RangeAll, ecTeleMemo, {}, {}, path("spans.exp"));
        verifyConfirmed(path("spans.exp"), 5);
        const QByteArray words = readFile(path("words.exp"));
        const QByteArray spans = readFile(path("spans.exp"));
        QVERIFY(words.contains("WORT\t02.07.2004\t09:30:00\t100,00\t75,00\t50,00\t25,00\r\n"));
        QVERIFY(spans.contains("TEL\tHS\t02.07.2004\t09:40:00"));

        // Exporting reads the day; it neither saves nor drops its runs.
        QCOMPARE(m_session->dayLists()->Word.size(), 1);
        QCOMPARE(m_session->dayLists()->Tele.size(), 1);
        // Once saved, the tool reads the same runs from the files. Equal bytes show that the
        // dialog had placed the pending runs where the saved files put them.
        QVERIFY(m_session->saveDayResults());
        QVERIFY(m_session->saveRegistry());
        QCOMPARE(tool({"--words"}, path("words-tool.exp")), 0);
        QCOMPARE(tool({"--spans"}, path("spans-tool.exp")), 0);
        QCOMPARE(words, readFile(path("words-tool.exp")));
        QCOMPARE(spans, readFile(path("spans-tool.exp")));
    }

    void badDateWritesNothing_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("refused"); // the field refused; empty: the export runs
        QTest::addColumn<QString>("field");   // how the message names it
        // How a message names each date field, with its label and its German field name.
        const QString start = QStringLiteral("\"vom:\" (Anfangsdatum)");
        const QString end = QStringLiteral("\"bis zum:\" (Enddatum)");
        // Once refused only after the save dialog, without field or format.
        QTest::newRow("a word for a day") << int(TExportDlg::RangeFrom) << "gestern" << QString() << "StartEdit"
                                          << start;
        QTest::newRow("day that does not exist") << int(TExportDlg::RangeBetween) << "31.02.2004"
                                                 << "30.06.2004"
                                                 << "StartEdit" << start;
        QTest::newRow("month 13, two-digit year") << int(TExportDlg::RangeBetween) << "01.06.2004"
                                                  << "1.13.04"
                                                  << "EndEdit" << end;
        QTest::newRow("both bad: the first is named")
            << int(TExportDlg::RangeBetween) << "morgen" << "heute" << "StartEdit" << start;
        QTest::newRow("letters") << int(TExportDlg::RangeFrom) << "Juni" << QString() << "StartEdit" << start;
        QTest::newRow("nothing typed") << int(TExportDlg::RangeTo) << QString() << QString() << "EndEdit" << end;
        // The end field still holds "xyz", but the range from a start date reads only the start,
        // so the export runs. It writes the three word and picture runs from 1 June over the
        // seeded file.
        QTest::newRow("bad date in a hidden field is not read") << int(TExportDlg::RangeFrom) << "01.06.2004"
                                                                << "xyz" << QString() << QString();
    }
    void badDateWritesNothing()
    {
        QFETCH(int, range);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, refused);
        QFETCH(QString, field);
        // A seeded file the refused export must not change. The listing is taken afterwards, so
        // any new entry would show as a difference.
        QVERIFY(writeBytes(path("Max.exp"), "alte Auswertung\r\n"));
        const QStringList before = dataFolder();
        show();
        // Both dates typed while both fields show, then the range chosen.
        choose(m_dlg->GroupRow[TExportDlg::RangeBetween]);
        type(m_dlg->StartEdit, from);
        type(m_dlg->EndEdit, to);
        // Choosing the range after typing may hide a field that still holds text, which the export
        // must then ignore.
        choose(m_dlg->GroupRow[range]);
        m_answer = path("Max.exp");
        QTest::mouseClick(m_dlg->FileNameBtn, Qt::LeftButton);
        if (refused.isEmpty()) {
            verifyConfirmed(path("Max.exp"), 3);
            QVERIFY(readFile(path("Max.exp")).startsWith("TYP\t"));
            return;
        }
        QCOMPARE(m_messages->entries.size(), 1);
        const QString told = m_messages->lastText();
        QVERIFY2(told.contains(field), qPrintable(told));
        // The message must show the expected format and, when something was typed, the typed text
        // in quotes.
        QVERIFY2(told.contains("TT.MM.JJJJ"), qPrintable(told));
        const QString typed = refused == "StartEdit" ? from : to;
        if (!typed.isEmpty())
            QVERIFY2(told.contains("\"" + typed + "\""), qPrintable(told));
        // Checked before the save dialog is asked for a file.
        QVERIFY(m_saveAsked.isEmpty());
        QCOMPARE(m_messages->entries.last().kind, quint8(mkError));
        QCOMPARE(m_messages->entries.last().buttons, tMsgDlgButtons(mbOK));
        // Focus returns to the refused field, the one the trainee must correct.
        QCOMPARE(m_dlg->focusWidget()->objectName(), refused);
        // Neither the seeded file nor the folder listing may differ from before.
        QCOMPARE(readFile(path("Max.exp")), QByteArray("alte Auswertung\r\n"));
        QCOMPARE(dataFolder(), before);
    }

    void uncreatableFileIsReported_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("a folder's name") << "Ordner.txt";
        QTest::newRow("below a file") << "notiz.txt/export.txt";
        QTest::newRow("in a missing folder") << "fehlt/export.txt";
        QTest::newRow("in a read-only folder") << "nurlesen/export.txt";
#ifdef Q_OS_UNIX
        // Once written through, into the note, and confirmed.
        QTest::newRow("a symbolic link to a file") << "verweis.txt";
#endif
    }
    void uncreatableFileIsReported()
    {
        QFETCH(QString, target);
        // One target of each kind is made: a folder under a file name, a plain file to put a path
        // below, a folder made read-only and, on Unix, a link to the plain file.
        QVERIFY(QDir(m_data->path()).mkdir("Ordner.txt"));
        QVERIFY(QDir(m_data->path()).mkdir("nurlesen"));
        QVERIFY(writeBytes(path("notiz.txt"), "Notiz"));
#ifdef Q_OS_UNIX
        QVERIFY(QFile::link(QStringLiteral("notiz.txt"), path("verweis.txt")));
#endif
        // The owner may read and enter the folder but not write in it. If the probe file can still
        // be written there, as for a user whom permissions do not bind, the read-only row is
        // skipped.
        QFile::setPermissions(path("nurlesen"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (target.startsWith("nurlesen") && writeBytes(path("nurlesen/probe"), "x"))
            QSKIP("this user may write into read-only folders");
        const QStringList before = dataFolder();
        show();
        exportAs(TExportDlg::RangeAll, ecWordPicture, {}, {}, path(target));
        QCOMPARE(m_messages->entries.size(), 1);
        const RecordingMessages::Entry &shown = m_messages->entries.last();
        // The message must begin with this German head, the native path and a colon, a newline and
        // a carriage return, and the system's reason must follow.
        const QString head =
            "Fehler beim Erstellen der Datei " + QDir::toNativeSeparators(path(target)) + ":\n\r";
        QVERIFY2(shown.text.startsWith(head), qPrintable(shown.text));
        QVERIFY2(shown.text.size() > head.size(), "the system's reason follows");
        QCOMPARE(shown.kind, quint8(mkError));
        QCOMPARE(shown.buttons, tMsgDlgButtons(mbOK));
        QCOMPARE(dataFolder(), before);
        // The folder, the note and the link target must all be as they were before.
        QVERIFY(QFileInfo(path("Ordner.txt")).isDir());
        QCOMPARE(readFile(path("notiz.txt")), QByteArray("Notiz"));
#ifdef Q_OS_UNIX
        QCOMPARE(QFileInfo(path("verweis.txt")).symLinkTarget(), path("notiz.txt"));
#endif
        QVERIFY(m_dlg->isVisible());
    }

    // A range whose end lies before its start holds no day: it is refused
    // as a date typed wrong is, before the save dialog and before any file
    // is touched. It once wrote a file of the header line alone and said
    // the export had worked.
    void emptyRangeWritesNothing_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("refused");
        QTest::newRow("end before start") << "10.06.2004"
                                          << "01.06.2004" << int(TExportDlg::TextFile) << true;
        QTest::newRow("end the day before start, workbook")
            << "02.06.2004"
            << "01.06.2004" << int(TExportDlg::WorkbookFile) << true;
        QTest::newRow("end before start, two-digit years") << "10.6.04"
                                                           << "1.6.04" << int(TExportDlg::TextFile) << true;
        QTest::newRow("start and end the same day: that day's runs")
            << "01.06.2004"
            << "01.06.2004" << int(TExportDlg::TextFile) << false;
    }
    void emptyRangeWritesNothing()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, type);
        QFETCH(bool, refused);
        QVERIFY(writeBytes(path("Max.exp"), "alte Auswertung\r\n"));
        const QStringList before = dataFolder();
        // The chooser answers a fixed path with the row's file type, so text and workbook exports
        // reach the same range check.
        m_dlg->setSaveFileChooser([&](QWidget *, const QString &folder, const QString &proposed) {
            m_saveAsked << folder << proposed;
            return TExportDlg::SaveChoice(path("Max.exp"), TExportDlg::FileType(type));
        });
        show();
        exportAs(TExportDlg::RangeBetween, ecWordPicture, from, to, QString());
        if (!refused) {
            verifyConfirmed(path("Max.exp"), 1); // the word run at midnight of 01.06.
            return;
        }
        QCOMPARE(m_messages->entries.size(), 1);
        const QString told = m_messages->lastText();
        QVERIFY2(told.contains("Zeitraum ist leer"), qPrintable(told));
        // Each date appears in the message in the form ShortDateText gives for it, so a typed
        // "10.6.04" is matched in its normalised form.
        for (const QString &typed : {from, to})
            QVERIFY2(told.contains(ShortDateText(*ReadShortDate(typed))), qPrintable(told));
        QCOMPARE(m_messages->entries.last().kind, quint8(mkError));
        QCOMPARE(m_messages->entries.last().buttons, tMsgDlgButtons(mbOK));
        QVERIFY(m_saveAsked.isEmpty());
        // Focus goes to the end date, the field whose value makes the range empty.
        QCOMPARE(m_dlg->focusWidget(), m_dlg->EndEdit);
        // The export itself refuses it as well, with a file chosen.
        m_dlg->FileEdit->setText(path("Max.exp"));
        // With a file already set, ExportRun checks the range itself, answers false and shows the
        // same message a second time.
        QVERIFY(!m_dlg->ExportRun());
        QCOMPARE(m_messages->entries.size(), 2);
        QCOMPARE(m_messages->lastText(), told);
        QCOMPARE(readFile(path("Max.exp")), QByteArray("alte Auswertung\r\n"));
        QCOMPARE(dataFolder(), before);
    }

    // The export stops at a listed data file it cannot read; what it wrote
    // before stays, as the tool leaves it.
    void unreadableDataFileStopsExport_data()
    {
        QTest::addColumn<bool>("missing");
        QTest::addColumn<int>("lines");
        // The header, May's two word runs, and what June's file gave.
        QTest::newRow("listed file missing") << true << 3;
        // With the file cut short, June's first word run is still read whole and written, giving
        // four lines; with the file missing, only three.
        QTest::newRow("last record cut short: the one before it is written") << false << 4;
    }
    void unreadableDataFileStopsExport()
    {
        QFETCH(bool, missing);
        QFETCH(int, lines);
        // June's word file is named after the June sign-in, the time under which its runs were
        // saved.
        const QString june =
            MonthlyFileName(folder(), QStringLiteral("Max"), CodeWord, at(2004, 6, 30, 8, 0));
        QVERIFY(m_session->user()->WordFiles.contains(june));
        if (missing) {
            // The missing case removes the file that the user's list still names.
            QVERIFY(QFile::remove(june));
        } else {
            QFile file(june);
            // Dropping the last five bytes leaves only the final record incomplete.
            QVERIFY(file.resize(file.size() - 5));
        }
        show();
        exportAs(TExportDlg::RangeAll, ecWordPicture, {}, {}, path("dialog.exp"));
        QCOMPARE(m_messages->entries.size(), 1);
        const RecordingMessages::Entry &shown = m_messages->entries.last();
        // The error is shown as plain text, starts with "Fehler: " and names the file with native
        // separators.
        QVERIFY(shown.plain);
        QVERIFY2(shown.text.startsWith("Fehler: "), qPrintable(shown.text));
        QVERIFY2(shown.text.contains(QDir::toNativeSeparators(june)), qPrintable(shown.text));
        const QByteArray written = readFile(path("dialog.exp"));
        QCOMPARE(lineCount(written), lines);
        // The tool stops on the same file with exit code 1, and its partial output must match the
        // dialog's byte for byte.
        QCOMPARE(tool({"--words"}, path("tool.exp")), 1);
        QCOMPARE(written, readFile(path("tool.exp")));
    }

    // The save dialog starts in the data folder, where "*.DAT" shows the
    // result files: an export never replaces a file of the program.
    void programFilesAreNotReplaced_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("registry") << "Max.mnu";
        QTest::newRow("monthly data file") << "MaxWS_04_06.dat";
        QTest::newRow("summary file, extension in capitals") << "MaxWS.DAT";
        QTest::newRow("next month's data file, not there yet") << "MaxWS_04_08.dat";
        QTest::newRow("door list") << "user.lst";
        QTest::newRow("second floor's door list, not there yet") << "user2.lst";
        QTest::newRow("top floor's door list, in capitals") << "USER10.LST";
    }
    void programFilesAreNotReplaced()
    {
        QFETCH(QString, name);
        // A door list is written first, so the refused export has one more program file to leave
        // unchanged.
        QVERIFY(writeBytes(path("user.lst"), "Max"));
        // Each file's bytes are stored, so every file can be compared after the refused export.
        QHash<QString, QByteArray> before;
        for (const QString &file : dataFolder())
            before[file] = readFile(path(file));
        show();
        exportAs(TExportDlg::RangeAll, ecWordPicture, {}, {}, path(name));
        QCOMPARE(m_messages->entries.size(), 1);
        // Refused with an error naming the chosen file.
        QVERIFY(m_messages->lastText().startsWith("Die Datei " + QDir::toNativeSeparators(path(name))));
        QCOMPARE(m_messages->entries.last().kind, quint8(mkError));
        for (const QString &file : before.keys())
            QCOMPARE(readFile(path(file)), before[file]);
        QCOMPARE(dataFolder().size(), before.size());
        // The same name elsewhere is an ordinary file.
        QVERIFY(QDir(m_data->path()).mkdir("Auswertung"));
        m_messages->entries.clear();
        exportAs(TExportDlg::RangeAll, ecWordPicture, {}, {}, path("Auswertung/" + name));
        verifyConfirmed(path("Auswertung/" + name), 6);
        QCOMPARE(lineCount(readFile(path("Auswertung/" + name))), 7);
    }

    // The platform's save dialog as the trainee answers it.
    void saveDialogAsTheTraineeAnswersIt()
    {
        // An empty chooser makes the dialog open the platform file dialog, which onNextModal
        // answers when it appears.
        m_dlg->setSaveFileChooser({});
        show();
        auto typeName = [](QFileDialog *files, const QString &name) {
            auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            // Set at once: typing would open the completion list, which
            // takes the first Enter for itself.
            edit->setText(name);
            QTest::keyClick(edit, Qt::Key_Return);
        };

        // A name without an extension becomes a text file.
        onNextModal([&](QWidget *modal) {
            auto *files = qobject_cast<QFileDialog *>(modal);
            QVERIFY(files);
            // The file dialog opens in proposedFolder with the user's name and .txt proposed,
            // before being redirected to the test's folder.
            QCOMPARE(QDir(files->directory()), QDir(TExportDlg::proposedFolder()));
            QCOMPARE(files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(),
                     QStringLiteral("Max.txt"));
            // Saved into the test's folder, not the trainee's documents.
            files->setDirectory(folder());
            // Two filters are offered, and the text filter comes first and is selected.
            QCOMPARE(files->nameFilters().size(), 2);
            QVERIFY(files->nameFilters().first().startsWith("Text, durch TABS getrennt (*.DAT *.ASC *.TXT"));
            QCOMPARE(files->selectedNameFilter(), files->nameFilters().first());
            typeName(files, QStringLiteral("bericht"));
        });
        QTest::mouseClick(m_dlg->FileNameBtn, Qt::LeftButton);
        // "bericht" without an extension becomes bericht.txt, with six runs and seven lines.
        verifyConfirmed(path("bericht.txt"), 6);
        QCOMPARE(m_dlg->FileEdit->text(), path("bericht.txt"));
        QCOMPARE(lineCount(readFile(path("bericht.txt"))), 7);

        // Replacing it is asked first; "No" keeps the file, and a cancelled
        // save dialog exports nothing.
        QVERIFY(writeBytes(path("bericht.txt"), "behalten"));
        bool asked = false;
        onNextModal([&](QWidget *modal) {
            auto *files = qobject_cast<QFileDialog *>(modal);
            QVERIFY(files);
            files->setDirectory(folder());
            // The replace question is answered No, which leaves the file dialog open, so the test
            // then rejects it.
            onNextModalAbove(files, [&](QWidget *question) {
                auto *box = qobject_cast<QMessageBox *>(question);
                QVERIFY(box);
                QVERIFY(box->text().contains("bericht.txt"));
                asked = true;
                box->button(QMessageBox::No)->click();
            });
            typeName(files, QStringLiteral("bericht"));
            QVERIFY(files->isVisible());
            files->reject();
        });
        QTest::mouseClick(m_dlg->FileNameBtn, Qt::LeftButton);
        QVERIFY(asked);
        // The cancel leaves no file name kept, the file unchanged and no message recorded.
        QVERIFY(m_dlg->FileEdit->text().isEmpty());
        QCOMPARE(readFile(path("bericht.txt")), QByteArray("behalten"));
        QVERIFY(m_messages->entries.isEmpty());
    }

    // The second file type of the save dialog: a name typed without an
    // extension becomes a workbook.
    void saveDialogOffersWorkbook()
    {
        m_dlg->setSaveFileChooser({});
        show();
        onNextModal([&](QWidget *modal) {
            auto *files = qobject_cast<QFileDialog *>(modal);
            QVERIFY(files);
            files->setDirectory(folder());
            QCOMPARE(files->nameFilters().value(1), QStringLiteral("Tabelle (Excel/LibreOffice, *.xlsx)"));
            auto *types = files->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types);
            auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            QCOMPARE(edit->text(), QStringLiteral("Max.txt"));
            // The proposed name follows the type picked, there and back.
            types->setFocus();
            QTest::keyClick(types, Qt::Key_Down); // as the trainee picks it
            QCOMPARE(files->selectedNameFilter(), files->nameFilters().value(1));
            QCOMPARE(edit->text(), QStringLiteral("Max.xlsx"));
            QTest::keyClick(types, Qt::Key_Up);
            QCOMPARE(edit->text(), QStringLiteral("Max.txt"));
            QTest::keyClick(types, Qt::Key_Down);
            QCOMPARE(edit->text(), QStringLiteral("Max.xlsx"));
            edit->setText(QStringLiteral("tabelle"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QTest::mouseClick(m_dlg->FileNameBtn, Qt::LeftButton);
        // Six runs written as an xlsx file read back as seven rows, header included, and no text
        // file is created beside it.
        verifyConfirmed(path("tabelle.xlsx"), 6);
        QCOMPARE(m_dlg->fileType(), TExportDlg::WorkbookFile);
        const Wb::Workbook book = Wb::read(path("tabelle.xlsx"));
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        QCOMPARE(book.rows.size(), 7);
        QVERIFY(!QFile::exists(path("tabelle.txt")));
    }

    // The type chosen in the save dialog decides the format, whatever the
    // name says.
    void fileTypeDecidesTheFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("workbook");
        QTest::newRow("workbook") << "Max.xlsx" << int(TExportDlg::WorkbookFile) << true;
        QTest::newRow("text") << "Max.txt" << int(TExportDlg::TextFile) << false;
        QTest::newRow("workbook under another name") << "Max.exp" << int(TExportDlg::WorkbookFile) << true;
        QTest::newRow("text under a workbook's name") << "Max.xlsx" << int(TExportDlg::TextFile) << false;
    }
    void fileTypeDecidesTheFormat()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(bool, workbook);
        // The chooser answers a name and a type separately, so the name's extension can disagree
        // with the type.
        m_dlg->setSaveFileChooser([&](QWidget *, const QString &, const QString &) {
            return TExportDlg::SaveChoice(path(name), TExportDlg::FileType(type));
        });
        show();
        // From 1 to 30 June there are two word runs: two are confirmed, giving three rows or lines
        // with the header.
        exportAs(TExportDlg::RangeBetween, ecWordPicture, "1.6.04", "30.06.2004", QString());
        verifyConfirmed(path(name), 2);
        QCOMPARE(int(m_dlg->fileType()), type);
        const Wb::Workbook book = Wb::read(path(name));
        if (workbook) {
            QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
            QCOMPARE(book.sheets, QStringList{"Wort_Bild"});
            QCOMPARE(book.rows.size(), 3);
            // The checked date cell must carry the DD.MM.YYYY number format.
            QCOMPARE(book.cell(1, 1).format, QStringLiteral("DD.MM.YYYY"));
        } else {
            // A text export must fail to read as a workbook and start with the tab-separated
            // header.
            QVERIFY(!book.error.isEmpty());
            QVERIFY(readFile(path(name)).startsWith("TYP\tDatum\tZeit\t"));
            QCOMPARE(lineCount(readFile(path(name))), 3);
        }
    }

    void helpAndSpokenNames()
    {
        QStringList helpKeys;
        // Help launches are captured, and the previous launcher is restored right after the click
        // so that other tests are unaffected.
        const HelpLauncher before = setHelpLauncher([&](const QString &key) { helpKeys << key; });
        show();
        choose(m_dlg->GroupRow[TExportDlg::RangeBetween]);
        QTest::mouseClick(m_dlg->HelpBtn, Qt::LeftButton);
        setHelpLauncher(before);
        QCOMPARE(helpKeys, QStringList{QStringLiteral("ExportDlg")});

        // What a screen reader says for every control the trainee acts on.
        const QList<std::pair<QWidget *, QString>> spoken = {
            {m_dlg->Group, "Ergebnisse"},
            {m_dlg->GroupRow[0], "alle"},
            {m_dlg->GroupRow[3], "Zeitraum"},
            {m_dlg->StatGroup, "Statistik für"},
            {m_dlg->StatGroupRow[0], "Wort-Fahndung/Bild-Fahndung"},
            {m_dlg->StatGroupRow[1], "Telefon/Memo-Protokoll"},
            {m_dlg->StartEdit, "Anfangsdatum"},
            {m_dlg->EndEdit, "Enddatum"},
            {m_dlg->HelpBtn, "Hilfe"},
            {m_dlg->OKBtn, "Zurück"},
            {m_dlg->FileNameBtn, "Ergebnisse exportieren"},
        };
        for (const auto &[widget, name] : spoken) {
            // Each listed control must have an accessible interface whose name is the expected
            // German text.
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(face);
            QCOMPARE(face->text(QAccessible::Name), name);
        }
        QVERIFY(m_dlg->StartEdit->accessibleDescription().contains("30.06.2004"));
    }

    // The main window's "&Datenexport" opens the dialog for a signed-in
    // detective only, stops the sound first and puts the working folder
    // back afterwards.
    // Both status-bar buttons of the main window: nobody signed in, only the
    // warning; signed in, the main window's sound stops and the dialog opens.
    void openedByMainWindow_data()
    {
        QTest::addColumn<bool>("dayResults");
        QTest::addColumn<QString>("caption");
        QTest::newRow("&Datenexport") << false << QStringLiteral("Daten exportieren");
        QTest::newRow("&Tagesergebnisse ") << true << QStringLiteral("aktuelle Ergebnisse");
    }
    void openedByMainWindow()
    {
        QFETCH(bool, dayResults);
        QFETCH(QString, caption);
        QTemporaryDir install;
        // A fake installation and a fixed screen description allow the program windows to be
        // created for this test.
        makeInstallation(install.path());
        SetScreenInfo(tScreenInfo{QSize(800, 600), 32});
        QVERIFY(CreateProgramWindows());
        TMainWin *mainWin = ProgramWindows().MainWin;
        QPushButton *button = dayResults ? mainWin->TagResBtn : mainWin->ExportButton;
        // DataPath points at the test data. ProgramDir is kept, to check afterwards that the
        // working folder is back.
        DataPath = m_data->path() + QDir::separator();
        const QString programDir = ProgramDir;

        Session &session = mainWin->beginSession();
        // Before anyone signs in, the click shows a single warning, opens no modal dialog and
        // makes no sound call.
        button->click();
        QCOMPARE(m_messages->entries.size(), 1);
        QCOMPARE(m_messages->lastText(), QStringLiteral("Es wurde noch kein Benutzer ausgewählt"));
        QCOMPARE(m_messages->entries.last().kind, quint8(mkWarning));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(m_player->calls.isEmpty());

        QCOMPARE(session.signIn(QStringLiteral("Max"), QStringLiteral("Max")), Session::SignIn::SignedIn);
        m_messages->entries.clear();
        QDialog *shown = nullptr;
        onNextModal([&](QWidget *modal) {
            shown = qobject_cast<QDialog *>(modal);
            QVERIFY(shown);
            QCOMPARE(shown->windowTitle(), caption);
            QCOMPARE(bool(qobject_cast<TTagDlg *>(modal)), dayResults);
            QCOMPARE(bool(qobject_cast<TExportDlg *>(modal)), !dayResults);
            // Browsing in the save dialog may leave another working folder.
            QDir::setCurrent(m_data->path());
            auto *ok = modal->findChild<QPushButton *>(QStringLiteral("OKBtn"));
            QVERIFY(ok);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        button->click();
        QVERIFY(shown);
        // Closed with OK, hidden, and listed among the program windows.
        QCOMPARE(shown->result(), int(mrOk));
        QVERIFY(!shown->isVisible());
        QVERIFY(ProgramWindows().all.contains(shown)); // stretched to the screen with the others
        if (!dayResults)
            QCOMPARE(QDir::current(), QDir(programDir));
        QVERIFY(!m_player->calls.isEmpty());
        // The first recorded sound call must be a stop.
        QCOMPARE(m_player->calls.first().action, FakeSoundPlayer::Stop);
        QVERIFY(m_messages->entries.isEmpty());
        // The screen description is reset and the settings file removed, so later tests start
        // without them.
        SetScreenInfo(std::nullopt);
        QFile::remove(settingsFile());
    }

    // Stretched to the screen as at start-up, with both date rows showing.
    void laysOutOnScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("1024x768") << QSize(1024, 768);
    }
    void laysOutOnScreen()
    {
        QFETCH(QSize, screen);
        const QFontMetrics system(Style::pixelFont(QStringLiteral("System"), 13));
        // Scales the form from the width of "XXX" in a 13-pixel System font, then fits it to the
        // screen size, as at start-up.
        FitFormToScreen(m_dlg, screen, ScaleFor(system.horizontalAdvance(QStringLiteral("XXX")), screen));
        show();
        // The range between two dates shows both date rows, the fullest layout to check.
        choose(m_dlg->GroupRow[TExportDlg::RangeBetween]);
        QCOMPARE(m_dlg->size(), screen);

        const QRect bar = m_dlg->StatusPanel->geometry();
        QCOMPARE(bar.bottom(), screen.height() - 1);
        QCOMPARE(bar.width(), screen.width());
        QVERIFY(m_dlg->StatusPanel->text().isEmpty());
        const QRect ok = m_dlg->OKBtn->geometry();
        // OK is centred on the bar, with help 50 pixels to its left and export 50 pixels to its
        // right. Each button lies inside the bar and is at least as wide as its size hint.
        QCOMPARE(ok.left(), bar.width() / 2 - ok.width() / 2);
        QCOMPARE(m_dlg->HelpBtn->geometry().right() + 1 + 50, ok.left());
        QCOMPARE(m_dlg->FileNameBtn->x(), ok.right() + 1 + 50);
        for (QPushButton *button : {m_dlg->HelpBtn, m_dlg->OKBtn, m_dlg->FileNameBtn}) {
            QVERIFY(bar.contains(button->geometry().translated(bar.topLeft())));
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
        }

        // Nothing above the bar overlaps or is cut off.
        const QList<QWidget *> controls = {m_dlg->Group,     m_dlg->StatGroup, m_dlg->FromLbl,
                                           m_dlg->StartEdit, m_dlg->FromDLbl,  m_dlg->ToLbl,
                                           m_dlg->EndEdit,   m_dlg->ToDLbl};
        for (QWidget *control : controls) {
            QVERIFY(control->isVisible());
            // Every control lies above the bar and inside the window, and every control except the
            // line edits is at least as wide as its size hint.
            QVERIFY2(QRect(0, 0, screen.width(), bar.top()).contains(control->geometry()),
                     qPrintable(control->objectName()));
            QVERIFY2(control->sizeHint().width() <= control->width() || qobject_cast<QLineEdit *>(control),
                     qPrintable(control->objectName()));
            for (QWidget *other : controls)
                QVERIFY2(other == control || !control->geometry().intersects(other->geometry()),
                         qPrintable(control->objectName() + " / " + other->objectName()));
        }
        for (QGroupBox *group : {m_dlg->Group, m_dlg->StatGroup})
            for (QRadioButton *row : group->findChildren<QRadioButton *>()) {
                // Each radio row lies inside its group's contents and fits its text.
                QVERIFY2(group->contentsRect().contains(row->geometry()), qPrintable(row->text()));
                QVERIFY2(row->sizeHint().width() <= row->width(), qPrintable(row->text()));
            }

        // The form's colour value 7620895 is blue 116, green 73, red 31.
        const QImage shot = m_dlg->grab().toImage();
        QCOMPARE(shot.pixelColor(2, 2), QColor(7620895 & 0xFF, (7620895 >> 8) & 0xFF, 7620895 >> 16));
        QCOMPARE(shot.pixelColor(2, screen.height() - 2), QColor(42, 101, 154));

        // When KW_SHOT_DIR is set, the grab is saved per screen size, for example as
        // exportdlg-800x600.png.
        const QString shots = qEnvironmentVariable("KW_SHOT_DIR");
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            QVERIFY(shot.save(QStringLiteral("%1/exportdlg-%2x%3.png")
                                  .arg(shots)
                                  .arg(screen.width())
                                  .arg(screen.height())));
        }
    }
};

QTEST_MAIN(TestExportDlg)
#include "tst_exportdlg.moc"
