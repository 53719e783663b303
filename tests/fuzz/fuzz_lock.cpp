// The lock files (NAME.lock, user.lst.lock): the line "Kopf-Werk lock", then
// one "key=value" a line for computer, user, pid, taken and renewed, as
// LockText writes them. A complete lock is read with its fields, and what
// was read, written again, is read as the same lock; anything else is no
// lock at all. A lock read wrongly either lets a detective in at two
// computers or keeps him out, so the reading is checked against the layout
// read here without ParseLock.

#include "FuzzSupport.h"

#include "FileLock.h"

#include <QHash>
#include <QList>

#include <limits>
#include <optional>

namespace {

// A time as the lock keeps it: "yyyy-MM-ddTHH:mm:ssZ", UTC, a real moment.
std::optional<QDateTime> stampOf(const QString &text)
{
    if (text.size() != 20)
        return std::nullopt;
    const QString shape = QStringLiteral("9999-99-99T99:99:99Z");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool digitWanted = shape[i] == u'9';
        const bool digit = text[i] >= u'0' && text[i] <= u'9';
        if (digitWanted != digit || (!digitWanted && text[i] != shape[i]))
            return std::nullopt;
    }
    const auto number = [&](qsizetype at, qsizetype length) { return text.mid(at, length).toInt(); };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

// A process id as the lock keeps it: the decimal digits of a number above
// 0, without sign or leading zeros.
std::optional<qint64> pidOf(const QString &text)
{
    if (text.isEmpty() || text.size() > 19 || text.startsWith(u'0'))
        return std::nullopt;
    qint64 pid = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        if (pid > (std::numeric_limits<qint64>::max() - digit) / 10)
            return std::nullopt;
        pid = pid * 10 + digit;
    }
    if (pid <= 0)
        return std::nullopt;
    return pid;
}

// Lines end in LF; blanks around a line (a CR among them) do not count;
// of a key given twice the last counts; lines without a key are ignored.
std::optional<tLockHolder> expectedLock(const QByteArray &input)
{
    const QList<QByteArray> lines = input.split('\n');
    if (QString::fromUtf8(lines.first()).trimmed() != QLatin1String("Kopf-Werk lock"))
        return std::nullopt;
    QHash<QString, QString> fields;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0)
            fields[line.left(eq)] = line.mid(eq + 1);
    }
    for (const char *key : {"computer", "user", "pid", "taken", "renewed"})
        if (!fields.contains(QLatin1String(key)))
            return std::nullopt;
    tLockHolder holder;
    holder.computer = fields.value(QStringLiteral("computer"));
    holder.user = fields.value(QStringLiteral("user"));
    const std::optional<qint64> pid = pidOf(fields.value(QStringLiteral("pid")));
    const std::optional<QDateTime> taken = stampOf(fields.value(QStringLiteral("taken")));
    const std::optional<QDateTime> renewed = stampOf(fields.value(QStringLiteral("renewed")));
    if (holder.computer.isEmpty() || !pid || !taken || !renewed)
        return std::nullopt;
    holder.pid = *pid;
    holder.taken = *taken;
    holder.renewed = *renewed;
    return holder;
}

bool sameHolder(const tLockHolder &a, const tLockHolder &b)
{
    return a.computer == b.computer && a.user == b.user && a.pid == b.pid && a.taken == b.taken &&
           a.renewed == b.renewed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::messages();
    const QByteArray input = Fuzz::bytesOf(data, size);

    const std::optional<tLockHolder> read = ParseLock(input);
    const std::optional<tLockHolder> expected = expectedLock(input);
    FUZZ_CHECK(read.has_value() == expected.has_value(), "a lock accepted or refused wrongly");
    if (!read)
        return 0;
    FUZZ_CHECK(sameHolder(*read, *expected), "a lock is not read with its fields");

    // What a session writes from the lock it read (the renewal of its own
    // lock) is read as the same lock, and written again gives the same text.
    const QByteArray again = LockText(*read);
    const std::optional<tLockHolder> back = ParseLock(again);
    FUZZ_CHECK(back.has_value(), "a lock written from one that was read is no lock");
    FUZZ_CHECK(sameHolder(*back, *read), "writing and reading a lock changes its holder");
    FUZZ_CHECK(LockText(*back) == again, "a lock written twice differs");
    return 0;
}
