/*
 * Pushes written data past the system's caches to the disk, either for one open file or for a
 * folder's list of names; false means some step failed.
 */
#include "SyncToDisk.h"

#include <QFile>
#include <QString>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

bool SyncToDisk(QFileDevice &file)
{
    // Qt's own buffer is flushed first, because fsync or FlushFileBuffers reaches only what the
    // system already holds.
    if (!file.isOpen() || !file.flush())
        return false;
    const int fd = file.handle();
    if (fd < 0)
        return false;
#ifdef Q_OS_WIN
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) != 0;
#else
    return ::fsync(fd) == 0;
#endif
}

bool SyncFolder(const QString &folder)
{
#ifdef Q_OS_WIN
    // NTFS keeps a new file's name with the file's own flush.
    Q_UNUSED(folder);
    return true;
#else
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
#endif
}
