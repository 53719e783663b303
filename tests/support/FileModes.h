#pragma once

// File modes as a test on a Unix-like system sets and reads them.

#include <QFile>
#include <QString>

#ifdef Q_OS_UNIX
#include <sys/stat.h>

namespace FileModes {

// The permission bits of name (a link followed); -1 when there is nothing.
inline int modeOf(const QString &name)
{
    struct stat info;
    return ::stat(QFile::encodeName(name).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

inline bool setMode(const QString &name, int mode)
{
    return ::chmod(QFile::encodeName(name).constData(), mode_t(mode)) == 0;
}

// The process's file-creation mask while it lives; a process started
// meanwhile inherits it.
class Mask
{
public:
    explicit Mask(int mask) : m_old(::umask(mode_t(mask))) {}
    ~Mask() { ::umask(m_old); }
    Mask(const Mask &) = delete;
    Mask &operator=(const Mask &) = delete;

private:
    mode_t m_old;
};

} // namespace FileModes
#endif
