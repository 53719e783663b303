#pragma once

// Entries that are no regular file, put under the name an export or report
// is asked to write: a folder, symbolic links, a FIFO, a socket, a device.
// Whatever is there must be left as it is: nothing written through a link
// or into a FIFO or device, and the entry not replaced by a file.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace NotAFile {

enum Kind { Folder, LinkToFile, LinkToDevice, DanglingLink, Fifo, Socket, Device };

// Every kind, named for what stands there.
inline const std::pair<const char *, Kind> Kinds[] = {
    {"a folder", Folder},
    {"a symbolic link to a file", LinkToFile},
    {"a symbolic link to a device", LinkToDevice},
    {"a symbolic link to nothing", DanglingLink},
    {"a FIFO", Fifo},
    {"a socket", Socket},
    {"a character device (a copy of /dev/null)", Device},
};

// The rows of a table over every kind: its column "kind".
inline void addRows()
{
    QTest::addColumn<int>("kind");
    for (const auto &[name, kind] : Kinds)
        QTest::newRow(name) << int(kind);
}

// What the refusal calls the entry.
inline QString word(Kind kind)
{
    switch (kind) {
    case Folder:
        return QStringLiteral("Ordner");
    case LinkToFile:
    case LinkToDevice:
    case DanglingLink:
        return QStringLiteral("Verknüpfung");
    case Fifo:
        return QStringLiteral("FIFO");
    case Socket:
        return QStringLiteral("Socket");
    case Device:
        return QStringLiteral("Gerät");
    }
    return {};
}

class Entry
{
public:
    // Makes the entry under name. A device node (a copy of /dev/null: what
    // is written into it vanishes) is made only by root (skipped() says so
    // otherwise). A link to a file points at a file "name.ziel" beside it,
    // a link to nothing at "name.fehlt"; a link to a device at such a copy
    // "name.geraet" when root runs the test, else at /dev/null itself:
    // root must never aim a write at the system's own, which a write that
    // follows the link to replace what it finds there would replace.
    Entry(Kind kind, const QString &name) : m_kind(kind), m_name(QFile::encodeName(name))
    {
        if (kind == LinkToDevice && ::geteuid() == 0)
            makeDevice(m_name + ".geraet");
        const QByteArray target = linkTarget();
        switch (kind) {
        case Folder:
            made(::mkdir(m_name.constData(), 0700));
            break;
        case LinkToFile: {
            QFile file(QFile::decodeName(target));
            if (!file.open(QIODevice::WriteOnly) || file.write(TargetBytes) != TargetBytes.size())
                m_error = QStringLiteral("cannot write the link's target");
            file.close();
            made(::symlink(target.constData(), m_name.constData()));
            break;
        }
        case LinkToDevice:
        case DanglingLink:
            made(::symlink(target.constData(), m_name.constData()));
            break;
        case Fifo:
            made(::mkfifo(m_name.constData(), 0600));
            // A reader that never waits: a writer's open then does not
            // wait for one either, and what it writes can be seen.
            m_fd = ::open(m_name.constData(), O_RDONLY | O_NONBLOCK);
            if (m_fd < 0)
                m_error = QString::fromLocal8Bit(std::strerror(errno));
            break;
        case Socket: {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            if (size_t(m_name.size()) >= sizeof address.sun_path) {
                m_error = QStringLiteral("the folder's name is too long for a socket");
                break;
            }
            std::memcpy(address.sun_path, m_name.constData(), size_t(m_name.size()));
            m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            made(m_fd < 0 ? -1 : ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address));
            break;
        }
        case Device:
            if (::geteuid() == 0)
                makeDevice(m_name);
            else
                m_skipped = true;
            break;
        }
        if (m_error.isEmpty() && !m_skipped)
            ::lstat(m_name.constData(), &m_made);
    }
    ~Entry()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Entry(const Entry &) = delete;
    Entry &operator=(const Entry &) = delete;

    // Why the entry could not be made; empty when it stands.
    QString error() const { return m_error; }
    bool skipped() const { return m_skipped; }
    static const char *skipReason()
    {
        return "only root may make a device node; the FIFO and link rows show the same refusal";
    }

    // What has become of it; empty when it is as it was made: of its kind,
    // the same node, a link still pointing where it pointed (its file
    // holding what it held, nothing made where it pointed to nothing), a
    // folder still empty and nothing written into the FIFO.
    QString changed() const
    {
        struct stat now;
        if (::lstat(m_name.constData(), &now) != 0)
            return QStringLiteral("gone");
        if ((now.st_mode & S_IFMT) != (m_made.st_mode & S_IFMT))
            return QStringLiteral("replaced by another kind of entry");
        if (now.st_ino != m_made.st_ino || now.st_dev != m_made.st_dev)
            return QStringLiteral("replaced");
        switch (m_kind) {
        case Folder:
            if (!QDir(QFile::decodeName(m_name))
                     .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
                return QStringLiteral("written into");
            break;
        case LinkToFile:
        case LinkToDevice:
        case DanglingLink: {
            char pointsTo[4096];
            const ssize_t size = ::readlink(m_name.constData(), pointsTo, sizeof pointsTo);
            if (QByteArray(pointsTo, size < 0 ? 0 : int(size)) != linkTarget())
                return QStringLiteral("points elsewhere");
            struct stat target;
            if (m_kind == LinkToFile) {
                QFile file(QFile::decodeName(linkTarget()));
                if (!file.open(QIODevice::ReadOnly) || file.readAll() != TargetBytes)
                    return QStringLiteral("written through");
            } else if (m_kind == DanglingLink && ::lstat(linkTarget().constData(), &target) == 0) {
                return QStringLiteral("made what it points to");
            } else if (m_kind == LinkToDevice &&
                       (::lstat(linkTarget().constData(), &target) != 0 || !S_ISCHR(target.st_mode))) {
                return QStringLiteral("the device it points to was replaced");
            }
            break;
        }
        case Fifo: {
            char byte;
            if (::read(m_fd, &byte, 1) > 0)
                return QStringLiteral("written into");
            break;
        }
        case Socket:
            break;
        case Device:
            if (now.st_rdev != m_made.st_rdev)
                return QStringLiteral("another device");
            break;
        }
        return {};
    }

private:
    inline static const QByteArray TargetBytes = QByteArrayLiteral("Ziel");

    QByteArray linkTarget() const
    {
        switch (m_kind) {
        case LinkToFile:
            return m_name + ".ziel";
        case LinkToDevice:
            return ::geteuid() == 0 ? m_name + ".geraet" : QByteArray("/dev/null");
        case DanglingLink:
            return m_name + ".fehlt";
        default:
            return {};
        }
    }

    void makeDevice(const QByteArray &name)
    {
        struct stat null;
        made(::stat("/dev/null", &null) != 0 || !S_ISCHR(null.st_mode)
                 ? -1
                 : ::mknod(name.constData(), S_IFCHR | 0666, null.st_rdev));
    }

    void made(int result)
    {
        if (result != 0 && m_error.isEmpty())
            m_error = QString::fromLocal8Bit(std::strerror(errno));
    }

    Kind m_kind;
    QByteArray m_name;
    QString m_error;
    bool m_skipped = false;
    int m_fd = -1;
    struct stat m_made = {};
};

} // namespace NotAFile
#endif
