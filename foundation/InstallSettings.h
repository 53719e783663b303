#pragma once

#include <QSettings>
#include <memory>

// The installation settings: machine-wide, organisation "Haselob",
// application "KopfWerkHome" (HKEY_LOCAL_MACHINE\Software\Haselob\KopfWerkHome
// on Windows, KopfWerkHome.conf below the XDG configuration folders elsewhere).
std::unique_ptr<QSettings> OpenInstallSettings();

// Whether the settings exist at all; without them the media lie below the
// program folder.
bool InstallSettingsExist(QSettings &settings);
