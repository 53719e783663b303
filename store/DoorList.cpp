/*
 * Converts between door places and door numbers, reads and writes each floor's door list, and
 * checks detective names. tFloorPlan::read loads every floor's list through ReadDoorList and marks
 * a door taken only when its plate is non-empty, passes RefusedNameReason and has a registry file.
 * freeDoor then picks a place and occupy changes the plan in memory; writing the changed list with
 * WriteDoorList is left to the caller.
 */
#include "DoorList.h"

#include "Codec1252.h"
#include "FixedFields.h"
#include "StoreFiles.h"
#include "UserRegistry.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

// The longest file name made from a detective's name: name + "BK_99_99.dat".
constexpr int LongestFileTail = 12;
// What file systems allow for one name: 255 bytes (UTF-8) on Unix-like
// systems, 255 UTF-16 units on Windows.
constexpr int FileNameLimit = 255;

// Appends the request for another name, after the same "\n\r" break the other messages use.
QString oneMore(const QString &text)
{
    return text + QStringLiteral("\n\rBitte wählen Sie einen anderen Namen!");
}

bool fitsFileSystem(const QString &name)
{
    // "TS_00_00.dat" is as long as the longest tail "BK_99_99.dat" (12 characters), and the
    // assertion holds that length to LongestFileTail.
    const QString longest = name + QStringLiteral("TS_00_00.dat");
    Q_ASSERT(longest.size() == name.size() + LongestFileTail);
#ifdef Q_OS_WIN
    // Windows counts UTF-16 units, elsewhere the bytes of the encoded name are counted: a
    // 243-character ASCII name gives 255 and fits, while 244 fails.
    return longest.size() <= FileNameLimit;
#else
    return QFile::encodeName(longest).size() <= FileNameLimit;
#endif
}

} // namespace

int DoorNumber(tDoorPlace place)
{
    // Example: floor 2, door 3 gives (2 - 1) * 4 + 3 = 7.
    return (place.floor - 1) * DoorCount + place.door;
}

tDoorPlace PlaceOfDoor(int number)
{
    // The inverse of DoorNumber for 1..MaxFloors * DoorCount: 7 gives floor 6 / 4 + 1 = 2 and door
    // 6 % 4 + 1 = 3.
    return {(number - 1) / DoorCount + 1, (number - 1) % DoorCount + 1};
}

QString DoorListFile(const QString &dataFolder, int floor)
{
    // The first floor's list keeps the name it has always had.
    if (floor <= 1)
        return dataFolder + QStringLiteral("user.lst");
    // Floor 3 gives "user3.lst"; floor 0 or below also maps to the first floor's "user.lst".
    return dataFolder + QStringLiteral("user%1.lst").arg(floor);
}

tFloorPlan::tFloorPlan(const std::array<tDoorNames, MaxFloors> &names, const tRegistered &registered)
    : m_names(names)
{
    for (int f = 0; f < MaxFloors; ++f)
        for (int d = 0; d < DoorCount; ++d) {
            const QString &plate = m_names[f][d];
            // A plate edited by hand into a refused name, or a name whose registry is gone, leaves
            // the door free.
            m_taken[f][d] = !plate.isEmpty() && RefusedNameReason(plate).isEmpty() && registered(plate);
        }
}

tFloorPlan tFloorPlan::read(const QString &dataFolder)
{
    std::array<tDoorNames, MaxFloors> names;
    for (int floor = 1; floor <= MaxFloors; ++floor)
        names[floor - 1] = ReadDoorList(DoorListFile(dataFolder, floor));
    return tFloorPlan(names, [&dataFolder](const QString &name) {
        // The registry test is only whether the file RegistryFileName gives exists in this data
        // folder.
        return QFileInfo::exists(RegistryFileName(dataFolder, name));
    });
}

bool tFloorPlan::taken(tDoorPlace place) const
{
    // The place must already lie in 1..MaxFloors and 1..DoorCount; nothing here checks it.
    return m_taken[place.floor - 1][place.door - 1];
}

bool tFloorPlan::floorFull(int floor) const
{
    const auto &doors = m_taken[floor - 1];
    return std::all_of(doors.cbegin(), doors.cend(), [](bool taken) { return taken; });
}

int tFloorPlan::floorsShown() const
{
    int highest = 1;
    for (int floor = 1; floor <= MaxFloors; ++floor) {
        const auto &doors = m_taken[floor - 1];
        if (std::any_of(doors.cbegin(), doors.cend(), [](bool taken) { return taken; }))
            highest = floor;
    }
    // Example: only floor 1 has detectives and it is full, so 2 floors are shown; a full floor
    // MaxFloors still shows only MaxFloors.
    return highest < MaxFloors && floorFull(highest) ? highest + 1 : highest;
}

std::optional<tDoorPlace> tFloorPlan::freeDoor(tDoorPlace wished) const
{
    // A wished floor out of range skips the search of its own floor and goes straight to the whole
    // house.
    if (wished.floor >= 1 && wished.floor <= MaxFloors) {
        if (wished.door >= 1 && wished.door <= DoorCount && !taken(wished))
            return wished;
        for (int door = 1; door <= DoorCount; ++door)
            if (!taken({wished.floor, door}))
                return tDoorPlace{wished.floor, door};
    }
    for (int floor = 1; floor <= MaxFloors; ++floor)
        for (int door = 1; door <= DoorCount; ++door)
            if (!taken({floor, door}))
                return tDoorPlace{floor, door};
    return std::nullopt;
}

void tFloorPlan::occupy(tDoorPlace place, const QString &name)
{
    m_names[place.floor - 1][place.door - 1] = name;
    m_taken[place.floor - 1][place.door - 1] = true;
}

tDoorNames ReadDoorList(const QString &fileName)
{
    tDoorNames names;
    // Four names of at most 255 characters each: anything much bigger is
    // not a door list and is not read into memory.
    constexpr qint64 MaxDoorListSize = 64 * 1024;
    QByteArray bytes;
    QString error;
    // Any outcome but a full read (missing, too big, unreadable) gives four empty names, that is
    // four free doors.
    if (ReadSmallFile(fileName, MaxDoorListSize, bytes, error) != tSmallRead::Read)
        return names;
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    // Lines after the fourth are ignored, and a short file leaves the remaining doors empty; the
    // two chops accept CR LF as well as a bare LF.
    for (int door = 0; door < DoorCount && !file.atEnd(); ++door) {
        QByteArray line = file.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        names[door] = Win1252::decode(line).trimmed();
    }
    return names;
}

bool WriteDoorList(const QString &fileName, const tDoorNames &names, QString *error)
{
    QString text;
    // Always writes four lines, an empty one for each free door, so the line position stays the
    // door.
    for (const QString &name : names)
        text += name.trimmed() + QStringLiteral("\r\n");
    // Encoding fails for any character outside Windows-1252; UnstorableText then gives the reason,
    // and ReplaceFile sets it when the write fails.
    const std::optional<QByteArray> bytes = Win1252::encode(text);
    QString reason;
    if (!bytes)
        reason = UnstorableText(text);
    else if (ReplaceFile(fileName, *bytes, reason))
        return true;
    if (error)
        *error = reason;
    return false;
}

QString RefusedNameReason(const QString &name)
{
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return oneMore(QStringLiteral("Die Namen \".\" und \"..\" sind nicht möglich!"));
    if (name == QLatin1String("-"))
        return oneMore(QStringLiteral("Der Name \"-\" ist nicht möglich!"));
    if (name == FreeDoorPlate)
        return oneMore(QStringLiteral("Der Name \"") + FreeDoorPlate +
                       QStringLiteral("\" ist nicht möglich!"));
    for (const QChar c : name) {
        const ushort u = c.unicode();
        // Refuses C0 controls, DEL and the C1 range 0x80..0x9F.
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0))
            return oneMore(QStringLiteral("Der Name darf keine Steuerzeichen enthalten!"));
    }
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : name)
        if (forbidden.contains(c))
            return oneMore(QStringLiteral("Der Name darf keines der Zeichen \\ / : * ? \" < > | enthalten!"));
    if (!Win1252::canEncode(name)) {
        QString refused;
        // Each character that cannot be encoded is listed once; a surrogate half cannot be encoded
        // alone, so an astral character gets the placeholder.
        for (const QChar c : name)
            if (!Win1252::canEncode(QString(c)) && !refused.contains(c))
                refused += c;
        // A character outside the basic plane is a pair of halves; show it whole.
        if (refused.isEmpty() || refused.at(0).isSurrogate())
            refused = QStringLiteral("(Sonderzeichen)");
        return oneMore(QStringLiteral("Der Name enthält Zeichen, die nicht gespeichert werden können: ") +
                       refused);
    }
    // Windows gives these names to devices, whatever follows the first dot.
    static const QStringList devices = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                        "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                        "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    // Only the part before the first dot counts, case ignored: "con.txt" and "Lpt1.a.b" are both
    // refused.
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed();
    if (devices.contains(stem, Qt::CaseInsensitive))
        return oneMore(QStringLiteral("Der Name \"") + stem +
                       QStringLiteral("\" ist unter Windows einem Gerät vorbehalten!"));
    // The length check comes last, with its own message instead of oneMore.
    if (name.size() > ShortTextMaxLength || !fitsFileSystem(name))
        return QStringLiteral("Der Name ist zu lang!\n\rBitte wählen Sie einen kürzeren Namen!");
    return {};
}

int LongestNameIn(const QString &dataFolder)
{
    // Example: a data folder of 40 characters leaves ShortTextMaxLength - 52 characters for the
    // name.
    return std::min(ShortTextMaxLength - LongestFileTail,
                    ShortTextMaxLength - int(dataFolder.size()) - LongestFileTail);
}

QString NameTooLongReason(const QString &name, const QString &dataFolder)
{
    const int longest = LongestNameIn(dataFolder);
    if (name.size() <= longest)
        return {};
    // A result below 1 means the folder path alone fills the field, so the message names the
    // folder instead of the name.
    if (longest < 1)
        return QStringLiteral("Der Datenordner ") + QDir::toNativeSeparators(dataFolder) +
               QStringLiteral(" hat einen zu langen Namen: es kann kein Detektiv angelegt werden.");
    return QStringLiteral("Der Name ist zu lang!\n\rHier sind höchstens %1 Zeichen möglich.\n\r"
                          "Bitte wählen Sie einen kürzeren Namen!")
        .arg(longest);
}

bool DetectiveRegistered(const QString &name, const QString &dataFolder)
{
    const QString file = name + QStringLiteral(".mnu");
    // An exact match is checked first; the case-insensitive scan of every ".mnu" file, hidden ones
    // included, runs only when it misses.
    if (QFile::exists(dataFolder + file))
        return true;
    const QStringList files =
        QDir(dataFolder).entryList({QStringLiteral("*.mnu")}, QDir::Files | QDir::Hidden);
    return std::any_of(files.cbegin(), files.cend(),
                       [&](const QString &f) { return f.compare(file, Qt::CaseInsensitive) == 0; });
}
