#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>

// The doors of the sign-in, four on each floor, and the rules for a
// detective's name.

// The plate of a free door.
inline const QString FreeDoorPlate = QStringLiteral("Neuer Detektiv...");

inline constexpr int DoorCount = 4;
// The name on each door, trimmed; empty for a free door.
using tDoorNames = std::array<QString, DoorCount>;

// Four doors on each floor, up to MaxFloors floors.
inline constexpr int MaxFloors = 10;

// A detective's place: floor 1..MaxFloors, door 1..DoorCount on it.
struct tDoorPlace
{
    int floor = 1;
    int door = 1;
    friend bool operator==(const tDoorPlace &, const tDoorPlace &) = default;
};
// The door's number counted over all floors (1..MaxFloors * DoorCount):
// the first floor's doors keep their numbers 1..4, the second's are 5..8.
// The registry keeps it as the detective's door.
int DoorNumber(tDoorPlace place);
tDoorPlace PlaceOfDoor(int number);

// Each floor has a door list of its own: dataFolder + "user.lst" for the
// first (the list of an installation with four doors, unchanged), and
// dataFolder + "user2.lst" ... "user10.lst" for the floors above.
QString DoorListFile(const QString &dataFolder, int floor = 1);

// The door list: one line per door, CR LF, Windows-1252; an empty line is a
// free door. A missing, short or unreadable file leaves the remaining doors
// free; lines after the fourth are not read.
tDoorNames ReadDoorList(const QString &fileName);

// Writes the four lines whole or not at all (a failed write keeps the
// former list). Answers false with the reason in error.
bool WriteDoorList(const QString &fileName, const tDoorNames &names, QString *error = nullptr);

// The doors of all floors as the sign-in shows them. A door is taken when
// its plate names a detective who has a registry; a free plate, a name the
// program would not take (a list edited by hand) or a name without registry
// (a detective deleted) leave it free, and a damaged or missing list leaves
// every door of its floor free.
class tFloorPlan
{
public:
    using tRegistered = std::function<bool(const QString &name)>;
    tFloorPlan() = default;
    // names[f] is floor f + 1's list; registered says whether a plate's
    // detective has a registry.
    tFloorPlan(const std::array<tDoorNames, MaxFloors> &names, const tRegistered &registered);
    // Reads every floor's list of the data folder and looks for the
    // registries there.
    static tFloorPlan read(const QString &dataFolder);

    // A floor's names, trimmed; empty for a free plate.
    const tDoorNames &names(int floor) const { return m_names[floor - 1]; }
    bool taken(tDoorPlace place) const;
    bool floorFull(int floor) const;
    // The floors the sign-in shows: up to the highest floor with a
    // detective (at least the first), and one floor more while that one is
    // full and the house has room.
    int floorsShown() const;
    // Where a new detective goes: the door wished for when it is free, else
    // the first free door of its floor, else the first free door of the
    // house; nullopt when all floors are full.
    std::optional<tDoorPlace> freeDoor(tDoorPlace wished) const;
    // Puts name on a door (its list is written by the caller).
    void occupy(tDoorPlace place, const QString &name);

private:
    std::array<tDoorNames, MaxFloors> m_names;
    std::array<std::array<bool, DoorCount>, MaxFloors> m_taken{};
};

// Why a name cannot become a detective, or empty when it can. The name is the
// stem of the detective's file names, so it must be a file name on every
// system the data folder may live on, must not leave the data folder, and
// must survive the Windows-1252 files unchanged. "-" stands for nobody.
QString RefusedNameReason(const QString &name);

// The most characters a name can have in this data folder: the files keep
// each other's full paths in 255-character fields, and the longest path a
// name ever gets is the data folder + name + "BK_99_99.dat". Below 1 when
// the folder leaves no room at all.
int LongestNameIn(const QString &dataFolder);
// Why the name is too long for this data folder (the message says how many
// characters are possible), or empty when it fits.
QString NameTooLongReason(const QString &name, const QString &dataFolder);

// Whether a detective of this name has a registry file in the data folder,
// letter case ignored: on the file systems the folder may live on, "anna"
// and "Anna" are one file.
bool DetectiveRegistered(const QString &name, const QString &dataFolder);
