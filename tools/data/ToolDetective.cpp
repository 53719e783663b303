/*
 * Looks up a detective for a tool command without creating one.
 */
#include "ToolDetective.h"

#include "Session.h"
#include "StoreFiles.h"
#include "UserRegistry.h"

#include <QFile>

const tUser *FindDetective(Session &session, const QString &name, QTextStream &err)
{
    // This is checked before loading, so an unknown name is reported here and loadRegistry never
    // runs.
    if (!QFile::exists(RegistryFileName(session.dataFolder(), name))) {
        err << "Fehler: Detektiv " << name << " existiert nicht in " << ShownName(session.dataFolder()) << "\n";
        return nullptr;
    }
    // The registry's own messages follow what was written so far.
    err.flush();
    if (!session.loadRegistry(name))
        return nullptr;
    const tUser *user = session.findUser(name);
    // The registry loaded but holds no user of that name.
    if (!user)
        err << "Fehler: Detektiv " << name << " existiert nicht!\n";
    return user;
}
