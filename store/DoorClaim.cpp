#include "DoorClaim.h"

#include "FileLock.h"
#include "Messages.h"
#include "ResultFiles.h"
#include "Session.h"
#include "UserRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// The files a new detective gets; those that were not there before the
// attempt are removed again when it fails. Files of an earlier detective of
// the same name stay.
class NewDetectiveFiles
{
public:
    explicit NewDetectiveFiles(const QStringList &names)
    {
        for (const QString &name : names)
            if (!QFileInfo::exists(name))
                m_new.append(name);
    }
    void removeNew() const
    {
        for (const QString &name : m_new)
            QFile::remove(name);
    }

private:
    QStringList m_new;
};

} // namespace

tDoorClaim CreateOnFreeDoor(Session &session, const QString &name, int wishedDoor)
{
    const QString folder = session.dataFolder();
    FileLock listLock(DoorListLockFile(folder), DoorListTakeoverSeconds);
    const FileLock::Outcome outcome = listLock.take(DoorListWaitMs);
    // A folder where no lock can be made cannot take a detective either:
    // the creation below meets the same fault and reports it.
    if (outcome != FileLock::Outcome::Taken && outcome != FileLock::Outcome::TakenOver &&
        outcome != FileLock::Outcome::Failed)
        return {tDoorClaim::Result::Busy, 0};

    // What the list and the folder hold now, not what the doors showed.
    if (DetectiveRegistered(name, folder))
        return {tDoorClaim::Result::NameTaken, 0};
    tDoorNames names = ReadDoorList(DoorListFile(folder));
    // A door is free as the doors show it: no name, or a name without a
    // registry (deleted, or one the program would not have taken). Under
    // this lock a registry is always written before its name.
    const auto freeDoor = [&](int door) {
        const QString &plate = names[door - 1];
        return plate.isEmpty() || !RefusedNameReason(plate).isEmpty() ||
               !QFileInfo::exists(RegistryFileName(folder, plate));
    };
    int door = wishedDoor;
    if (door < 1 || door > DoorCount || !freeDoor(door)) {
        door = 0;
        for (int i = 1; i <= DoorCount && door == 0; ++i)
            if (freeDoor(i))
                door = i;
    }
    if (door == 0)
        return {tDoorClaim::Result::DoorsFull, 0};

    const NewDetectiveFiles files({RegistryFileName(folder, name), SummaryFileName(folder, name, CodeTele),
                                   SummaryFileName(folder, name, CodeMemo), SummaryFileName(folder, name, CodeWord),
                                   SummaryFileName(folder, name, CodePicture)});
    const Session::Creation creation = session.createDetective(name, qint16(door), [&] {
        names[door - 1] = name;
        QString error;
        if (WriteDoorList(DoorListFile(folder), names, &error))
            return true;
        ShowFileError(error);
        return false;
    });
    switch (creation) {
    case Session::Creation::Created:
        return {tDoorClaim::Result::Created, door};
    case Session::Creation::Refused:
        return {tDoorClaim::Result::Refused, door};
    case Session::Creation::RegistryUnavailable:
        files.removeNew();
        return {tDoorClaim::Result::RegistryUnavailable, door};
    case Session::Creation::Failed:
        break;
    }
    files.removeNew();
    return {tDoorClaim::Result::Failed, door};
}
