/*
 * Turns the day's last result in each of four work areas into the agency's comment for the tips
 * window. DayScores reads one score per area from the day lists, and TipComment picks the comment
 * from that score and the area's pick from TipPick. Word and picture search are scored as a sum of
 * level percentages: they get praise from PraiseLines or a hint group chosen by the pick.
 * Telephone and memo are scored by best span: they get SpanLines praise or, at a short span, a tip
 * page. Every "#" in the chosen lines becomes the trainee's name.
 */
#include "Tips.h"

#include "MediaCatalogue.h"

int TipPick(const Session &session, int area)
{
    // Looks the area up first, so an area with no pick noted in the session reads as 0, which
    // later selects no hint and no page.
    return session.tips.picks.contains(area) ? session.tips.picks[area] : 0;
}

// Five praise groups of four lines each, best first; levelComment reaches them through praiseGroup
// and may swap the third line of group 5.
const tIndexed<QStringList, 1, 5> PraiseLines{{{
    {QStringLiteral("Detektiv #,"), QStringLiteral("herzlichen Dank für Ihre Mitarbeit!"),
     QStringLiteral("Hiermit verabschieden wir uns von unserem besten Mitarbeiter."),
     QStringLiteral("Stellen Sie sich neuen Lebensaufgaben!")},
    {QStringLiteral("Detektiv #,"), QStringLiteral("herzlichen Dank für Ihre Mitarbeit!"),
     QStringLiteral("Wenn Sie in allen Bereichen derart gute Leistungen erbringen,"),
     QStringLiteral("sollten Sie sich anderen Lebensaufgaben widmen!")},
    {QStringLiteral("Das läuft ja prima! Mit Ihnen erzielen wir"),
     QStringLiteral("gute Ergebnisse bei der Fahndung!"),
     QStringLiteral("Nicht vergessen: Bleiben Sie Mensch und "),
     QStringLiteral("fordern Sie nicht zuviel von sich!")},
    {QStringLiteral("Detektiv #, "), QStringLiteral("Sie sind auf der richtigen Spur."),
     QStringLiteral("Lassen Sie sich nicht ablenken, "), QStringLiteral("gehen Sie die Sache ruhig an!")},
    {QStringLiteral("Detektiv #,"), QStringLiteral("Ihre Erfolge sind sichtbar!"),
     QStringLiteral("Sie fassen etwas mehr als die Hälfte aller"), QStringLiteral("Memo-Täter.")},
}}};

// Indexed by spanGroup; group 4 pads its missing third line with an empty string, so the box still
// gets a blank pair there.
const tIndexed<QStringList, 1, 6> SpanLines{{{
    {QStringLiteral("Hallo Detektiv #, Sie leisten eine gute Arbeit!"),
     QStringLiteral("Gratulation, so arbeitet nur ein echter Detektiv!"),
     QStringLiteral("Wie wär´s einmal mit einer anderen Aufgabe? ")},
    {QStringLiteral("Sie sind ein begabter Detektiv!"),
     QStringLiteral("Nehmen Sie die Beförderung an, arbeiten Sie mit "),
     QStringLiteral("einer anderen Aufgabe weiter!")},
    {QStringLiteral("Hilfe, Sie sind ja besser als die Memo-Polizei erlaubt!"),
     QStringLiteral("Wenn Sie nicht gemogelt haben, ist dies ein "), QStringLiteral("geniales Ergebnis!")},
    {QStringLiteral("Stop! "), QStringLiteral("Sie sind zu gut für diesen Programmteil!"), QString()},
    {QStringLiteral("Wenn Sie nicht für einen Auftritt bei"),
     QStringLiteral("`Wetten-Dass?´ trainieren wollen, dann wenden "),
     QStringLiteral("Sie sich jetzt bitte anderen Aufgaben zu!")},
    {QStringLiteral("Diese Übung kann Ihnen nichts Neues mehr bieten! "),
     QStringLiteral("Sie sind einfach zu gut!"),
     QStringLiteral("Bitte wenden Sie sich anderen Aufgaben zu!")},
}}};

// Shorter groups are padded with empty strings to five lines, and each padding string still adds a
// blank pair to the box.
const tIndexed<QStringList, 1, 7> WordHintLines{{{
    {QStringLiteral("Versuchen Sie bitte NICHT, sich ALLES zu merken,"),
     QStringLiteral("es kommt nur auf die letzten 4 Meldungen an, "),
     QStringLiteral("alle anderen darf und muß man vergessen."), QString(), QString()},
    {QStringLiteral("Manche Aufgaben sind leichter, manche schwerer, "),
     QStringLiteral("lassen Sie sich davon nicht irritieren."),
     QStringLiteral("Je mehr Meldungen zwischen `Fax` und Frage erscheinen, "),
     QStringLiteral("desto schwerer ist die Aufgabe."), QString()},
    {QStringLiteral("Lesen Sie die Worte doch mal laut mit. "),
     QStringLiteral("Das kann sehr beim Einprägen helfen!"), QString(), QString(), QString()},
    {QStringLiteral("Ein Spaziergang und ein wenig Frischluft"),
     QStringLiteral("wären eine gute Erholung nach dieser Übung."), QString(), QString(), QString()},
    {QStringLiteral("Können Sie störungsfrei arbeiten?"),
     QStringLiteral("Wenn Hund und Katze um den Monitor jagen,"),
     QStringLiteral("wird es nicht leichter, sondern schwerer."),
     QStringLiteral("Bitte alle Ablenkungen vermeiden!"), QString()},
    {QStringLiteral("Manchmal muß man raten, \"wer oder was es"),
     QStringLiteral("gewesen sein könnte\". Diese Ratetechnik ist o.k."),
     QStringLiteral("und führt erstaunlich oft zum Erfolg. "),
     QStringLiteral("Lassen Sie sich auch mal von Ihrer Ahnung leiten."), QString()},
    {QStringLiteral("Sie sehen, auch ein Detektiv ist nur ein Mensch."),
     QStringLiteral("Manches klappt gut, manches weniger. "),
     QStringLiteral("Das ist menschlich und kein Grund zum Ärgern."),
     QStringLiteral("Übrigens: auch Computer brauchen kleine Pausen."),
     QStringLiteral("Und wie steht`s mit Ihnen?")},
}}};

// The picture hints are the word hints, except that pictures are named
// aloud instead of read aloud; the blank before the comma in the last group
// belongs to the picture text as the agency wrote it.
const tIndexed<QStringList, 1, 7> PictureHintLines = [] {
    // Starts as a full copy, so only group 3 and the first line of group 7 differ from the word
    // hints.
    tIndexed<QStringList, 1, 7> lines = WordHintLines;
    lines[3] = {QStringLiteral("Haben Sie schon versucht, die Bilder "), QStringLiteral("laut zu benennen?"),
                QString(), QString(), QString()};
    lines[7][0] = QStringLiteral("Sie sehen , auch ein Detektiv ist nur ein Mensch.");
    return lines;
}();

const tIndexed<QString, 1, 9> TipFileNames = [] {
    tIndexed<QString, 1, 9> names;
    // Fills the names tip1.rtf to tip9.rtf, one for each pick that spanComment can turn into a
    // page.
    for (int n = names.first; n <= names.last; ++n)
        names[n] = QStringLiteral("tip%1.rtf").arg(n);
    return names;
}();

QString FillInName(const QString &text, const QString &name)
{
    // Built character by character, so a "#" within the name is not taken
    // for another place to fill.
    QString filled;
    filled.reserve(text.size() + name.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('#'))
            filled += name;
        else
            filled += c;
    }
    return filled;
}

double tTipScores::of(int area) const
{
    // Maps each area constant to its field; any other number answers NoTipScore, which TipComment
    // turns into an empty comment.
    switch (area) {
    case WordTipArea:
        return Word;
    case PictureTipArea:
        return Picture;
    case TeleTipArea:
        return Tele;
    case MemoTipArea:
        return Memo;
    default:
        return NoTipScore;
    }
}

double LevelRunScore(const tKatStat &record)
{
    // Levels with nothing asked are skipped, which avoids a division by zero. The asked flag keeps
    // a run that was entirely wrong (sum 0) apart from a run with no questions at all. Example:
    // levels at 19 of 20 and 10 of 10 with the rest unasked give 95 + 100 = 195.
    double sum = 0;
    bool asked = false;
    for (int level = tKatStat::Levels::first; level <= tKatStat::Levels::last; ++level) {
        if (record.Asked[level] == 0)
            continue;
        asked = true;
        // Multiplied first, so that whole percentages (19 of 20 is 95) stay
        // exact and a run at a threshold is judged by that threshold.
        sum += 100.0 * record.Correct[level] / record.Asked[level];
    }
    return asked ? sum : NoTipScore;
}

double LastLevelScore(const QList<tWortKatStat> &runs)
{
    // Only the last record of the list counts, which is the day's latest run.
    return runs.isEmpty() ? NoTipScore : LevelRunScore(runs.last());
}

double LastLevelScore(const QList<tBmpKatStat> &runs)
{
    return runs.isEmpty() ? NoTipScore : LevelRunScore(runs.last());
}

double LastSpanScore(const QList<tTeleStat> &runs)
{
    // The span score is the run's best length as it stands, with no percentage; spanComment judges
    // it against fixed lengths.
    return runs.isEmpty() ? NoTipScore : double(runs.last().BestLength);
}

double LastSpanScore(const QList<tBmpSndStat> &runs)
{
    return runs.isEmpty() ? NoTipScore : double(runs.last().BestLength);
}

tTipScores DayScores(const tDayLists *lists)
{
    tTipScores scores;
    // Without lists every field keeps its NoTipScore default.
    if (!lists)
        return scores;
    scores.Word = LastLevelScore(lists->Word);
    scores.Picture = LastLevelScore(lists->Picture);
    scores.Tele = LastSpanScore(lists->Tele);
    scores.Memo = LastSpanScore(lists->Memo);
    return scores;
}

namespace {

// The comment box receives every line after a blank one, so the lines stand
// apart on the screen; a group starts with one more blank line.
void addLine(QStringList &box, const QString &line, const QString &name)
{
    box << QString() << FillInName(line, name);
}

void addGroup(QStringList &box, const QStringList &group, const QString &name)
{
    // The extra blank comes before the per-line blanks, so a two-line group becomes "", "", first,
    // "", second.
    box << QString();
    for (const QString &line : group)
        addLine(box, line, name);
}

// The pick chooses among seven hint groups; the picks 8 and 9 fall back on
// the first two, which therefore come up most often.
int hintGroup(int pick)
{
    if (pick >= 1 && pick <= 7)
        return pick;
    if (pick == 8 || pick == 9)
        return pick - 7;
    return 0;
}

// A score of the levels' percentages out of 400. The lowest praise group
// begins at exactly half of that, where "etwas mehr als die Hälfte" would
// be wrong: 4 of 8 right is half, said as such.
constexpr double HalfScore = 200;
const QString HalfCaughtLine = QStringLiteral("Sie fassen die Hälfte aller");

// Thresholds run from the top down, so the first one reached wins: 365 gives group 2, and 199
// gives 0, which sends levelComment on to the hints.
int praiseGroup(double score)
{
    if (score >= 380)
        return 1;
    if (score >= 350)
        return 2;
    if (score >= 300)
        return 3;
    if (score >= 250)
        return 4;
    if (score >= 200)
        return 5;
    return 0;
}

// spanComment calls this only for scores above 5, so group 1 covers spans 6 to 8 and group 6 takes
// 13 and over.
int spanGroup(double score)
{
    if (score <= 8)
        return 1;
    if (score <= 9)
        return 2;
    if (score <= 10)
        return 3;
    if (score <= 11)
        return 4;
    if (score <= 12)
        return 5;
    return 6;
}

tTipComment levelComment(int area, double score, int pick, const QString &name)
{
    tTipComment comment;
    // Praise does not depend on the pick; only a score below 200 falls through to a hint.
    if (const int praise = praiseGroup(score)) {
        comment.kind = tTipComment::Kind::Lines;
        QStringList lines = PraiseLines[praise];
        // Group 5 starts at 200, so this holds only at exactly 200. There the third line reads
        // "die Hälfte" and the fourth, "Memo-Täter.", stays.
        if (praise == 5 && score <= HalfScore)
            lines[2] = HalfCaughtLine;
        addGroup(comment.lines, lines, name);
        return comment;
    }
    // A pick of 0 or above 9 gives no group, and the box stays empty.
    const int hint = hintGroup(pick);
    if (hint == 0)
        return comment;
    comment.kind = tTipComment::Kind::Lines;
    // The word hints have always begun one line higher than the picture
    // hints: they are added line by line, without the group's blank line.
    if (area == WordTipArea) {
        // levelComment is called only for word and picture search, so the else branch is the
        // picture area.
        for (const QString &line : WordHintLines[hint])
            addLine(comment.lines, line, name);
    } else {
        addGroup(comment.lines, PictureHintLines[hint], name);
    }
    return comment;
}

tTipComment spanComment(double score, int pick, const QString &name)
{
    tTipComment comment;
    // A span of 5 or less gets a whole tip page instead of lines, and only when the pick indexes
    // one of TipFileNames; otherwise nothing is shown.
    if (score <= 5) {
        if (!TipFileNames.contains(pick))
            return comment;
        comment.kind = tTipComment::Kind::Page;
        // The page is given as the full path built by MediaFile from the help folder and the file
        // name.
        comment.page = MediaFile(HlpPath, TipFileNames[pick]);
        return comment;
    }
    comment.kind = tTipComment::Kind::Lines;
    addGroup(comment.lines, SpanLines[spanGroup(score)], name);
    return comment;
}

} // namespace

tTipComment TipComment(int area, double score, int pick, const QString &name)
{
    // Checked before the area, so a missing score gives an empty comment in every area.
    if (score == NoTipScore)
        return {};
    switch (area) {
    case WordTipArea:
    case PictureTipArea:
        return levelComment(area, score, pick, name);
    case TeleTipArea:
    case MemoTipArea:
        return spanComment(score, pick, name);
    default:
        return {};
    }
}

QString TipAreaName(int area)
{
    switch (area) {
    case WordTipArea:
        return QStringLiteral("Wort-Fahndung");
    case PictureTipArea:
        return QStringLiteral("Bild-Fahndung");
    case TeleTipArea:
        return QStringLiteral("Telefonvermittlung");
    case MemoTipArea:
        return QStringLiteral("Memo-Protokoll");
    default:
        return QStringLiteral("--");
    }
}

QString TipHeading(int area)
{
    switch (area) {
    case WordTipArea:
    case PictureTipArea:
    case TeleTipArea:
        // "zur" fits the three feminine area names; the neuter "Memo-Protokoll" takes "zum" below.
        return QStringLiteral("Tagestipp zur ") + TipAreaName(area);
    case MemoTipArea:
        return QStringLiteral("Tagestipp zum ") + TipAreaName(area);
    default:
        return QString();
    }
}
