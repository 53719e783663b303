#include "InstallSettings.h"

#include <QFileInfo>

std::unique_ptr<QSettings> OpenInstallSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::SystemScope,
                                       QStringLiteral("Haselob"), QStringLiteral("KopfWerkHome"));
}

bool InstallSettingsExist(QSettings &settings)
{
#ifdef Q_OS_WIN
    // The key is looked for in its parent: a QSettings on a missing key
    // reads as empty, like one that exists without values.
    Q_UNUSED(settings);
    const QSettings parent(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Haselob"), QSettings::NativeFormat);
    return parent.childGroups().contains(QStringLiteral("KopfWerkHome"), Qt::CaseInsensitive);
#else
    // QSettings reads the first file of the XDG configuration folders that
    // exists; a file that exists but cannot be read still counts as present.
    return QFileInfo::exists(settings.fileName()) || !settings.allKeys().isEmpty();
#endif
}
