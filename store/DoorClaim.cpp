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

tDoorClaim CreateOnFreeDoor(Session &session, const QString &name, tDoorPlace wished)
{
    const QString folder = session.dataFolder();
    FileLock listLock(DoorListLockFile(folder), DoorListTakeoverSeconds);
    const FileLock::Outcome outcome = listLock.take(DoorListWaitMs);
    // A folder where no lock can be made cannot take a detective either:
    // the creation below meets the same fault and reports it.
    if (outcome != FileLock::Outcome::Taken && outcome != FileLock::Outcome::TakenOver &&
        outcome != FileLock::Outcome::Failed)
        return {tDoorClaim::Result::Busy, wished};

    // What the lists and the folder hold now, not what the doors showed. A
    // registry is the whole folder's: a name registered on any floor is
    // taken.
    if (DetectiveRegistered(name, folder))
        return {tDoorClaim::Result::NameTaken, wished};
    // Under this lock a registry is always written before its name, so a
    // name without registry is a free door (tFloorPlan).
    tFloorPlan plan = tFloorPlan::read(folder);
    const std::optional<tDoorPlace> free = plan.freeDoor(wished);
    if (!free)
        return {tDoorClaim::Result::DoorsFull, wished};
    const tDoorPlace place = *free;

    const NewDetectiveFiles files({RegistryFileName(folder, name), SummaryFileName(folder, name, CodeTele),
                                   SummaryFileName(folder, name, CodeMemo), SummaryFileName(folder, name, CodeWord),
                                   SummaryFileName(folder, name, CodePicture)});
    const Session::Creation creation = session.createDetective(name, qint16(DoorNumber(place)), [&] {
        // Only the list of his floor changes; the first floor's is written
        // exactly as ever, the others are made when their first detective
        // comes.
        plan.occupy(place, name);
        QString error;
        if (WriteDoorList(DoorListFile(folder, place.floor), plan.names(place.floor), &error))
            return true;
        ShowFileError(error);
        return false;
    });
    switch (creation) {
    case Session::Creation::Created:
        return {tDoorClaim::Result::Created, place};
    case Session::Creation::Refused:
        return {tDoorClaim::Result::Refused, place};
    case Session::Creation::RegistryUnavailable:
        files.removeNew();
        return {tDoorClaim::Result::RegistryUnavailable, place};
    case Session::Creation::Failed:
        break;
    }
    files.removeNew();
    return {tDoorClaim::Result::Failed, place};
}
