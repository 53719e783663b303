#pragma once

#include <QString>
#include <QTextStream>

class Session;
struct tUser;

// The detective a command of the data tool works on, read from the
// session's data folder. The tool only looks: it never creates a registry
// for a name it does not know. Null, with the reason written to err, when
// there is no such detective or his registry cannot be read.
const tUser *FindDetective(Session &session, const QString &name, QTextStream &err);
