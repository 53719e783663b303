#include "ShowHelp.h"

#include <utility>

namespace {
HelpLauncher &installedLauncher()
{
    static HelpLauncher launcher;
    return launcher;
}
} // namespace

void ShowHelp(const QString &key)
{
    // A copy, so that a launcher replaced while its window is open stays alive.
    const HelpLauncher launcher = installedLauncher();
    if (launcher)
        launcher(key);
}

HelpLauncher setHelpLauncher(HelpLauncher launcher)
{
    return std::exchange(installedLauncher(), std::move(launcher));
}
