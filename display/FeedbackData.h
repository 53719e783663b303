#pragma once

#include "Indexed.h"

#include <QString>
#include <QtGlobal>

// What the two feedback pages of the day results show, as plain values:
// the owner fills them, the panels draw them and a screen reader hears them
// (the descriptions below). -999 marks a value that does not exist; it is
// shown as "--".

inline constexpr double NoFeedbackValue = -999;

// Word and picture search, per level 1..4: rates of right answers in
// percent, today and on earlier days, and the numbers of runs.
struct tKatFeedbackData
{
    double FontScale = 1.0;
    tIndexed<double, 1, 4> TodayWord;
    tIndexed<double, 1, 4> EarlierWord;
    tIndexed<double, 1, 4> TodayPicture;
    tIndexed<double, 1, 4> EarlierPicture;
    quint16 WordRunsToday = 0;
    quint16 PictureRunsToday = 0;
    // Earlier runs in all, as the summary counts them.
    double WordTotal = 0;
    double PictureTotal = 0;

    tKatFeedbackData();
};

// Telephone and memo protocol, per mode 1..3 (heard, seen, both): the
// average safe result (best length) today and earlier, the earlier maximum
// and the numbers of runs.
struct tSeqFeedbackData
{
    double FontScale = 1.0;
    quint16 TeleResults = 0; // telephone runs stored today
    quint16 MemoResults = 0; // memo protocol runs stored today
    tIndexed<quint16, 1, 3> TeleRunsToday;
    tIndexed<quint16, 1, 3> MemoRunsToday;
    tIndexed<double, 1, 3> TeleSafeToday;
    tIndexed<double, 1, 3> MemoSafeToday;
    tIndexed<double, 1, 3> TeleSafeBefore;
    tIndexed<double, 1, 3> MemoSafeBefore;
    tIndexed<qint32, 1, 3> TeleBestBefore;
    tIndexed<qint32, 1, 3> MemoBestBefore;
    // Earlier runs per mode and in all, as the summary counts them.
    tIndexed<double, 1, 3> TeleCount;
    tIndexed<double, 1, 3> MemoCount;
    double TeleTotal = 0;
    double MemoTotal = 0;
    quint16 ColumnCount = 9; // length columns of the scales

    tSeqFeedbackData();
};

// A missing value: -999, and anything that is not a number at all.
bool IsNoValue(double value);

// A number without decimals, halves away from zero as the pages always
// rounded them (66.5 -> "67"); "--" for no value.
QString NoDecimalsText(double value);
// NoDecimalsText + "%": "67%", "--".
QString PercentText(double value);

// The mode headings "Hören", "Sehen", "Hören und Sehen" (mode 1..3).
QString SeqModeHeading(int mode);
// "Stufe I" .. "Stufe IV" (level 1..4).
QString KatLevelLabel(int level);

// What a screen reader says of each page: every value place with its row
// and column ("Wörter, Stufe I: heute 75 %, früher 60 %"), then the runs.
QString KatFeedbackDescription(const tKatFeedbackData &data);
QString SeqFeedbackDescription(const tSeqFeedbackData &data);
