#pragma once

#include <QString>
#include <functional>

// The help launcher every screen's "&Hilfe" button calls. It shows the help
// page of the screen named by the key and returns when the help window has
// been closed. The screens live in libraries below the application shell, so
// the shell installs the help window here at start-up; until then, and in
// tests that install nothing, a request opens nothing.
void ShowHelp(const QString &key);

using HelpLauncher = std::function<void(const QString &key)>;
// Installs the launcher (an empty one opens nothing) and returns the one
// installed before.
HelpLauncher setHelpLauncher(HelpLauncher launcher);
