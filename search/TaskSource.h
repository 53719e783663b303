#pragma once

#include "TaskFile.h"

#include <QString>
#include <QStringList>
#include <optional>

// The readable text from which a task file is made, so that therapists can
// write their own word sets ("kopfwerk-data make-cfg SOURCE OUT"). UTF-8,
// one statement a line, key words in any letter case:
//
//   # a remark
//   Art: Wörter                 or "Bilder"; before the first case; default Wörter
//   Anzeigezeit: 2000           ms a word is shown; before the first case; default 2000
//
//   Fall: Der Juwelenraub       starts a configuration and names it
//   Text: Heute Nacht ...       one line of its introduction ("Text:" alone: empty line)
//   Kategorie: die Stadt = Hamburg, Köln, Dresden, Bremen
//                               article (der, die, das), name, then the items
//
// Every configuration has two to four categories with the same number of
// items, at most four each and at least ten in all; no item twice. In a
// picture file every item names a picture of the catalogue, without ".bmp".
struct tTaskSource
{
    tTaskFile File;
    bool Pictures = false;
    QStringList Warnings; // "Zeile N: ..." - things a therapist should look at
};

// Parses and checks the source. On failure answers nullopt and lists every
// error found as "Zeile N: ...".
std::optional<tTaskSource> ParseTaskSource(const QString &text, QStringList *errors);
