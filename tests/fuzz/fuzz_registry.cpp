// The registry file (.mnu): any bytes are read without crashing, and a
// registry the reader accepts is one the program can write back unchanged,
// since at exit it rewrites what it read at the sign-in.

#include "FuzzSupport.h"

#include "UserRegistry.h"

#include <QFile>

namespace {

const QByteArray Magic = QByteArrayLiteral("\x09Kopf-Werk");

qint64 storedSize(const std::vector<std::unique_ptr<tUser>> &users)
{
    qint64 size = EmptyRegistrySize;
    for (const auto &user : users)
        size += UserRecordSize + ShortTextSize * (user->TeleFiles.size() + user->MemoFiles.size() +
                                                  user->WordFiles.size() + user->PictureFiles.size());
    return size;
}

bool sameEntry(const tEntry &a, const tEntry &b)
{
    return Fuzz::bitsOf(a.LastAppend) == Fuzz::bitsOf(b.LastAppend) && a.FileName == b.FileName;
}

// Field by field, dates by their bits (a damaged date may be NaN).
bool sameUser(const tUser &a, const tUser &b)
{
    return a.Name == b.Name && Fuzz::bitsOf(a.RegDate) == Fuzz::bitsOf(b.RegDate) &&
           a.Reserved == b.Reserved && a.TeleFiles == b.TeleFiles && a.MemoFiles == b.MemoFiles &&
           a.WordFiles == b.WordFiles && a.PictureFiles == b.PictureFiles &&
           a.TeleSummaryFile == b.TeleSummaryFile && a.MemoSummaryFile == b.MemoSummaryFile &&
           a.WordSummaryFile == b.WordSummaryFile && a.PictureSummaryFile == b.PictureSummaryFile &&
           sameEntry(a.TeleEntry, b.TeleEntry) && sameEntry(a.MemoEntry, b.MemoEntry) &&
           sameEntry(a.WordEntry, b.WordEntry) && sameEntry(a.PictureEntry, b.PictureEntry) &&
           a.TeleStart == b.TeleStart && a.MemoStart == b.MemoStart && a.Door == b.Door;
}

std::vector<std::unique_ptr<tUser>> copyOf(const std::vector<std::unique_ptr<tUser>> &users)
{
    std::vector<std::unique_ptr<tUser>> copy;
    for (const auto &user : users)
        copy.push_back(std::make_unique<tUser>(*user));
    return copy;
}

// Writes users through the program's own writer and answers the bytes.
QByteArray saved(const std::vector<std::unique_ptr<tUser>> &users, const QString &name)
{
    const QString registryFile = Fuzz::scratchFolder() + name;
    QFile::remove(registryFile);
    const bool ok = SaveRegistry(registryFile, users);
    // Every text the reader gives is at most 255 Windows-1252 characters,
    // so refusing to store one would lose the detectives' data at exit.
    FUZZ_CHECK(ok, "a registry that was read cannot be written back");
    return Fuzz::readScratchFile(registryFile);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::messages();
    const QByteArray input = Fuzz::bytesOf(data, size);
    const QString path = Fuzz::writeScratchFile(QStringLiteral("input.mnu"), input);

    std::vector<std::unique_ptr<tUser>> users;
    QString error;
    const tRegistryRead result = ReadRegistryFile(path, users, error);

    FUZZ_CHECK((result == tRegistryRead::NotRegistry) == !input.startsWith(Magic),
               "only a file without the magic is 'not a registry'");
    FUZZ_CHECK(result != tRegistryRead::Stopped, "stopped without an afterUser callback");
    if (result == tRegistryRead::Damaged)
        FUZZ_CHECK(!error.isEmpty(), "a damaged registry without a reason");
    if (result != tRegistryRead::Read)
        return 0;

    FUZZ_CHECK(qint64(users.size()) == Fuzz::u16At(input, Magic.size()),
               "user count differs from the file's");
    const qint64 expected = storedSize(users);
    FUZZ_CHECK(expected <= input.size(), "users read from beyond the end of the file");

    const QByteArray first = saved(copyOf(users), QStringLiteral("first.mnu"));
    FUZZ_CHECK(first.size() == expected, "written registry size differs from the layout");

    std::vector<std::unique_ptr<tUser>> again;
    FUZZ_CHECK(ReadRegistryFile(Fuzz::scratchFolder() + QStringLiteral("first.mnu"), again, error) ==
                   tRegistryRead::Read,
               "the registry the program wrote cannot be read");
    FUZZ_CHECK(again.size() == users.size(), "the written registry has other users");
    for (size_t i = 0; i < users.size(); ++i)
        FUZZ_CHECK(sameUser(*users[i], *again[i]), "writing and reading a user changes it");
    const QByteArray second = saved(std::move(again), QStringLiteral("second.mnu"));
    FUZZ_CHECK(second == first, "writing what was read changes the registry");
    return 0;
}
