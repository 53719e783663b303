#pragma once

#include <QStringList>

// The second introduction page of the word or picture search shows the
// introduction lines of the current configuration. The page implements
// this and registers itself with SetIntroLinesReceiver() (TaskTables.h);
// the loader hands it the lines of each newly chosen configuration that
// has any, and leaves its text alone otherwise.
class IntroLinesReceiver
{
public:
    virtual ~IntroLinesReceiver() = default;
    virtual void setIntroLines(const QStringList &lines) = 0;
};
