#include "Startup.h"

#include "Folders.h"
#include "Fonts.h"
#include "MediaCatalogue.h"
#include "MessageDlg.h"

#include <QApplication>
#include <QDir>

void SettleFoldersAndServices(const char *)
{
    QApplication::setApplicationName(QStringLiteral("Haselob"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kopf-Werk"));
    Fonts::installSubstitutes();
    InstallDialogMessageService();
    SetUpProgramDir(QApplication::applicationFilePath());
    QDir::setCurrent(ProgramDir);
    QString error;
    if (!SetUpDataPath(&error))
        ShowFileError(error);
}

bool CheckMediaAtStart()
{
    if (!ReadMediaFolders()) {
        ShowMessage(QStringLiteral("Schwerwiegender Fehler: \n\rProgramm- Oder Verzeichnisinformationen nicht "
                                   "verfügbar.\n\rKopf-Werk kann nicht gestartet werden!"),
                    mkError, mbOK);
        return false;
    }
    return CheckMediaFiles();
}
