/*
 * Tests, without any window, the functions that choose the daily tip. FillInName fills the '#'
 * marks with a name. LevelRunScore, LastLevelScore, LastSpanScore and DayScores turn the day's
 * runs into one score per area, and TipComment turns an area, score and pick into lines, a help
 * page or the kind Nothing. The expected texts are rebuilt by the helpers below, filled with Name
 * and laid out by asLines or asGroup, so that they match the comment box entry for entry, blanks
 * included. Before each test, init points the global HlpPath at the media/HLP folder under
 * KW_SOURCE_DIR and creates a fresh Session in the temporary folder; cleanup destroys that
 * session.
 */
#include "MediaCatalogue.h"
#include "ResultFiles.h"
#include "Session.h"
#include "Tips.h"
#include "UserRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Lets the enum be stored in a QVariant, which QTest::addColumn and QFETCH need for the "kind"
// column of comment_data.
Q_DECLARE_METATYPE(tTipComment::Kind)

// The rules of the detective's comment without a window: the score of the
// day's last run, which praise, hint or tip page a score and a pick bring,
// line by line as the comment box receives them, and the trainee's name.
namespace {

// The texts as the agency wrote them. Accents that look alike are spelled
// out: U+00B4 (acute), U+0060 (grave), U+0022 (double quotation mark).
const QString Acute = QString(QChar(0x00B4));
const QString Grave = QString(QChar(0x0060));
const QString Quote = QString(QChar(0x0022));

// Word and picture praise for groups 1 to 5, chosen by score. Any other group gives an empty list.
// Trailing blanks such as in "Detektiv #, " are part of the expected text and must match exactly.
QStringList praise(int group)
{
    switch (group) {
    case 1:
        return {"Detektiv #,", "herzlichen Dank für Ihre Mitarbeit!",
                "Hiermit verabschieden wir uns von unserem besten Mitarbeiter.",
                "Stellen Sie sich neuen Lebensaufgaben!"};
    case 2:
        return {"Detektiv #,", "herzlichen Dank für Ihre Mitarbeit!",
                "Wenn Sie in allen Bereichen derart gute Leistungen erbringen,",
                "sollten Sie sich anderen Lebensaufgaben widmen!"};
    case 3:
        return {"Das läuft ja prima! Mit Ihnen erzielen wir", "gute Ergebnisse bei der Fahndung!",
                "Nicht vergessen: Bleiben Sie Mensch und ", "fordern Sie nicht zuviel von sich!"};
    case 4:
        return {"Detektiv #, ", "Sie sind auf der richtigen Spur.", "Lassen Sie sich nicht ablenken, ",
                "gehen Sie die Sache ruhig an!"};
    case 5:
        return {"Detektiv #,", "Ihre Erfolge sind sichtbar!", "Sie fassen etwas mehr als die Hälfte aller",
                "Memo-Täter."};
    }
    return {};
}

// The lowest praise at exactly half the score.
QStringList halfPraise()
{
    // The same four lines as group 5 but without "etwas mehr als", for a score of exactly 200, as
    // in four levels each half right.
    return {"Detektiv #,", "Ihre Erfolge sind sichtbar!", "Sie fassen die Hälfte aller", "Memo-Täter."};
}

// Telephone and memo praise for groups 1 to 6, always three lines. Group 4 keeps an empty third
// line, so its box still has the full length.
QStringList span(int group)
{
    switch (group) {
    case 1:
        return {"Hallo Detektiv #, Sie leisten eine gute Arbeit!",
                "Gratulation, so arbeitet nur ein echter Detektiv!",
                "Wie wär" + Acute + "s einmal mit einer anderen Aufgabe? "};
    case 2:
        return {"Sie sind ein begabter Detektiv!", "Nehmen Sie die Beförderung an, arbeiten Sie mit ",
                "einer anderen Aufgabe weiter!"};
    case 3:
        return {"Hilfe, Sie sind ja besser als die Memo-Polizei erlaubt!",
                "Wenn Sie nicht gemogelt haben, ist dies ein ", "geniales Ergebnis!"};
    case 4:
        return {"Stop! ", "Sie sind zu gut für diesen Programmteil!", ""};
    case 5:
        return {"Wenn Sie nicht für einen Auftritt bei",
                Grave + "Wetten-Dass?" + Acute + " trainieren wollen, dann wenden ",
                "Sie sich jetzt bitte anderen Aufgaben zu!"};
    case 6:
        return {"Diese Übung kann Ihnen nichts Neues mehr bieten! ", "Sie sind einfach zu gut!",
                "Bitte wenden Sie sich anderen Aufgaben zu!"};
    }
    return {};
}

// Word hints for groups 1 to 7, padded with empty strings to five lines each, so every hint box
// has ten entries after asLines.
QStringList wordHint(int group)
{
    switch (group) {
    case 1:
        return {"Versuchen Sie bitte NICHT, sich ALLES zu merken,",
                "es kommt nur auf die letzten 4 Meldungen an, ", "alle anderen darf und muß man vergessen.",
                "", ""};
    case 2:
        return {"Manche Aufgaben sind leichter, manche schwerer, ", "lassen Sie sich davon nicht irritieren.",
                "Je mehr Meldungen zwischen " + Grave + "Fax" + Grave + " und Frage erscheinen, ",
                "desto schwerer ist die Aufgabe.", ""};
    case 3:
        return {"Lesen Sie die Worte doch mal laut mit. ", "Das kann sehr beim Einprägen helfen!", "", "",
                ""};
    case 4:
        return {"Ein Spaziergang und ein wenig Frischluft", "wären eine gute Erholung nach dieser Übung.", "",
                "", ""};
    case 5:
        return {"Können Sie störungsfrei arbeiten?", "Wenn Hund und Katze um den Monitor jagen,",
                "wird es nicht leichter, sondern schwerer.", "Bitte alle Ablenkungen vermeiden!", ""};
    case 6:
        return {"Manchmal muß man raten, " + Quote + "wer oder was es",
                "gewesen sein könnte" + Quote + ". Diese Ratetechnik ist o.k.",
                "und führt erstaunlich oft zum Erfolg. ", "Lassen Sie sich auch mal von Ihrer Ahnung leiten.",
                ""};
    case 7:
        return {"Sie sehen, auch ein Detektiv ist nur ein Mensch.", "Manches klappt gut, manches weniger. ",
                "Das ist menschlich und kein Grund zum Ärgern.",
                "Übrigens: auch Computer brauchen kleine Pausen.", "Und wie steht" + Grave + "s mit Ihnen?"};
    }
    return {};
}

// Picture hints equal the word hints except for two groups: group 3 is replaced whole, and group
// 7's first line has a blank before its comma.
QStringList pictureHint(int group)
{
    QStringList lines = wordHint(group);
    if (group == 3)
        lines = {"Haben Sie schon versucht, die Bilder ", "laut zu benennen?", "", "", ""};
    if (group == 7)
        lines[0] = "Sie sehen , auch ein Detektiv ist nur ein Mensch.";
    return lines;
}

// Takes the list by value and replaces every '#' in every line, so named(praise(1), Name) begins
// with "Detektiv Holmes,".
QStringList named(QStringList lines, const QString &name)
{
    for (QString &line : lines)
        line.replace('#', name);
    return lines;
}

// What the comment box holds: a blank line before every line, and one more
// before a whole group.
QStringList asLines(const QStringList &lines)
{
    // Puts an empty entry before each line: {"a", "b"} becomes {"", "a", "", "b"}. Word hints are
    // expected in this form.
    QStringList box;
    for (const QString &line : lines)
        box << QString() << line;
    return box;
}
QStringList asGroup(const QStringList &lines)
{
    // One more leading blank than asLines: {"a", "b"} becomes {"", "", "a", "", "b"}. Praise, span
    // texts and picture hints are expected in this form.
    return QStringList{QString()} + asLines(lines);
}

// The name passed to every TipComment call here, so the expected lines are built with the same
// name.
const QString Name = QStringLiteral("Holmes");

// Fills the levels in order from level 1, leaving index 0 and any further levels at their
// defaults. For example {{2, 2}, {2, 1}} sets Asked[1]=2, Correct[1]=2, Asked[2]=2, Correct[2]=1.
tWortKatStat wordRun(std::initializer_list<std::pair<int, int>> levels)
{
    tWortKatStat run;
    int level = 1;
    for (const auto &[asked, correct] : levels) {
        run.Asked[level] = quint16(asked);
        run.Correct[level] = quint16(correct);
        ++level;
    }
    return run;
}

// Sets only BestLength, which is all that LastSpanScore and DayScores are tested on here.
template <typename Stat> Stat spanRun(qint32 bestLength)
{
    Stat run;
    run.BestLength = bestLength;
    return run;
}

} // namespace

// QtTest runs init before and cleanup after every test slot, and feeds each _data slot's rows to
// the slot of the same name.
class TestTips : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fillInName_data();
    void fillInName();
    void fillInNameUsesTheSignedInDetective();

    void levelRunScore_data();
    void levelRunScore();
    void theLastRunOfTheDayIsJudged();
    void dayScoresOfEveryArea();

    void comment_data();
    void comment();
    void praiseAroundHalfOfTheAnswers_data();
    void praiseAroundHalfOfTheAnswers();
    void hintsOfWordAndPictureStartOnDifferentLines();
    void picksOutsideTheTableGiveNoComment_data();
    void picksOutsideTheTableGiveNoComment();
    void tipPageIsFoundInAnyLetterCase();

    void areaNamesAndHeadings_data();
    void areaNamesAndHeadings();
    void pickOfEachArea();

private:
    // The help folder with a trailing slash; comment() expects every tip page as this prefix plus
    // the file name.
    QString m_hlp;
    // Created once for the whole test object, so every session in every test uses the same folder.
    QTemporaryDir m_folder;
    // Replaced in each init and released in each cleanup, so no user, day list or pick carries
    // over from one test to the next.
    std::unique_ptr<Session> m_session;
};

void TestTips::init()
{
    // The path ends in '/' because the expected page paths are formed by plain concatenation with
    // a file name.
    m_hlp =
        QDir(qEnvironmentVariable("KW_SOURCE_DIR")).filePath(QStringLiteral("media/HLP")) + QLatin1Char('/');
    // HlpPath is global and tipPageIsFoundInAnyLetterCase points it elsewhere, so it is set again
    // before every test.
    HlpPath = m_hlp;
    m_session = std::make_unique<Session>(m_folder.path() + QLatin1Char('/'));
}

void TestTips::cleanup()
{
    m_session.reset();
}

// The cases show that a '#' inside the name is not expanded again, and that an ampersand, umlauts
// and leading or trailing blanks are copied unchanged. An empty name just removes the mark.
void TestTips::fillInName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filled");

    QTest::newRow("line without a mark stays") << "Sie sind einfach zu gut!"
                                               << "Max"
                                               << "Sie sind einfach zu gut!";
    QTest::newRow("mark in the middle") << "Detektiv #, bitte"
                                        << "Max"
                                        << "Detektiv Max, bitte";
    QTest::newRow("mark at the start") << "#!"
                                       << "Anna"
                                       << "Anna!";
    QTest::newRow("mark at the end") << "Hallo #"
                                     << "Anna"
                                     << "Hallo Anna";
    QTest::newRow("every mark") << "# und # und #"
                                << "Eva"
                                << "Eva und Eva und Eva";
    QTest::newRow("marks side by side") << "##"
                                        << "Jo"
                                        << "JoJo";
    QTest::newRow("mark in the name stays as typed") << "Detektiv #,"
                                                     << "A#B"
                                                     << "Detektiv A#B,";
    QTest::newRow("ampersand in the name stays as typed") << "Detektiv #,"
                                                          << "Max & Moritz"
                                                          << "Detektiv Max & Moritz,";
    QTest::newRow("name with umlauts and blanks") << "Detektiv #,"
                                                  << " Jürgen Öz "
                                                  << "Detektiv  Jürgen Öz ,";
    QTest::newRow("empty name leaves nothing") << "Detektiv #,"
                                               << ""
                                               << "Detektiv ,";
    QTest::newRow("empty line") << ""
                                << "Max"
                                << "";
}

void TestTips::fillInName()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, filled);
    QCOMPARE(FillInName(text, name), filled);
}

// With no user signed in, traineeName is empty and the mark disappears. Anna is appended but never
// set, so the name that fills the line is the one passed to setUser.
void TestTips::fillInNameUsesTheSignedInDetective()
{
    QCOMPARE(FillInName(QStringLiteral("Detektiv #,"), m_session->traineeName()),
             QStringLiteral("Detektiv ,"));

    auto anna = std::make_unique<tUser>();
    anna->Name = QStringLiteral("Anna");
    auto max = std::make_unique<tUser>();
    max->Name = QStringLiteral("Max");
    m_session->appendUser(std::move(anna));
    m_session->setUser(m_session->appendUser(std::move(max)));
    QCOMPARE(m_session->traineeName(), QStringLiteral("Max"));
    QCOMPARE(FillInName(QStringLiteral("Detektiv #,"), m_session->traineeName()),
             QStringLiteral("Detektiv Max,"));
}

// The score is the sum of 100 * Correct / Asked over the levels that were asked, at most 400 for
// four levels. For example, thirds give 33.3 + 66.7 = 100. A run in which no level was asked,
// including one with right answers but Asked 0, gives NoTipScore.
void TestTips::levelRunScore_data()
{
    QTest::addColumn<tWortKatStat>("run");
    QTest::addColumn<double>("score");

    QTest::newRow("two levels, all and half right") << wordRun({{2, 2}, {2, 1}}) << 150.0;
    QTest::newRow("every level at 95 percent") << wordRun({{20, 19}, {20, 19}, {40, 38}, {60, 57}}) << 380.0;
    QTest::newRow("every level right") << wordRun({{5, 5}, {5, 5}, {5, 5}, {5, 5}}) << 400.0;
    QTest::newRow("asked but nothing right") << wordRun({{3, 0}, {3, 0}}) << 0.0;
    QTest::newRow("only the last level asked") << wordRun({{0, 0}, {0, 0}, {0, 0}, {4, 3}}) << 75.0;
    QTest::newRow("levels without questions are left out")
        << wordRun({{4, 4}, {0, 0}, {2, 1}, {0, 0}}) << 150.0;
    QTest::newRow("thirds") << wordRun({{3, 1}, {3, 2}}) << 100.0;
    QTest::newRow("no question at all") << wordRun({}) << NoTipScore;
    QTest::newRow("right answers without questions") << wordRun({{0, 2}}) << NoTipScore;
}

void TestTips::levelRunScore()
{
    QFETCH(tWortKatStat, run);
    QFETCH(double, score);
    QCOMPARE(LevelRunScore(run), score);
}

// Only the last run of each list is scored. Good then weak gives 1/4 = 25, and picture level 2
// with 6 of 8 gives 75. An empty list, a last run without questions, or a last span with
// BestLength -999 gives NoTipScore. Any other span score is the last BestLength itself.
void TestTips::theLastRunOfTheDayIsJudged()
{
    QCOMPARE(LastLevelScore(QList<tWortKatStat>{}), NoTipScore);
    QCOMPARE(LastLevelScore(QList<tBmpKatStat>{}), NoTipScore);
    QCOMPARE(LastSpanScore(QList<tTeleStat>{}), NoTipScore);
    QCOMPARE(LastSpanScore(QList<tBmpSndStat>{}), NoTipScore);

    const tWortKatStat good = wordRun({{4, 4}, {4, 4}, {4, 4}, {4, 4}});
    const tWortKatStat weak = wordRun({{4, 1}});
    QCOMPARE(LastLevelScore(QList<tWortKatStat>{good, weak}), 25.0);
    QCOMPARE(LastLevelScore(QList<tWortKatStat>{weak, good}), 400.0);
    // A last run without questions is not judged by the runs before it.
    QCOMPARE(LastLevelScore(QList<tWortKatStat>{good, wordRun({})}), NoTipScore);

    tBmpKatStat picture;
    picture.Asked[2] = 8;
    picture.Correct[2] = 6;
    QCOMPARE(LastLevelScore(QList<tBmpKatStat>{tBmpKatStat{}, picture}), 75.0);

    QCOMPARE(LastSpanScore(QList<tTeleStat>{spanRun<tTeleStat>(9), spanRun<tTeleStat>(6)}), 6.0);
    QCOMPARE(LastSpanScore(QList<tTeleStat>{spanRun<tTeleStat>(9), spanRun<tTeleStat>(-999)}), NoTipScore);
    QCOMPARE(LastSpanScore(QList<tBmpSndStat>{spanRun<tBmpSndStat>(3), spanRun<tBmpSndStat>(14)}), 14.0);
}

void TestTips::dayScoresOfEveryArea()
{
    // Nobody signed in: no day lists at all.
    tTipScores scores = DayScores(m_session->dayLists());
    QCOMPARE(scores.Word, NoTipScore);
    QCOMPARE(scores.Picture, NoTipScore);
    QCOMPARE(scores.Tele, NoTipScore);
    QCOMPARE(scores.Memo, NoTipScore);

    m_session->openDay();
    scores = DayScores(m_session->dayLists());
    // After openDay the lists exist but are empty; areas 0 and 5 lie outside the four and give
    // NoTipScore as well.
    for (int area = 0; area <= 5; ++area)
        QCOMPARE(scores.of(area), NoTipScore);

    m_session->dayLists()->Word.append(wordRun({{2, 2}, {2, 1}}));
    tBmpKatStat picture;
    picture.Asked[1] = 10;
    picture.Correct[1] = 9;
    m_session->dayLists()->Picture.append(picture);
    m_session->dayLists()->Tele.append(spanRun<tTeleStat>(7));
    m_session->dayLists()->Memo.append(spanRun<tBmpSndStat>(4));

    // Word 100 + 50 = 150, picture 9 of 10 = 90, telephone and memo their BestLength. of(area) and
    // the named fields must agree.
    scores = DayScores(m_session->dayLists());
    QCOMPARE(scores.of(WordTipArea), 150.0);
    QCOMPARE(scores.of(PictureTipArea), 90.0);
    QCOMPARE(scores.of(TeleTipArea), 7.0);
    QCOMPARE(scores.of(MemoTipArea), 4.0);
    QCOMPARE(scores.of(0), NoTipScore);
    QCOMPARE(scores.of(5), NoTipScore);
    QCOMPARE(scores.Word, 150.0);
    QCOMPARE(scores.Picture, 90.0);
    QCOMPARE(scores.Tele, 7.0);
    QCOMPARE(scores.Memo, 4.0);
}

// The rows follow the score bands: for word and picture, 380, 350, 300 and 250 start praise groups
// 1 to 4, anything above 200 is group 5, exactly 200 is the half praise, and below that comes the
// hint of the pick. Each border is also tried 0.1 below.
void TestTips::comment_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<double>("score");
    QTest::addColumn<int>("pick");
    QTest::addColumn<tTipComment::Kind>("kind");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("page");

    using K = tTipComment::Kind;
    const auto lines = [](const QStringList &l) { return named(l, Name); };

    // Word search: praise by score, whatever the pick.
    struct Step
    {
        const char *tag;
        double score;
        int group; // 0: the hint of the pick
    };
    const Step levelSteps[] = {
        {"400", 400, 1},     {"380", 380, 1}, {"379.9", 379.9, 2}, {"350", 350, 2},
        {"349.9", 349.9, 3}, {"300", 300, 3}, {"299.9", 299.9, 4}, {"250", 250, 4},
        {"249.9", 249.9, 5}, {"200", 200, 5}, {"199.9", 199.9, 0}, {"150", 150, 0},
        {"0", 0, 0},
    };
    for (const Step &step : levelSteps) {
        // Exactly half is not "etwas mehr als die Hälfte".
        const QStringList praised = step.score == 200 ? halfPraise() : praise(step.group);
        // Below 200 the word row expects hint 4, the pick of these rows, in the asLines form,
        // while the picture row expects the asGroup form.
        const QStringList word = step.group ? asGroup(lines(praised)) : asLines(lines(wordHint(4)));
        QTest::addRow("word %s", step.tag) << WordTipArea << step.score << 4 << K::Lines << word << QString();
        const QStringList picture = step.group ? asGroup(lines(praised)) : asGroup(lines(pictureHint(4)));
        QTest::addRow("picture %s", step.tag)
            << PictureTipArea << step.score << 4 << K::Lines << picture << QString();
    }
    QTest::newRow("word praise whatever the pick")
        << WordTipArea << 300.0 << 0 << K::Lines << asGroup(lines(praise(3))) << QString();
    QTest::newRow("word without a run")
        << WordTipArea << NoTipScore << 1 << K::Nothing << QStringList() << QString();
    QTest::newRow("picture without a run")
        << PictureTipArea << NoTipScore << 1 << K::Nothing << QStringList() << QString();

    // Every hint group, and the picks 8 and 9 standing for the first two.
    for (int pick = 1; pick <= 9; ++pick) {
        // Score 120 always gives a hint. Picks 8 and 9 wrap to hint groups 1 and 2.
        const int group = pick <= 7 ? pick : pick - 7;
        QTest::addRow("word hint of pick %d", pick)
            << WordTipArea << 120.0 << pick << K::Lines << asLines(lines(wordHint(group))) << QString();
        QTest::addRow("picture hint of pick %d", pick)
            << PictureTipArea << 120.0 << pick << K::Lines << asGroup(lines(pictureHint(group))) << QString();
    }

    // Telephone and memo protocol: tip page, then praise by the span.
    const struct
    {
        const char *tag;
        double score;
        int group; // 0: the tip page
    } spanSteps[] = {
        {"3", 3, 0},   {"5", 5, 0},   {"6", 6, 1},   {"8", 8, 1},   {"9", 9, 2},
        {"10", 10, 3}, {"11", 11, 4}, {"12", 12, 5}, {"13", 13, 6}, {"20", 20, 6},
    };
    // Spans up to 5 give the tip page of the pick, here tip2.rtf for pick 2. Then 6-8, 9, 10, 11
    // and 12 give praise groups 1 to 5, and 13 or more gives group 6. Telephone and memo share the
    // same table.
    for (const auto &step : spanSteps) {
        for (const int area : {TeleTipArea, MemoTipArea}) {
            const char *what = area == TeleTipArea ? "telephone" : "memo";
            if (step.group)
                QTest::addRow("%s %s", what, step.tag)
                    << area << step.score << 2 << K::Lines << asGroup(lines(span(step.group))) << QString();
            else
                QTest::addRow("%s %s", what, step.tag)
                    << area << step.score << 2 << K::Page << QStringList() << QStringLiteral("tip2.rtf");
        }
    }
    // Tip pages do not wrap as hints do: pick 8 asks for tip8.rtf, pick 9 for tip9.rtf.
    for (int pick = 1; pick <= 9; ++pick)
        QTest::addRow("telephone tip page of pick %d", pick)
            << TeleTipArea << 5.0 << pick << K::Page << QStringList()
            << QStringLiteral("tip%1.rtf").arg(pick);
    QTest::newRow("memo pick 9 at 4") << MemoTipArea << 4.0 << 9 << K::Page << QStringList() << "tip9.rtf";
    QTest::newRow("telephone without a run")
        << TeleTipArea << NoTipScore << 1 << K::Nothing << QStringList() << QString();
    QTest::newRow("memo without a run")
        << MemoTipArea << NoTipScore << 1 << K::Nothing << QStringList() << QString();
    QTest::newRow("span praise whatever the pick")
        << TeleTipArea << 10.0 << 0 << K::Lines << asGroup(lines(span(3))) << QString();

    // Areas the window does not know.
    for (const int area : {0, 5, -1})
        QTest::addRow("area %d", area) << area << 300.0 << 1 << K::Nothing << QStringList() << QString();
}

void TestTips::comment()
{
    QFETCH(int, area);
    QFETCH(double, score);
    QFETCH(int, pick);
    QFETCH(tTipComment::Kind, kind);
    QFETCH(QStringList, lines);
    QFETCH(QString, page);

    const tTipComment comment = TipComment(area, score, pick, Name);
    QCOMPARE(comment.kind, kind);
    QCOMPARE(comment.lines, lines);
    // Rows with no page expect a null string, not the bare help folder.
    QCOMPARE(comment.page, page.isEmpty() ? QString() : m_hlp + page);
    // Every '#' must be filled, whichever group the row chose.
    for (const QString &line : comment.lines)
        QVERIFY2(!line.contains('#'), qPrintable(line));
}

// Worked sums: one of two right on each of four levels gives 4 * 50 = 200, and so does 100 + 100 +
// 0 + 0. Three of eight gives 150, and 5 of 8 gives 100 + 3 * 50 = 250. With four per level, 75 +
// 3 * 50 = 225, 4 * 50 = 200, and 3 * 50 + 25 = 175.
void TestTips::praiseAroundHalfOfTheAnswers_data()
{
    QTest::addColumn<tWortKatStat>("run");
    QTest::addColumn<QStringList>("lines"); // the praise, or none for a hint

    // Eight tasks, two on each level.
    QTest::newRow("4 of 8, one on each level is half")
        << wordRun({{2, 1}, {2, 1}, {2, 1}, {2, 1}}) << halfPraise();
    QTest::newRow("4 of 8, two levels all right is half")
        << wordRun({{2, 2}, {2, 2}, {2, 0}, {2, 0}}) << halfPraise();
    QTest::newRow("3 of 8 gets a hint") << wordRun({{2, 1}, {2, 1}, {2, 1}, {2, 0}}) << QStringList();
    QTest::newRow("5 of 8 is the next praise") << wordRun({{2, 2}, {2, 1}, {2, 1}, {2, 1}}) << praise(4);
    // Sixteen tasks, four on each level.
    QTest::newRow("9 of 16 is a little more than half")
        << wordRun({{4, 3}, {4, 2}, {4, 2}, {4, 2}}) << praise(5);
    QTest::newRow("8 of 16 is half") << wordRun({{4, 2}, {4, 2}, {4, 2}, {4, 2}}) << halfPraise();
    QTest::newRow("7 of 16 gets a hint") << wordRun({{4, 2}, {4, 2}, {4, 2}, {4, 1}}) << QStringList();
}

void TestTips::praiseAroundHalfOfTheAnswers()
{
    QFETCH(tWortKatStat, run);
    QFETCH(QStringList, lines);
    const tTipComment comment = TipComment(WordTipArea, LevelRunScore(run), 4, Name);
    QCOMPARE(comment.kind, tTipComment::Kind::Lines);
    // An empty expectation means the hint of pick 4, laid out without the extra leading blank that
    // praise gets.
    QCOMPARE(comment.lines,
             lines.isEmpty() ? asLines(named(wordHint(4), Name)) : asGroup(named(lines, Name)));
}

void TestTips::hintsOfWordAndPictureStartOnDifferentLines()
{
    // The whole box spelled out once, so the blank lines are checked by
    // themselves and not only by the rule the other cases share.
    const tTipComment word = TipComment(WordTipArea, 150, 1, Name);
    // Ten entries: a blank before each of the five hint lines, including the two empty padding
    // lines.
    QCOMPARE(word.lines, (QStringList{"", "Versuchen Sie bitte NICHT, sich ALLES zu merken,", "",
                                      "es kommt nur auf die letzten 4 Meldungen an, ", "",
                                      "alle anderen darf und muß man vergessen.", "", "", "", ""}));
    const tTipComment picture = TipComment(PictureTipArea, 150, 3, Name);
    // Eleven entries, starting with two blanks, because picture hints take the group layout.
    QCOMPARE(picture.lines, (QStringList{"", "", "Haben Sie schon versucht, die Bilder ", "",
                                         "laut zu benennen?", "", "", "", "", "", ""}));
    const tTipComment best = TipComment(WordTipArea, 380, 1, Name);
    // Score 380 reaches group 1, and '#' becomes "Holmes".
    QCOMPARE(best.lines, (QStringList{"", "", "Detektiv Holmes,", "", "herzlichen Dank für Ihre Mitarbeit!",
                                      "", "Hiermit verabschieden wir uns von unserem besten Mitarbeiter.", "",
                                      "Stellen Sie sich neuen Lebensaufgaben!"}));
    const tTipComment stop = TipComment(MemoTipArea, 11, 1, Name);
    // Memo span 11 is group 4, whose empty third line still takes two entries.
    QCOMPARE(stop.lines,
             (QStringList{"", "", "Stop! ", "", "Sie sind zu gut für diesen Programmteil!", "", ""}));
}

// Picks outside 1 to 9 are tried both where a hint is due (score 150) and where a page is due
// (spans 3 and 5).
void TestTips::picksOutsideTheTableGiveNoComment_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<double>("score");
    QTest::addColumn<int>("pick");
    QTest::newRow("word hint, pick 0") << WordTipArea << 150.0 << 0;
    QTest::newRow("word hint, pick 10") << WordTipArea << 150.0 << 10;
    QTest::newRow("picture hint, pick -1") << PictureTipArea << 150.0 << -1;
    QTest::newRow("telephone page, pick 0") << TeleTipArea << 5.0 << 0;
    QTest::newRow("memo page, pick 10") << MemoTipArea << 3.0 << 10;
    QTest::newRow("memo page, pick far out") << MemoTipArea << 3.0 << 32767;
}

void TestTips::picksOutsideTheTableGiveNoComment()
{
    QFETCH(int, area);
    QFETCH(double, score);
    QFETCH(int, pick);
    // An out-of-range pick must give a default tTipComment, with no kind, lines or page.
    QCOMPARE(TipComment(area, score, pick, Name), tTipComment{});
}

void TestTips::tipPageIsFoundInAnyLetterCase()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Only an upper-case file exists, so the page for pick 3 must be found by a lookup that
    // ignores letter case.
    QFile page(dir.filePath(QStringLiteral("TIP3.RTF")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.close();
    // HlpPath now points at this temporary folder; init sets it back before the next test.
    HlpPath = dir.path() + QLatin1Char('/');
    QCOMPARE(TipComment(TeleTipArea, 4, 3, Name).page, HlpPath + QStringLiteral("TIP3.RTF"));
    // A page that is not there is still asked for under its own name, so
    // the window can say which one is missing.
    QCOMPARE(TipComment(TeleTipArea, 4, 4, Name).page, HlpPath + QStringLiteral("tip4.rtf"));
}

// Memo takes "zum" while the other three take "zur"; an area outside 1 to 4 gives "--" and an
// empty heading.
void TestTips::areaNamesAndHeadings_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("heading");
    QTest::newRow("word search") << 1 << "Wort-Fahndung"
                                 << "Tagestipp zur Wort-Fahndung";
    QTest::newRow("picture search") << 2 << "Bild-Fahndung"
                                    << "Tagestipp zur Bild-Fahndung";
    QTest::newRow("telephone") << 3 << "Telefonvermittlung"
                               << "Tagestipp zur Telefonvermittlung";
    QTest::newRow("memo protocol") << 4 << "Memo-Protokoll"
                                   << "Tagestipp zum Memo-Protokoll";
    QTest::newRow("none yet") << 0 << "--" << QString();
    QTest::newRow("beyond the four") << 5 << "--" << QString();
}

void TestTips::areaNamesAndHeadings()
{
    QFETCH(int, area);
    QFETCH(QString, name);
    QFETCH(QString, heading);
    QCOMPARE(TipAreaName(area), name);
    QCOMPARE(TipHeading(area), heading);
}

void TestTips::pickOfEachArea()
{
    // The pick of each area is read from session.tips.picks and is 0 before any tip was drawn.
    QCOMPARE(TipPick(*m_session, WordTipArea), 0); // nothing drawn yet
    m_session->tips.picks[WordTipArea] = 1;
    m_session->tips.picks[PictureTipArea] = 2;
    m_session->tips.picks[TeleTipArea] = 3;
    m_session->tips.picks[MemoTipArea] = 4;
    QCOMPARE(TipPick(*m_session, WordTipArea), 1);
    QCOMPARE(TipPick(*m_session, PictureTipArea), 2);
    QCOMPARE(TipPick(*m_session, TeleTipArea), 3);
    QCOMPARE(TipPick(*m_session, MemoTipArea), 4);
    // Areas outside 1 to 4 give 0.
    QCOMPARE(TipPick(*m_session, 0), 0);
    QCOMPARE(TipPick(*m_session, 5), 0);
    // Another session has picks of its own.
    const Session other(m_folder.path() + QLatin1Char('/'));
    QCOMPARE(TipPick(other, TeleTipArea), 0);
    // TipFileNames is indexed by pick, so the names run from tip1.rtf to tip9.rtf.
    QCOMPARE(TipFileNames[1], QStringLiteral("tip1.rtf"));
    QCOMPARE(TipFileNames[9], QStringLiteral("tip9.rtf"));
}

// A test main without a GUI application object, enough here because no widget is created.
QTEST_GUILESS_MAIN(TestTips)
#include "tst_tips.moc"
