// The door list (user.lst): four lines, CR LF, Windows-1252. Whatever the
// file holds, each door shows its own line, trimmed, and the list the
// sign-in writes back from what it read shows the same doors again.

#include "FuzzSupport.h"

#include "Codec1252.h"
#include "DoorList.h"

namespace {

// The doors as the documented layout gives them, line by line.
tDoorNames expectedDoors(const QByteArray &input)
{
    tDoorNames names;
    const QList<QByteArray> lines = input.split('\n');
    for (int door = 0; door < DoorCount && door < lines.size(); ++door) {
        QByteArray line = lines[door];
        if (line.endsWith('\r'))
            line.chop(1);
        names[door] = Win1252::decode(line).trimmed();
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::messages();
    const QByteArray input = Fuzz::bytesOf(data, size);
    const QString path = Fuzz::writeScratchFile(QStringLiteral("user.lst"), input);

    const tDoorNames names = ReadDoorList(path);
    FUZZ_CHECK(names == expectedDoors(input), "the doors are not the file's lines");
    for (const QString &name : names)
        FUZZ_CHECK(name == name.trimmed() && !name.contains(QLatin1Char('\n')),
                   "a door name is not one trimmed line");

    // A name may hold a lone CR or other controls; they still fit one line.
    const QString copy = Fuzz::scratchFolder() + QStringLiteral("user-again.lst");
    QString error;
    FUZZ_CHECK(WriteDoorList(copy, names, &error), "a door list that was read cannot be written");
    FUZZ_CHECK(ReadDoorList(copy) == names, "writing and reading the door list changes the doors");
    return 0;
}
