#include "HostSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <clocale>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <clocale>
#include <fcntl.h>
#include <locale.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {

#ifndef Q_OS_WIN
// The permission bits the data folder's files may not have; the process's
// own file-creation mask until SetDataFolderModes has run.
mode_t &deniedBits()
{
    static mode_t bits = [] {
        const mode_t current = ::umask(0);
        ::umask(current);
        return current;
    }();
    return bits;
}

// The process's file-creation mask as it is now.
mode_t currentMask()
{
#ifdef Q_OS_LINUX
    // Read where the kernel shows it: setting a mask to learn it leaves
    // other threads' new files with that mask for a moment.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            bool ok = false;
            const uint mask = line.startsWith("Umask:") ? line.mid(6).trimmed().toUInt(&ok, 8) : 0;
            if (ok)
                return mode_t(mask & 0777);
        }
    }
#endif
    // Learnt by setting it: to the narrowest, so that a file another
    // thread makes meanwhile is never wider than meant.
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mask;
}

// The nearest folder that exists, going up from path.
QString existingFolder(const QString &path)
{
    QString folder = QDir::cleanPath(QDir::fromNativeSeparators(path));
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const qsizetype cut = folder.lastIndexOf(u'/');
        if (cut <= 0)
            return QStringLiteral("/");
        folder.truncate(cut);
    }
    return folder.isEmpty() ? QStringLiteral(".") : folder;
}
#endif

} // namespace

bool ProcessRunning(qint64 pid)
{
    if (pid <= 0)
        return false;
#ifdef Q_OS_WIN
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
#else
    // EPERM: the process exists but belongs to another account.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#endif
}

QString AccountName()
{
#ifdef Q_OS_WIN
    wchar_t name[256];
    DWORD size = 256;
    if (GetUserNameW(name, &size) && size > 0)
        return QString::fromWCharArray(name, int(size) - 1);
    return qEnvironmentVariable("USERNAME");
#else
    if (const passwd *entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
#endif
}

void SetDataFolderModes(const QString &dataFolder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(dataFolder);
#else
    struct stat info;
    const QByteArray folder = QFile::encodeName(existingFolder(dataFolder));
    const bool shared = ::stat(folder.constData(), &info) == 0 && (info.st_mode & S_ISGID);
    // The folder decides: whatever the account's own mask, the group of a
    // shared folder may read and write what the program makes there.
    const mode_t denied = shared ? mode_t(007) : mode_t(077);
    ::umask(denied);
    deniedBits() = denied;
#endif
}

void NarrowFileMode(const QString &fileName)
{
#ifdef Q_OS_WIN
    Q_UNUSED(fileName);
#else
    const QByteArray name = QFile::encodeName(fileName);
    struct stat info;
    if (::lstat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    const mode_t narrowed = info.st_mode & 07777 & ~deniedBits();
    if (narrowed != (info.st_mode & 07777))
        ::chmod(name.constData(), narrowed);
#endif
}

void NarrowFileMode(int handle)
{
#ifdef Q_OS_WIN
    Q_UNUSED(handle);
#else
    struct stat info;
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode))
        return;
    const mode_t narrowed = info.st_mode & 07777 & ~deniedBits();
    if (narrowed != (info.st_mode & 07777))
        ::fchmod(handle, narrowed);
#endif
}

bool EntryExists(const QString &fileName)
{
    const QFileInfo entry(fileName);
    return entry.exists() || entry.isSymLink();
}

int OpenRegularFile(const QString &fileName, QIODeviceBase::OpenMode mode, bool &notRegular, QString &reason)
{
    notRegular = false;
    reason.clear();
    const bool read = mode & QIODeviceBase::ReadOnly;
    const bool write = mode & QIODeviceBase::WriteOnly;
    const bool create = write && !(mode & QIODeviceBase::ExistingOnly);
    const bool exclusive = mode & QIODeviceBase::NewOnly;
    // As QFile does: writing alone, not appending, starts the file afresh.
    const bool truncate =
        (mode & QIODeviceBase::Truncate) || (write && !read && !(mode & QIODeviceBase::Append) && !exclusive);
#ifdef Q_OS_WIN
    DWORD access = (read ? GENERIC_READ : 0) | (write ? GENERIC_WRITE : 0);
    if (mode & QIODeviceBase::Append)
        access = (read ? GENERIC_READ : 0) | FILE_APPEND_DATA;
    const DWORD disposition = exclusive ? CREATE_NEW : create ? OPEN_ALWAYS : OPEN_EXISTING;
    // Other processes (a virus scanner, a backup) may read and even replace
    // the file meanwhile, as they may with the files QFile opens.
    HANDLE file = CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(fileName).utf16()),
                              access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        notRegular = error == ERROR_CANT_ACCESS_FILE || error == ERROR_DIRECTORY;
        reason = qt_error_string(int(error));
        return -1;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
        CloseHandle(file);
        notRegular = true;
        return -1;
    }
    if (truncate && (!SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN) || !SetEndOfFile(file))) {
        reason = qt_error_string(int(GetLastError()));
        CloseHandle(file);
        return -1;
    }
    const int handle = _open_osfhandle(intptr_t(file), _O_BINARY | (write ? 0 : _O_RDONLY) |
                                                           ((mode & QIODeviceBase::Append) ? _O_APPEND : 0));
    if (handle < 0) {
        CloseHandle(file);
        reason = qt_error_string(ERROR_TOO_MANY_OPEN_FILES);
    }
    return handle;
#else
    int flags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
    flags |= read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
    if (create)
        flags |= O_CREAT;
    if (exclusive)
        flags |= O_CREAT | O_EXCL;
    if (mode & QIODeviceBase::Append)
        flags |= O_APPEND;
    // A file is cut only once it is known to be a regular one (below).
    const int handle = ::open(QFile::encodeName(fileName).constData(), flags, 0666);
    if (handle < 0) {
        const int error = errno;
        // ELOOP: the name is a link. EISDIR: a folder. ENXIO: a FIFO nobody
        // reads, or a device without its driver.
        notRegular = error == ELOOP || error == EISDIR || error == ENXIO;
        reason = qt_error_string(error);
        return -1;
    }
    struct stat info;
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(handle);
        notRegular = true;
        return -1;
    }
    // Reads and writes wait for the disk as usual.
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    if (truncate && ::ftruncate(handle, 0) != 0) {
        reason = qt_error_string(errno);
        ::close(handle);
        return -1;
    }
    return handle;
#endif
}

void TakeModeInPlace(int handle, const QString &fileName)
{
#ifdef Q_OS_WIN
    Q_UNUSED(handle);
    Q_UNUSED(fileName);
#else
    struct stat there;
    if (::stat(QFile::encodeName(fileName).constData(), &there) != 0) {
        ::fchmod(handle, 0666 & ~currentMask());
        return;
    }
    // The permission bits alone: a write in place drops set-id bits.
    mode_t mode = there.st_mode & 0777;
    struct stat made;
    if (::fstat(handle, &made) == 0 && made.st_gid != there.st_gid &&
        ::fchown(handle, uid_t(-1), there.st_gid) != 0)
        mode &= ~mode_t(070);
    ::fchmod(handle, mode);
#endif
}

#ifdef Q_OS_WIN
CNumbersInThisThread::CNumbersInThisThread()
{
    // The runtime's locale is the process's unless a thread asks for its
    // own; other threads keep theirs.
    m_threadMode = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
    m_previous = setlocale(LC_NUMERIC, nullptr);
    setlocale(LC_NUMERIC, "C");
}

CNumbersInThisThread::~CNumbersInThisThread()
{
    setlocale(LC_NUMERIC, m_previous.constData());
    _configthreadlocale(m_threadMode);
}
#else
CNumbersInThisThread::CNumbersInThisThread()
{
    // The thread's locale as it is, with only the numbers in "C": text
    // keeps its encoding.
    const locale_t current = duplocale(uselocale(locale_t(0)));
    if (current == locale_t(0))
        return;
    const locale_t numbersC = newlocale(LC_NUMERIC_MASK, "C", current);
    if (numbersC == locale_t(0)) {
        freelocale(current);
        return;
    }
    m_locale = numbersC;
    m_previous = uselocale(numbersC);
}

CNumbersInThisThread::~CNumbersInThisThread()
{
    if (!m_locale)
        return;
    uselocale(locale_t(m_previous));
    freelocale(locale_t(m_locale));
}
#endif
