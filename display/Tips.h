#pragma once

#include "Indexed.h"
#include "ResultFiles.h"
#include "ResultRecords.h"
#include "Session.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The detective agency's comment on the trainee's last exercise of the day:
// praise when the run went well, a practical hint or a tip page when it was
// weaker. Plain rules only; the tips window shows what they answer.

// The work area the comment is about: 1 word search, 2 picture search,
// 3 telephone, 4 memo protocol. The work-area dispatch notes it in the
// session (Session::tips), together with the area's pick, just before an
// exercise starts; the pick (1..9), drawn at that moment, chooses the hint
// group or the tip page the comment may show.
inline constexpr int WordTipArea = 1;
inline constexpr int PictureTipArea = 2;
inline constexpr int TeleTipArea = 3;
inline constexpr int MemoTipArea = 4;

// The pick of an area as it stands in the session; 0 for an area outside
// 1..4.
int TipPick(const Session &session, int area);

// Praise for word and picture search, groups 1..5 from the best score down.
extern const tIndexed<QStringList, 1, 5> PraiseLines;
// Praise for telephone and memo protocol, groups 1..6 from the shortest span up.
extern const tIndexed<QStringList, 1, 6> SpanLines;
// Hints after a weak word or picture search, groups 1..7 of five lines each.
extern const tIndexed<QStringList, 1, 7> WordHintLines;
extern const tIndexed<QStringList, 1, 7> PictureHintLines;
// The tip pages in the help folder.
extern const tIndexed<QString, 1, 9> TipFileNames;

// Every "#" of text replaced by name; nothing else changes, and the name is
// put in as it is (a "#" or "&" in it stays). The comment takes the
// session's detective's name (Session::traineeName, empty while nobody is
// signed in).
QString FillInName(const QString &text, const QString &name);

// Scores of the day's last run of each area; -999 when there is nothing to
// judge.
inline constexpr double NoTipScore = -999;
struct tTipScores
{
    double Word = NoTipScore;
    double Picture = NoTipScore;
    double Tele = NoTipScore;
    double Memo = NoTipScore;

    // The score of an area; -999 for an area outside 1..4.
    double of(int area) const;
};

// Sum of the hit percentages of the levels that asked anything (0..400);
// -999 for a run without a single question.
double LevelRunScore(const tKatStat &record);
// Scores of the last records of these lists; -999 for an empty list.
double LastLevelScore(const QList<tWortKatStat> &runs);
double LastLevelScore(const QList<tBmpKatStat> &runs);
double LastSpanScore(const QList<tTeleStat> &runs);
double LastSpanScore(const QList<tBmpSndStat> &runs);
// The four scores from the day's result lists; without lists (no day open,
// nobody signed in) every list counts as empty.
tTipScores DayScores(const tDayLists *lists);

// What the comment box shows for an area.
struct tTipComment
{
    enum class Kind {
        Nothing, // the box stays empty
        Lines,   // the lines below, one paragraph each
        Page,    // the tip page below, with its own formatting
    };
    Kind kind = Kind::Nothing;
    QStringList lines; // the box's paragraphs, blank ones included, names filled in
    QString page;      // full path of the tip page

    bool operator==(const tTipComment &) const = default;
};

// The comment on a run of an area with the given score, the pick drawn for
// it and the trainee's name. Nothing for an area outside 1..4, for a score
// of -999 and for a pick outside 1..9 where the pick decides.
tTipComment TipComment(int area, double score, int pick, const QString &name);

// "Wort-Fahndung", "Bild-Fahndung", "Telefonvermittlung", "Memo-Protokoll";
// "--" for any other area.
QString TipAreaName(int area);
// "Tagestipp zur Wort-Fahndung" and so on; empty for any other area.
QString TipHeading(int area);
