/*
 * Returns the KOPFWERK_VERSION string literal, supplied to the compiler.
 */
#include "Version.h"

QString ProgramVersion()
{
    return QStringLiteral(KOPFWERK_VERSION);
}
