/*
 * Reads and writes the user registry: a fixed leading byte sequence, a two-byte user count, then
 * one record per user. ReadRegistryFile decodes the records with FieldReader and classifies the
 * outcome. LoadRegistry creates an empty registry when none exists and turns failures into
 * messages. SaveRegistry encodes all users with FieldWriter and replaces the file whole through
 * ReplaceFile, so readUser and its loop must keep one field order.
 */
#include "UserRegistry.h"

#include "Clock.h"
#include "Messages.h"
#include "StoreFiles.h"

#include <QFile>

namespace {

constexpr int RegistryHelp = 2222;
const QByteArray Magic = QByteArrayLiteral("\x09Kopf-Werk");

void reportRegistryReadError(const QString &reason)
{
    ShowMessage(reason.isEmpty() ? QStringLiteral("Fehler beim Lesen der Benutzerinformationen.")
                                 : QStringLiteral("Fehler: ") + reason,
                mkError, mbOK, RegistryHelp);
}

void reportRegistryWriteError(const QString &reason)
{
    ShowMessage(reason.isEmpty() ? QStringLiteral("Fehler beim Schreiben der Benutzerinformationen.")
                                 : QStringLiteral("Fehler: ") + reason,
                mkError, mbOK, RegistryHelp);
}

bool readList(FieldReader &in, QStringList &list)
{
    quint16 n = 0;
    // The count is checked at ShortTextSize per name, so an impossible count fails as damage
    // before any name is read.
    if (!in.count(n, ShortTextSize))
        return false;
    for (int i = 0; i < n; ++i) {
        QString text;
        if (!in.shortText(text))
            return false;
        list.append(text);
    }
    return true;
}

bool readEntry(FieldReader &in, tEntry &entry)
{
    return in.f64(entry.LastAppend) && in.shortText(entry.FileName);
}

bool readUser(FieldReader &in, tUser &user)
{
    if (in.remaining() < UserRecordSize)
        return in.fail(in.damaged());
    bool ok = in.shortText(user.Name) && in.f64(user.RegDate) && in.u8(user.Reserved) &&
              readList(in, user.TeleFiles) && readList(in, user.MemoFiles) && readList(in, user.WordFiles) &&
              readList(in, user.PictureFiles) && in.shortText(user.TeleSummaryFile) &&
              in.shortText(user.MemoSummaryFile) && in.shortText(user.WordSummaryFile) &&
              in.shortText(user.PictureSummaryFile) && readEntry(in, user.TeleEntry) &&
              readEntry(in, user.MemoEntry) && readEntry(in, user.WordEntry) &&
              readEntry(in, user.PictureEntry) && in.i16(user.Door);
    // Only indexes 1 to 3 are stored; index 0 keeps the constructor's value.
    for (int mode = 1; ok && mode <= 3; ++mode)
        ok = in.i32(user.TeleStart[mode]);
    for (int mode = 1; ok && mode <= 3; ++mode)
        ok = in.i32(user.MemoStart[mode]);
    return ok;
}

void writeList(FieldWriter &out, const QStringList &list)
{
    // An over-long list is marked failed but still written, cut to 65535 names, so the count
    // matches what follows; SaveRegistry then refuses the file through out.ok().
    if (list.size() > 0xFFFF)
        out.fail(QStringLiteral("Zu viele Dateinamen in einer Liste."));
    const qsizetype count = qMin<qsizetype>(list.size(), 0xFFFF);
    out.u16(quint16(count));
    for (qsizetype i = 0; i < count; ++i)
        out.text(list[i]);
}

void writeEntry(FieldWriter &out, const tEntry &entry)
{
    out.f64(entry.LastAppend);
    out.text(entry.FileName);
}

} // namespace

QString RegistryFileName(const QString &folder, const QString &name)
{
    return folder + name + QStringLiteral(".mnu");
}

tUser::tUser() : RegDate(Today())
{
    TeleStart.fill(3);
    MemoStart.fill(1);
}

tRegistryRead ReadRegistryFile(const QString &fileName, std::vector<std::unique_ptr<tUser>> &users,
                               QString &error, const std::function<bool(tUser &)> &afterUser)
{
    DataFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return tRegistryRead::Damaged;
    }
    // A wrong or short start leaves error untouched; LoadRegistry shows its own message.
    if (file.read(Magic.size()) != Magic)
        return tRegistryRead::NotRegistry;
    FieldReader in(file, fileName);
    quint16 count = 0;
    if (!in.u16(count)) {
        error = in.error();
        return tRegistryRead::Damaged;
    }
    // Users read before a failing record stay in users; this function never clears the vector.
    for (int i = 0; i < count; ++i) {
        auto user = std::make_unique<tUser>();
        if (!readUser(in, *user)) {
            error = in.error();
            return tRegistryRead::Damaged;
        }
        users.push_back(std::move(user));
        // Returning false from afterUser stops the read after the user just stored.
        if (afterUser && !afterUser(*users.back()))
            return tRegistryRead::Stopped;
    }
    return tRegistryRead::Read;
}

bool LoadRegistry(const QString &fileName, std::vector<std::unique_ptr<tUser>> &users,
                  const std::function<bool(tUser &)> &afterUser)
{
    if (!EntryExists(fileName)) {
        QString error;
        // A missing registry is created as the leading bytes and a zero count, so a first start
        // reads an empty list.
        if (!ReplaceFile(fileName, Magic + QByteArray(2, '\0'), error)) {
            reportRegistryReadError(error);
            return false;
        }
    }

    users.clear();
    QString error;
    switch (ReadRegistryFile(fileName, users, error, afterUser)) {
    case tRegistryRead::Read:
        return true;
    case tRegistryRead::NotRegistry:
        ShowMessage(QStringLiteral("Ungültige Benutzerinformationen!"), mkError, mbOK, RegistryHelp);
        return false;
    case tRegistryRead::Damaged:
        reportRegistryReadError(error);
        return false;
    case tRegistryRead::Stopped: // afterUser has told why
        return false;
    }
    return false;
}

bool SaveRegistry(const QString &fileName, const std::vector<std::unique_ptr<tUser>> &users)
{
    FieldWriter out;
    out.raw(Magic);
    // Without this check, the u16 cast would store 65536 users as 0.
    if (users.size() > 0xFFFF) {
        reportRegistryWriteError(QStringLiteral("Zu viele Benutzer für eine Datei."));
        return false;
    }
    out.u16(quint16(users.size()));
    for (const auto &user : users) {
        out.text(user->Name);
        out.f64(user->RegDate);
        out.u8(user->Reserved);
        writeList(out, user->TeleFiles);
        writeList(out, user->MemoFiles);
        writeList(out, user->WordFiles);
        writeList(out, user->PictureFiles);
        out.text(user->TeleSummaryFile);
        out.text(user->MemoSummaryFile);
        out.text(user->WordSummaryFile);
        out.text(user->PictureSummaryFile);
        writeEntry(out, user->TeleEntry);
        writeEntry(out, user->MemoEntry);
        writeEntry(out, user->WordEntry);
        writeEntry(out, user->PictureEntry);
        out.u16(quint16(user->Door));
        for (int mode = 1; mode <= 3; ++mode)
            out.i32(user->TeleStart[mode]);
        for (int mode = 1; mode <= 3; ++mode)
            out.i32(user->MemoStart[mode]);
    }
    // A text that cannot be stored is refused rather than written altered.
    if (!out.ok()) {
        reportRegistryWriteError(out.error());
        return false;
    }
    QString error;
    // Only the complete image reaches ReplaceFile, so any earlier failure leaves the old file as
    // it was.
    if (!ReplaceFile(fileName, out.bytes(), error)) {
        reportRegistryWriteError(error);
        return false;
    }
    return true;
}
