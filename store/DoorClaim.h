#pragma once

#include "DoorList.h"

#include <QString>

class Session;

// A new detective on a free door, with other computers creating detectives
// in the same data folder at the same moment: the door list is read, a free
// door taken, the detective's files, his registry and the list written, all
// under the door-list lock (DoorListLockFile), so no two detectives end on
// one door and no name is lost from the list.
struct tDoorClaim
{
    enum class Result {
        Created,             // signed in to the session on door
        NameTaken,           // a detective of that name is registered (nothing changed)
        DoorsFull,           // no door of any floor is free any more (nothing changed)
        Busy,                // another computer held the door list too long (nothing changed)
        Refused,             // his lock is held elsewhere (reported)
        RegistryUnavailable, // reported; the new files are gone again
        Failed,              // reported; the new files are gone again
    };
    Result result = Result::Failed;
    tDoorPlace place; // where he was (or was to be) created
};

// Creates the detective name on the door wished for or, when another
// computer has taken that one meanwhile, on the first free door of that
// floor, else on the first free door of the house (tFloorPlan::freeDoor).
// A door whose name has no registry counts as free, as at the doors. One
// lock, the first floor's, guards the lists of all floors.
// How long it waits for the door-list lock:
inline constexpr int DoorListWaitMs = 10000;
tDoorClaim CreateOnFreeDoor(Session &session, const QString &name, tDoorPlace wished);
