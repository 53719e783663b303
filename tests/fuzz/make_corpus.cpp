// Writes the seed inputs of the fuzz targets with the program's own writers,
// so the fuzzers start from files the program really makes:
//
//   fuzz_make_corpus CORPUS-FOLDER      (normally tests/fuzz/corpus)
//
// Only the seed-* files and the reproducers of known reader faults are
// written; anything else in the folders (crash- files found later) stays.
// The store's clock is fixed, so the same program writes the same bytes.

#include "Clock.h"
#include "DayJournal.h"
#include "DoorList.h"
#include "FileLock.h"
#include "Folders.h"
#include "ResultFiles.h"
#include "RtfWriter.h"
#include "Session.h"
#include "TaskFile.h"
#include "UserRegistry.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// Root folder of the corpus, set once in main before any seed is written. Every target name that
// put gets is a subfolder of it, and the path of the delivered sound is resolved against it.
QDir corpus;

// Any writer that fails ends the whole run with status 1 after one line on stderr; seeds already
// written stay in the corpus.
[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "fuzz_make_corpus: %s\n", qPrintable(what));
    std::exit(1);
}

// Creates the target's subfolder on demand, then truncates and writes the seed. A short write
// counts as failure, so no seed is left half written. Each seed is logged with its size
// right-aligned in six columns, for example "   128  wav/seed-pcm16-mono.wav".
void put(const QString &target, const QString &name, const QByteArray &bytes)
{
    if (!corpus.mkpath(target))
        fail(QStringLiteral("cannot create ") + corpus.filePath(target));
    QFile file(corpus.filePath(target + u'/' + name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail(QStringLiteral("cannot write ") + file.fileName());
    std::printf("%6lld  %s/%s\n", static_cast<long long>(bytes.size()), qPrintable(target), qPrintable(name));
}

// Takes a file that the program's own writer left in the scratch folder and files it as a seed. If
// the file cannot be opened, the writer did not produce it.
void copy(const QString &from, const QString &target, const QString &name)
{
    QFile file(from);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("the program did not write ") + from);
    put(target, name, file.readAll());
}

// Turns a local wall-clock time (no time spec given, so local time) into the program's day count.
// The fuzz target's tDateTime arithmetic treats one unit as one day.
tDateTime at(int year, int month, int day, int hour, int minute)
{
    return DateTimeToDayCount(QDateTime(QDate(year, month, day), QTime(hour, minute)));
}

// ---- registry --------------------------------------------------------------

void registrySeeds(const QString &data)
{
    // One registry file is reused for all three seeds. Each save overwrites it and copy captures
    // it before the next save, and because users only grows, the seeds hold 0, 1 and 2 users.
    const QString registryFile = data + QStringLiteral("seed.mnu");
    std::vector<std::unique_ptr<tUser>> users;

    if (!SaveRegistry(registryFile, users))
        fail(QStringLiteral("SaveRegistry (empty)"));
    copy(registryFile, QStringLiteral("registry"), QStringLiteral("seed-empty.mnu"));

    // Only the name, the door and two start values are set; every other field keeps its default.
    auto max = std::make_unique<tUser>();
    max->Name = QStringLiteral("Max");
    max->Door = 1;
    max->TeleStart[2] = 5;
    max->MemoStart[3] = 4;
    users.push_back(std::move(max));
    if (!SaveRegistry(registryFile, users))
        fail(QStringLiteral("SaveRegistry (one user)"));
    copy(registryFile, QStringLiteral("registry"), QStringLiteral("seed-one-user.mnu"));

    // A second user with non-ASCII text in the name and paths, and with three file-list entries
    // (two tele, one word). Each entry adds one short text to the stored size that the registry
    // target checks.
    auto juergen = std::make_unique<tUser>();
    juergen->Name = QStringLiteral("Jürgen Müller");
    juergen->Door = 3;
    const QString stem = QStringLiteral("C:\\Dokumente\\Kopf-Werk\\Daten\\Jürgen Müller");
    juergen->TeleFiles = {stem + QStringLiteral("TS_04_05.dat"), stem + QStringLiteral("TS_04_06.dat")};
    juergen->WordFiles = {stem + QStringLiteral("WS_04_06.dat")};
    juergen->TeleSummaryFile = stem + QStringLiteral("TS.dat");
    juergen->MemoSummaryFile = stem + QStringLiteral("BS.dat");
    juergen->WordSummaryFile = stem + QStringLiteral("WS.dat");
    juergen->PictureSummaryFile = stem + QStringLiteral("BK.dat");
    // Each entry names the last file of its list, with a time built from at().
    juergen->TeleEntry = {at(2004, 6, 15, 9, 30), juergen->TeleFiles.last()};
    juergen->WordEntry = {at(2004, 6, 14, 16, 5), juergen->WordFiles.last()};
    users.push_back(std::move(juergen));
    if (!SaveRegistry(registryFile, users))
        fail(QStringLiteral("SaveRegistry (two users)"));
    copy(registryFile, QStringLiteral("registry"), QStringLiteral("seed-two-users.mnu"));
}

// ---- summaries and monthly data files ---------------------------------------

tTeleStat teleRun(tDateTime when, quint16 mode, int longest)
{
    // Lengths 3..longest each get two trials, all right except one miss at the longest. For
    // example, longest 5 gives Trials 2,2,2, Right 2,2,1 and BestLength 4.
    tTeleStat r;
    r.Mode = mode;
    r.DateTime = when;
    r.TaskCount = 8;
    r.ShortestLength = 3;
    r.LongestLength = quint16(longest);
    for (int n = 3; n <= longest; ++n) {
        r.Trials[n] = 2;
        r.Right[n] = n < longest ? 2 : 1;
    }
    r.BestLength = longest - 1;
    return r;
}

// Lengths 1..longest get one trial each, and the longest is always missed. With longest 1 nothing
// was right, so BestLength takes -999 instead of 0; courseSeeds relies on this for its first memo
// run.
tBmpSndStat memoRun(tDateTime when, quint16 mode, int longest)
{
    tBmpSndStat r;
    r.Mode = mode;
    r.DateTime = when;
    r.TaskCount = 6;
    r.ShortestLength = 1;
    r.LongestLength = quint16(longest);
    for (int n = 1; n <= longest; ++n) {
        r.Trials[n] = 1;
        r.Right[n] = n < longest ? 1 : 0;
    }
    r.BestLength = longest > 1 ? longest - 1 : -999;
    return r;
}

// For each level, Asked is 5+level and Correct is right+level capped at Asked. For example, right
// 2 gives 3/6, 4/7, 5/8, 6/9, and right 3 at level 4 reaches 7 of 9.
template <class Record> Record levelRun(tDateTime when, int right)
{
    Record r;
    r.DateTime = when;
    for (int level = 1; level <= 4; ++level) {
        r.Asked[level] = quint16(5 + level);
        r.Correct[level] = quint16(qMin(5 + level, right + level));
    }
    return r;
}

// One day at the program: the runs of the sign-in, saved at exit.
void saveDay(const QString &data, tUser &user, tSummary &summary, tDateTime signIn, int runs)
{
    // Builds the runs of one sign-in and adds each to the running summary as well, so the saved
    // summary and the monthly lists describe the same runs. The mode cycles 1, 2, 3 and the
    // lengths grow with i.
    tDayLists lists;
    for (int i = 0; i < runs; ++i) {
        // Run i starts 10+7i minutes after sign-in, since a day count of 1 is 1440 minutes; i=1
        // gives 17/1440 of a day.
        const tDateTime when = signIn + (10 + 7 * i) / 1440.0;
        lists.Tele.append(teleRun(when, quint16(1 + i % 3), 5 + i));
        lists.Memo.append(memoRun(when, quint16(1 + i % 3), 3 + i));
        lists.Word.append(levelRun<tWortKatStat>(when, 2 + i));
        lists.Picture.append(levelRun<tBmpKatStat>(when, 3 - i));
        summary.add(lists.Tele.last());
        summary.add(lists.Memo.last());
        summary.add(lists.Word.last());
        summary.add(lists.Picture.last());
    }
    if (!SaveDayResults(data, user.Name, user, lists, summary, signIn))
        fail(QStringLiteral("SaveDayResults"));
}

// SetUpResultFiles creates the summary files and stores their names in user. The fresh TS and WS
// summaries are copied before any run is saved.
void resultSeeds(const QString &data)
{
    tUser user;
    user.Name = QStringLiteral("Max");
    tSummary summary;
    if (!SetUpResultFiles(data, user.Name, user, summary))
        fail(QStringLiteral("SetUpResultFiles"));
    copy(user.TeleSummaryFile, QStringLiteral("summary"), QStringLiteral("seed-fresh-TS.dat"));
    copy(user.WordSummaryFile, QStringLiteral("summary"), QStringLiteral("seed-fresh-WS.dat"));

    // Two sign-ins of one month: the monthly files hold both days.
    saveDay(data, user, summary, at(2004, 6, 14, 9, 0), 2);
    // A second day in the same month, so the monthly files and the summaries now hold three runs
    // per exercise.
    saveDay(data, user, summary, at(2004, 6, 15, 17, 30), 1);
    copy(user.TeleSummaryFile, QStringLiteral("summary"), QStringLiteral("seed-used-TS.dat"));
    copy(user.MemoSummaryFile, QStringLiteral("summary"), QStringLiteral("seed-used-BS.dat"));
    copy(user.WordSummaryFile, QStringLiteral("summary"), QStringLiteral("seed-used-WS.dat"));
    copy(user.PictureSummaryFile, QStringLiteral("summary"), QStringLiteral("seed-used-BK.dat"));

    // The entries' file names are the ones set by SaveDayResults. If the program had not written a
    // file, copy would stop the run.
    copy(user.TeleEntry.FileName, QStringLiteral("records"), QStringLiteral("seed-MaxTS_04_06.dat"));
    copy(user.MemoEntry.FileName, QStringLiteral("records"), QStringLiteral("seed-MaxBS_04_06.dat"));
    copy(user.WordEntry.FileName, QStringLiteral("records"), QStringLiteral("seed-MaxWS_04_06.dat"));
    copy(user.PictureEntry.FileName, QStringLiteral("records"), QStringLiteral("seed-MaxBK_04_06.dat"));
    // Requires the word file under its expected name directly in the data folder, so the record
    // seeds come from where the program keeps them.
    if (!QFile::exists(data + QStringLiteral("MaxWS_04_06.dat")))
        fail(QStringLiteral("the monthly files are not where the program keeps them"));

    // The course reads the same files.
    copy(user.TeleEntry.FileName, QStringLiteral("course"), QStringLiteral("seed-MaxTS_04_06.dat"));
    // The course target gets byte-identical copies of the same monthly files.
    copy(user.MemoEntry.FileName, QStringLiteral("course"), QStringLiteral("seed-MaxBS_04_06.dat"));
    copy(user.WordEntry.FileName, QStringLiteral("course"), QStringLiteral("seed-MaxWS_04_06.dat"));
    copy(user.PictureEntry.FileName, QStringLiteral("course"), QStringLiteral("seed-MaxBK_04_06.dat"));
}

// ---- course over the weeks ---------------------------------------------------

// Runs around a turn of the year, the last one of an earlier week (a file
// put together from two): ISO week 53 of 2004 runs from Monday 27.12.2004
// to Sunday 2.1.2005, week 1 of 2005 begins on 3.1.2005.
void courseSeeds()
{
    // The fourth day lies a week before the first, so the records are not in time order.
    const QList<tDateTime> days = {at(2004, 12, 27, 9, 0), at(2005, 1, 2, 18, 0), at(2005, 1, 3, 9, 0),
                                   at(2004, 12, 20, 10, 0)};
    // A seed is each record's toBytes one after another, with no header, and only TS, BS and WS
    // seeds are made. Modes cycle 1..3, tele lengths run 5..8, and memo lengths run 1..4 (the
    // first has no best length).
    QByteArray tele, memo, word;
    for (int i = 0; i < days.size(); ++i) {
        tele += teleRun(days[i], quint16(1 + i % 3), 5 + i).toBytes();
        // The first memo run reached no best length.
        memo += memoRun(days[i], quint16(1 + i % 3), 1 + i).toBytes();
        word += levelRun<tWortKatStat>(days[i], 1 + i).toBytes();
    }
    put(QStringLiteral("course"), QStringLiteral("seed-turn-of-year-TS.dat"), tele);
    put(QStringLiteral("course"), QStringLiteral("seed-turn-of-year-BS.dat"), memo);
    put(QStringLiteral("course"), QStringLiteral("seed-turn-of-year-WS.dat"), word);
}

// ---- lock files --------------------------------------------------------------

QDateTime utc(int year, int month, int day, int hour, int minute, int second = 0)
{
    // Lock times are given in UTC so the seeds do not depend on the local zone.
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

void lockSeeds()
{
    // The second time lies after the first, unlike the door-list lock below, where both are equal.
    const QByteArray detective = LockText({QStringLiteral("PC-Raum-3"), QStringLiteral("therapie"), 4711,
                                           utc(2004, 6, 15, 7, 55), utc(2004, 6, 15, 9, 12, 30)});
    put(QStringLiteral("lock"), QStringLiteral("seed-detective.lock"), detective);
    // The door-list lock lives a moment: never renewed.
    put(QStringLiteral("lock"), QStringLiteral("seed-door-list.lock"),
        LockText({QStringLiteral("srv-empfang"), QStringLiteral("admin"), 123456789,
                  utc(2004, 6, 15, 17, 45, 1), utc(2004, 6, 15, 17, 45, 1)}));
    // A computer name beyond ASCII, an account without a name.
    put(QStringLiteral("lock"), QStringLiteral("seed-umlaut-no-user.lock"),
        LockText({QStringLiteral("Büro-Rechner"), QString(), 2, utc(1999, 12, 31, 23, 59, 59),
                  utc(2000, 1, 1, 0, 0, 59)}));
    // Opened and saved again in a Windows editor.
    QByteArray crlf = detective;
    // Every LF becomes CR LF, the only difference from the detective seed.
    crlf.replace("\n", "\r\n");
    put(QStringLiteral("lock"), QStringLiteral("seed-crlf.lock"), crlf);
}

// ---- task files ------------------------------------------------------------

std::shared_ptr<tConfig> table(const QString &title, const QList<QStringList> &rows, const QStringList &intro)
{
    // The width comes from the first row, so rows must be non-empty and no row may be shorter than
    // the first. Cells are indexed from 1.
    auto config = std::make_shared<tConfig>();
    config->Title = title;
    // Counts are stored as quint16, so the tables here stay far below that.
    config->RowCount = quint16(rows.size());
    config->ColCount = quint16(rows.first().size());
    for (int row = 1; row <= config->RowCount; ++row)
        for (int col = 1; col <= config->ColCount; ++col)
            config->Cells(row, col).Text = rows[row - 1][col - 1];
    config->IntroLines = intro;
    return config;
}

void putTaskFile(const QString &name, const tTaskFile &file)
{
    QString error;
    // A refused file stops the run with the writer's own reason.
    const std::optional<QByteArray> bytes = WriteTaskFile(file, &error);
    if (!bytes)
        fail(QStringLiteral("WriteTaskFile: ") + error);
    put(QStringLiteral("taskfile"), name, *bytes);
}

void taskFileSeeds()
{
    // Smallest table: one row, one column, no intro lines.
    tTaskFile tiny;
    tiny.Configs = {table(QStringLiteral("Klein"), {{QStringLiteral("A")}}, {})};
    tiny.Settings.ShowTime = 1500;
    putTaskFile(QStringLiteral("seed-one-cell.cfg"), tiny);

    // A case the program can train with: three categories of four items.
    tTaskFile usable;
    // Six rows of four columns. After a first row of headings and a row of articles come four rows
    // of items, each led by its number. The intro ends with an empty line.
    usable.Configs = {table(
        QStringLiteral("Der Juwelenraub"),
        {{QStringLiteral("Art"), QStringLiteral("Stadt"), QStringLiteral("Tier"), QStringLiteral("Farbe")},
         {QStringLiteral(""), QStringLiteral("die"), QStringLiteral("das"), QStringLiteral("die")},
         {QStringLiteral("1"), QStringLiteral("Hamburg"), QStringLiteral("Hund"), QStringLiteral("Rot")},
         {QStringLiteral("2"), QStringLiteral("Köln"), QStringLiteral("Katze"), QStringLiteral("Grün")},
         {QStringLiteral("3"), QStringLiteral("Dresden"), QStringLiteral("Maus"), QStringLiteral("Blau")},
         {QStringLiteral("4"), QStringLiteral("Bremen"), QStringLiteral("Bär"), QStringLiteral("Gelb")}},
        {QStringLiteral("Heute Nacht wurde eingebrochen."), QString()})};
    usable.Settings.ShowTime = 2000;
    putTaskFile(QStringLiteral("seed-usable.cfg"), usable);

    // Two cases in one file, with narrow tables and an intro using ß, € and ‰, all Windows-1252
    // characters. The negative ShowTime and a nonzero Reserved byte are values the task-file
    // target compares after its round trip.
    tTaskFile two;
    two.Configs = {
        table(QStringLiteral("Fall eins"),
              {{QStringLiteral("x"), QStringLiteral("Obst")}, {QStringLiteral(""), QStringLiteral("das")}},
              {QStringLiteral("Straße € ‰")}),
        table(QStringLiteral("Fall zwei"),
              {{QStringLiteral("x"), QStringLiteral("Ort")},
               {QStringLiteral(""), QStringLiteral("der")},
               {QStringLiteral("1"), QStringLiteral("Ulm")}},
              {})};
    two.Settings.ShowTime = -1;
    two.Settings.Reserved[0] = 7;
    putTaskFile(QStringLiteral("seed-two-cases.cfg"), two);
}

// ---- door list -------------------------------------------------------------

void doorListSeeds(const QString &data)
{
    // One list file is overwritten three times and copied after each write. The three lists are
    // two names with empty places, all places empty, and all four filled with non-ASCII names.
    const QString file = data + QStringLiteral("user.lst");
    const std::array<tDoorNames, 3> lists = {
        tDoorNames{QStringLiteral("Max"), QString(), QStringLiteral("Jürgen Müller"), QString()},
        tDoorNames{},
        tDoorNames{QStringLiteral("Anna"), QStringLiteral("Bernd"), QStringLiteral("Clara"),
                   QStringLiteral("Dörte Œuvre")},
    };
    const QStringList names = {QStringLiteral("seed-two-doors.lst"), QStringLiteral("seed-free.lst"),
                               QStringLiteral("seed-full.lst")};
    for (int i = 0; i < 3; ++i) {
        QString error;
        if (!WriteDoorList(file, lists[i], &error))
            fail(QStringLiteral("WriteDoorList: ") + error);
        copy(file, QStringLiteral("doorlist"), names[i]);
    }
}

// ---- rich text -------------------------------------------------------------

void putRtf(const QString &name, const QTextDocument &document)
{
    // Every RTF seed is the program's writer output for the document.
    put(QStringLiteral("rtf"), name, WriteRtf(&document));
}

void rtfSeeds()
{
    // Plain text only: the writer's smallest page.
    QTextDocument plain;
    plain.setPlainText(QStringLiteral("Guten Tag!"));
    putRtf(QStringLiteral("seed-plain.rtf"), plain);

    // A centred bold 18-point heading, then a body block with a left margin, a negative first-line
    // indent and one tab stop.
    QTextDocument formats;
    QTextCursor cursor(&formats);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setHeadingLevel(1);
    cursor.setBlockFormat(centred);
    QTextCharFormat title;
    title.setFontPointSize(18);
    title.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Überschrift"), title);
    QTextBlockFormat body;
    body.setLeftMargin(20);
    // A negative text indent pulls the first line left of the margin (a hanging indent).
    body.setTextIndent(-10);
    body.setTabPositions({QTextOption::Tab(80, QTextOption::LeftTab)});
    cursor.insertBlock(body, QTextCharFormat());
    QTextCharFormat italic;
    italic.setFontItalic(true);
    italic.setForeground(QColor(0x99, 0x00, 0x33));
    cursor.insertText(QStringLiteral("Kursiv in Farbe,"), italic);
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    underline.setFontFamilies({QStringLiteral("Liberation Serif")});
    // The run holds a tab, €, an en dash, quotes, braces and a backslash; the last three have
    // special meaning in RTF.
    cursor.insertText(QStringLiteral("\tunterstrichen: 5 € – \"Zitat\" {Klammer} \\"), underline);
    QTextCharFormat raised;
    raised.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    cursor.insertText(QStringLiteral("2"), raised);
    cursor.insertBlock();
    // Greek letters and the arrow lie outside Windows-1252, and the emoji lies outside the Basic
    // Multilingual Plane, so it takes two UTF-16 units.
    cursor.insertText(QStringLiteral("Griechisch αβγ, Pfeil → und ein Zeichen außerhalb: 😀"),
                      QTextCharFormat());
    putRtf(QStringLiteral("seed-formats.rtf"), formats);

    // createList turns the current block into a list item, and the blocks inserted after it join
    // that list, until a second, decimal list indented one level deeper begins.
    QTextDocument lists;
    QTextCursor items(&lists);
    items.insertText(QStringLiteral("Einkauf:"));
    items.insertBlock();
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    items.createList(bullets);
    items.insertText(QStringLiteral("Äpfel"));
    items.insertBlock();
    items.insertText(QStringLiteral("Birnen"));
    items.insertBlock();
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    numbers.setIndent(2);
    items.createList(numbers);
    items.insertText(QStringLiteral("erstens"));
    items.insertBlock();
    items.insertText(QStringLiteral("zweitens"));
    putRtf(QStringLiteral("seed-lists.rtf"), lists);

    // Reproducers of a known reader fault: a page that does not start at
    // its first byte (blanks, a byte-order mark) was parsed from a copy
    // that no longer existed.
    put(QStringLiteral("rtf"), QStringLiteral("crash-leading-blank.rtf"), QByteArray(" {\\rtf"));
    // A byte-order mark in front of an otherwise normal page from the writer.
    put(QStringLiteral("rtf"), QStringLiteral("crash-byte-order-mark.rtf"),
        QByteArray("\xEF\xBB\xBF") + WriteRtf(&plain));
    // CR LF in front of a short hand-written page with a bold group, which looksLikeRtf in the RTF
    // target skips as blanks.
    put(QStringLiteral("rtf"), QStringLiteral("crash-line-end-first.rtf"),
        QByteArray("\r\n{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Hallo {\\b "
                   "fett}.\\par}"));
}

// ---- day journal -----------------------------------------------------------

// The data folder the journal seeds name; the fuzz target takes it for its
// scratch folder.
const QString JournalSeedFolder = QStringLiteral("/kopfwerk-fuzz/Daten/");

// A journal as the program wrote it, its owner entry naming owner instead.
QByteArray withOwner(const QByteArray &journal, const DayJournal::Owner &owner)
{
    // Parses the program's journal and requires an owner entry. Everything from HeaderSize through
    // the owner's bytes is replaced by the beginning for the given owner, and the entries after it
    // stay byte for byte. The real owner names the random scratch folder, so this keeps seeds the
    // same between runs.
    DayJournal::Contents contents;
    if (DayJournal::parse(journal, contents) != DayJournal::ParseResult::Journal || !contents.hasOwner)
        fail(QStringLiteral("the program wrote a journal without its owner"));
    const qsizetype ownerEnd = DayJournal::HeaderSize + DayJournal::ownerBytes(contents.owner).size();
    return DayJournal::beginningBytes(owner) + journal.mid(ownerEnd);
}

// Like copy, but answers the bytes so the owner can be replaced first.
QByteArray readBytes(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("the program did not write ") + name);
    return file.readAll();
}

DayJournal::Entry journalRun(DayJournal::Exercise exercise, tDateTime signIn, const QByteArray &record)
{
    // One journal entry around a raw record, with fixed start values for tele and memo.
    DayJournal::Entry entry;
    entry.signIn = signIn;
    entry.exercise = exercise;
    entry.bytes = record;
    entry.teleStart = {{4, 3, 3}};
    entry.memoStart = {{1, 2, 1}};
    return entry;
}

void journalSeeds(const QString &scratch)
{
    // The journal has a subfolder of its own, apart from the data where the registry and result
    // seeds were written, so the session starts without those files.
    const QString data = scratch + QStringLiteral("journal/");
    QDir().mkpath(data);
    const DayJournal::Owner seedOwner{QStringLiteral("Max"), JournalSeedFolder};
    const tDateTime signIn = at(2004, 6, 15, 9, 0);
    QByteArray runsOnly;
    {
        // Each session lives in its own block, so the first one is gone before the second is
        // created on the same folder.
        Session session(data);
        if (session.createDetective(QStringLiteral("Max"), 0) != Session::Creation::Created)
            fail(QStringLiteral("createDetective"));
        // Results are added only after sign-in time, openDay and startJournal; the four runs lie
        // 0.01 day (14.4 minutes) apart.
        session.setSignInTime(signIn);
        session.openDay();
        session.startJournal(true);
        session.addDayResult(teleRun(signIn + 0.01, 1, 6));
        session.addDayResult(memoRun(signIn + 0.02, 2, 4));
        session.addDayResult(levelRun<tWortKatStat>(signIn + 0.03, 3));
        session.addDayResult(levelRun<tBmpKatStat>(signIn + 0.04, 2));
        // Read before the exit save, so this journal holds the runs and nothing the save adds.
        runsOnly = readBytes(session.journalFile());
        put(QStringLiteral("journal"), QStringLiteral("seed-runs.jnl"), withOwner(runsOnly, seedOwner));
        // The exit save notes the summaries before it appends the runs.
        if (!session.saveDayResults() || !session.saveRegistry())
            fail(QStringLiteral("the exit save"));
        // The same journal after the exit save has also been noted in it.
        put(QStringLiteral("journal"), QStringLiteral("seed-saved.jnl"),
            withOwner(readBytes(session.journalFile()), seedOwner));
    }
    {
        // The next day's session continues the journal its save left.
        Session session(data);
        if (session.signIn(QStringLiteral("Max"), QStringLiteral("Max")) != Session::SignIn::SignedIn)
            fail(QStringLiteral("signIn"));
        // Sign-in plus one day count is the same time the next day.
        session.setSignInTime(signIn + 1);
        session.openDay();
        session.startJournal(true);
        session.addDayResult(teleRun(signIn + 1.01, 3, 7));
        session.addDayResult(levelRun<tWortKatStat>(signIn + 1.02, 1));
        put(QStringLiteral("journal"), QStringLiteral("seed-two-sessions.jnl"),
            withOwner(readBytes(session.journalFile()), seedOwner));
    }
    // Earlier versions wrote format 1, without an owner.
    const QByteArray entries =
        withOwner(runsOnly, seedOwner).mid(DayJournal::beginningBytes(seedOwner).size());
    // The format-1 header followed by the same entries, with no owner between them.
    put(QStringLiteral("journal"), QStringLiteral("seed-format-1.jnl"),
        DayJournal::headerBytes(DayJournal::FirstFormat) + entries);

    // Reproducers of the recovery's faults.
    put(QStringLiteral("journal"), QStringLiteral("crash-another-detective.jnl"),
        DayJournal::beginningBytes({QStringLiteral("Anna"), JournalSeedFolder}) + entries);
    // The right detective, but the owner names a different data folder than JournalSeedFolder.
    put(QStringLiteral("journal"), QStringLiteral("crash-another-data-folder.jnl"),
        DayJournal::beginningBytes({QStringLiteral("Max"), QStringLiteral("/media/stick/Daten/")}) + entries);
    // Recovered twice by the target: the second changes nothing.
    put(QStringLiteral("journal"), QStringLiteral("crash-recovered-twice.jnl"),
        withOwner(runsOnly, seedOwner));
    // The December entry is written before the November one, so the entries are out of month
    // order.
    const tDateTime november14 = at(2004, 11, 14, 10, 0);
    const tDateTime december3 = at(2004, 12, 3, 9, 0);
    put(QStringLiteral("journal"), QStringLiteral("crash-december-before-november.jnl"),
        DayJournal::beginningBytes(seedOwner) +
            DayJournal::entryBytes(journalRun(DayJournal::Exercise::Word, december3,
                                              levelRun<tWortKatStat>(december3 + 0.01, 2).toBytes())) +
            DayJournal::entryBytes(journalRun(DayJournal::Exercise::Word, november14,
                                              levelRun<tWortKatStat>(november14 + 0.01, 3).toBytes())));
    // The second entry's sign-in is a quiet NaN, while its record carries a normal time.
    put(QStringLiteral("journal"), QStringLiteral("crash-nan-sign-in.jnl"),
        DayJournal::beginningBytes(seedOwner) +
            DayJournal::entryBytes(
                journalRun(DayJournal::Exercise::Tele, signIn, teleRun(signIn + 0.01, 1, 6).toBytes())) +
            DayJournal::entryBytes(journalRun(DayJournal::Exercise::Tele,
                                              std::numeric_limits<double>::quiet_NaN(),
                                              teleRun(signIn + 0.02, 1, 7).toBytes())));
    // A thousand entries whose sign-ins are s/100 day apart (s=250 gives sign-in plus 2.5 days),
    // with right cycling 0..4.
    QByteArray many = DayJournal::beginningBytes(seedOwner);
    for (int s = 0; s < 1000; ++s) {
        const tDateTime session = signIn + s / 100.0;
        many += DayJournal::entryBytes(journalRun(DayJournal::Exercise::Word, session,
                                                  levelRun<tWortKatStat>(session + 0.001, s % 5).toBytes()));
    }
    put(QStringLiteral("journal"), QStringLiteral("crash-many-sessions.jnl"), many);
}

// ---- sounds ----------------------------------------------------------------

QByteArray chunk(const QByteArray &id, const QByteArray &body)
{
    // Header id and a 4-byte body size, then the body. An odd body gets one pad byte that the size
    // does not count: a 15-byte body says 15 and is followed by 16 bytes.
    QByteArray bytes = id;
    const quint32 size = quint32(body.size());
    bytes += QByteArray(reinterpret_cast<const char *>(&size), 4); // the build's targets are little-endian
    bytes += body;
    if (body.size() % 2)
        bytes += '\0';
    return bytes;
}

// Little-endian bytes whatever the host order; le(0x1234, 2) gives 0x34 then 0x12.
QByteArray le(quint32 value, int bytes)
{
    QByteArray b;
    for (int i = 0; i < bytes; ++i)
        b += char((value >> (8 * i)) & 0xFF);
    return b;
}

// Builds RIFF, WAVE, a fmt chunk, the optional chunks in before, then data. A statedData of 0 or
// more is written as the data size field in place of the real length, without a pad byte. The RIFF
// size is the length of everything after it.
QByteArray wav(quint16 tag, int channels, int rate, int bits, const QByteArray &samples,
               const QByteArray &before = {}, qint64 statedData = -1, bool extensible = false)
{
    // Frame size from the format: 2 channels of 16 bits give 4 bytes, and the byte rate is rate
    // times that.
    const int align = channels * bits / 8;
    QByteArray format = le(extensible ? 0xFFFE : tag, 2) + le(quint32(channels), 2) + le(quint32(rate), 4) +
                        le(quint32(rate * align), 4) + le(quint32(align), 2) + le(quint32(bits), 2);
    // The extensible form puts 0xFFFE in the tag field. Its extension holds a size of 22, the
    // valid bits, a zero channel mask, and a sub-format made of the real tag followed by 14 fixed
    // bytes.
    if (extensible)
        format += le(22, 2) + le(quint32(bits), 2) + le(0, 4) + le(tag, 2) +
                  QByteArray("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    QByteArray data = chunk("data", samples);
    if (statedData >= 0)
        data = QByteArray("data") + le(quint32(statedData), 4) + samples;
    const QByteArray body = QByteArray("WAVE") + chunk("fmt ", format) + before + data;
    return QByteArray("RIFF") + le(quint32(body.size()), 4) + body;
}

void wavSeeds()
{
    // 64 16-bit samples (128 bytes), a square wave at +8000 for 8 samples and -8000 for the next
    // 8.
    QByteArray tone;
    for (int i = 0; i < 64; ++i)
        tone += le(quint32(qint16(8000 * ((i % 16) < 8 ? 1 : -1))), 2);
    put(QStringLiteral("wav"), QStringLiteral("seed-pcm16-mono.wav"), wav(1, 1, 22050, 16, tone));
    // The 8-bit stereo seed has 64 bytes in 2-byte frames (32 frames), and the 24-bit seed has 96
    // bytes in 3-byte frames (32 frames).
    put(QStringLiteral("wav"), QStringLiteral("seed-pcm8-stereo.wav"), wav(1, 2, 11025, 8, tone.left(64)));
    put(QStringLiteral("wav"), QStringLiteral("seed-pcm24.wav"), wav(1, 1, 44100, 24, tone.left(96)));
    // The tone's bytes are reused as they are for 32-bit float samples: 128 bytes make 16 stereo
    // frames.
    put(QStringLiteral("wav"), QStringLiteral("seed-float32-stereo.wav"), wav(3, 2, 48000, 32, tone));
    put(QStringLiteral("wav"), QStringLiteral("seed-extensible.wav"),
        wav(1, 2, 44100, 16, tone, {}, -1, true));
    // A LIST chunk with a 15-byte body, so a pad byte comes before the data chunk, which walk in
    // the WAV target must step over.
    put(QStringLiteral("wav"), QStringLiteral("seed-list-chunk-odd.wav"),
        wav(1, 1, 22050, 16, tone, chunk("LIST", QByteArray("INFOISFT\x05\x00\x00\x00kw", 15))));
    // A data size of 0, which the WAV target takes as the rest of the file.
    put(QStringLiteral("wav"), QStringLiteral("seed-recording-size-0.wav"),
        wav(1, 1, 22050, 16, tone, {}, 0));
    // The data size says 100000, but only 30 bytes follow, which make 15 frames.
    put(QStringLiteral("wav"), QStringLiteral("seed-size-too-large.wav"),
        wav(1, 1, 22050, 16, tone.left(30), {}, 100000));
    // A delivered sound, from the repository's media (the corpus lies in
    // tests/fuzz/corpus).
    const QString delivered = corpus.filePath(QStringLiteral("../../../media/WAV/0.WAV"));
    // The delivered sound is optional; without it the WAV seeds end here and no failure is
    // reported.
    if (QFile::exists(delivered))
        copy(delivered, QStringLiteral("wav"), QStringLiteral("seed-delivered-0.wav"));
}

} // namespace

int main(int argc, char **argv)
{
    // Exactly one argument, or usage text and status 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 2;
    }
    // Keeps a platform that is already set. Otherwise it uses offscreen, so the rich-text
    // documents get fonts without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Must be set before any seed function runs, since put writes beneath it.
    corpus = QDir(QString::fromLocal8Bit(argv[1]));
    if (!corpus.exists() && !QDir().mkpath(corpus.path()))
        fail(QStringLiteral("cannot create ") + corpus.path());

    // The creation date of new detectives and the date in the summaries.
    SetClock([] { return QDateTime(QDate(2004, 6, 15), QTime(17, 45)); });
    // The program's writers need a real folder for the files they make. The temporary folder is
    // removed when main returns.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        fail(QStringLiteral("no scratch folder"));
    // The trailing slash is needed because file names are appended directly to this path.
    const QString data = scratch.path() + u'/';

    // Registry and result seeds share this folder; resultSeeds and journalSeeds each create their
    // own detective named Max, the second in its own subfolder.
    registrySeeds(data);
    resultSeeds(data);
    taskFileSeeds();
    doorListSeeds(data);
    rtfSeeds();
    journalSeeds(data);
    wavSeeds();
    courseSeeds();
    lockSeeds();
    return 0;
}
