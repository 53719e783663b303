#pragma once

#include <QIODeviceBase>
#include <QString>

// What the program asks of the operating system about processes and file
// modes. The platform code lives in HostSystem.cpp alone.

// Whether a process of this id runs on this computer.
bool ProcessRunning(qint64 pid);
// The name of the account the program runs under.
QString AccountName();

// The data folder holds health data. Before the program creates or writes
// anything in it, this settles who may read what it writes: in a folder of
// the program's own (or one yet to be made) only the account itself
// (folders 0700, files 0600); in a shared folder owned by a group with the
// setgid bit set, that group too (folders 2770, files 0660), keeping the
// folder's group. Modes already there are never widened. Does nothing on
// Windows, where folders pass their access rules on to what they hold.
void SetDataFolderModes(const QString &dataFolder);
// Narrows the mode of a file the program has rewritten (a replacement keeps
// the mode of the file it replaces) to what SetDataFolderModes allows. A
// symbolic link is left alone, and so is what it points to.
void NarrowFileMode(const QString &fileName);
// The same for a file open at handle (a C runtime handle, QFile::handle()).
void NarrowFileMode(int handle);

// Opens fileName for mode (the flags QFile::open takes) without following a
// symbolic link at the end of the name and without opening anything but a
// regular file: a FIFO is not waited on, a device is never read or cut.
// In a folder other accounts may write to, a link put in place of a file
// would otherwise have the program cut, fill or rewrite a file elsewhere.
// Answers a C runtime handle for QFile::open(int, ...) (which then owns
// it), or -1: notRegular tells a link or something other than a regular
// file apart from a refusal of the system, whose words are in reason.
int OpenRegularFile(const QString &fileName, QIODeviceBase::OpenMode mode, bool &notRegular,
                    QString &reason);
// Whether anything stands at fileName, a link that leads nowhere included.
bool EntryExists(const QString &fileName);

// Gives a file written beside fileName, to take its place when complete
// (open as handle), the mode a write in place would leave fileName with,
// as a QFile opened for writing does: a file there keeps its permissions
// and group; a new file gets "read and write for all" less the process's
// file-creation mask. Where the group of the file there cannot be given,
// its group's permissions are dropped rather than handed to another group.
// (QSaveFile copies permissions as the user may use them: root's own
// write permission is added to a read-only file.) Does nothing on
// Windows, where the folder's access rules apply.
void TakeModeInPlace(int handle, const QString &fileName);

// While it lives, the C library formats and reads numbers in this thread
// with a point, whatever locale the process runs in. The application sets
// the process's locale from the environment, and a German one makes printf
// write "16,67": a library that writes file formats with printf (the
// workbook's XML) needs this around its work.
class CNumbersInThisThread
{
public:
    CNumbersInThisThread();
    ~CNumbersInThisThread();
    CNumbersInThisThread(const CNumbersInThisThread &) = delete;
    CNumbersInThisThread &operator=(const CNumbersInThisThread &) = delete;

private:
#ifdef Q_OS_WIN
    int m_threadMode = 0;
    QByteArray m_previous;
#else
    void *m_locale = nullptr;
    void *m_previous = nullptr;
#endif
};
