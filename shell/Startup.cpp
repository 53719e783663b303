/*
 * Gathers the start-up steps: installing services, settling the program, working and data folders,
 * reading the test-run switch, checking media, playing the jingle and asking about a small colour
 * depth or screen. The asking steps answer true only on Yes, so No and Cancel both count as
 * refusal.
 */
#include "Startup.h"

#include "Folders.h"
#include "Fonts.h"
#include "HelpWin.h"
#include "MediaCatalogue.h"
#include "MessageDlg.h"
#include "SoundPlayer.h"
#include "StoreFiles.h"

#include <QApplication>
#include <QDir>

void InstallProgramServices()
{
    Fonts::installSubstitutes();
    Language::installGermanPlatformTexts();
    InstallDialogMessageService();
    InstallHelpWindow();
}

void SettleProgramFolder()
{
    SetUpProgramDir(QApplication::applicationFilePath());
}

void SettleWorkingAndDataFolders()
{
    // The program folder is made current before the data path is set up; when that setup fails,
    // the error is shown and the leftover sweep is skipped.
    QDir::setCurrent(ProgramDir);
    QString error;
    if (!SetUpDataPath(&error)) {
        ShowFileError(error);
        return;
    }
    // Only one copy of the program runs on this computer by now, but other
    // computers may share the data folder: a leftover of the last hour may
    // be one of their writes under way.
    RemoveWriteLeftovers(DataPath, 3600);
}

bool TestRunRequested(const QStringList &arguments)
{
    // Only the first argument after the program path counts: "prog tl" is a test run, while "prog
    // x tl" is not.
    return arguments.size() > 1 && arguments.at(1) == QLatin1String("tl");
}

bool CheckMediaAtStart()
{
    // Without the media folders no file can be checked, so after the error message the answer is
    // false before CheckMediaFiles runs.
    if (!ReadMediaFolders()) {
        ShowMessage(
            QStringLiteral("Schwerwiegender Fehler: \n\rProgramm- Oder Verzeichnisinformationen nicht "
                           "verfügbar.\n\rKopf-Werk kann nicht gestartet werden!"),
            mkError, mbOK);
        return false;
    }
    return CheckMediaFiles();
}

void StartJingle(SoundPlayer &player)
{
    // Stops whatever is playing first, so the jingle never overlaps an earlier sound.
    player.stop();
    if (!MediaFileExists(WavPath, QStringLiteral("Jingle.wav")))
        return;
    // Without a sound the program starts all the same; the jingle is no
    // reason to bother the trainee with a message.
    if (player.open(MediaFile(WavPath, QStringLiteral("Jingle.wav"))))
        player.play(false);
}

bool ColourDepthAccepted(int bitsPerPixel)
{
    // 16 bits per pixel and more pass without a question; 8 bits asks, and only Yes accepts.
    if (bitsPerPixel >= 16)
        return true;
    return ShowMessage(
               QStringLiteral("Hinweis: Die Systemeinstellungen für die Farbpalette sind geringer als 65536 "
                              "Farben! Für eine optimale Darstellung der Bilder empfehlen wir, die Anzeige "
                              "auf mindestens 65536 Farben umzustellen!\n\rEventuelle Verzerrungen der "
                              "Farbdarstellungen können Folge  der derzeitigen Einstellungen sein!\n\r\n\r"
                              "Möchten Sie das Programm trotzdem starten?"),
               mkConfirmation, mbYes | mbNo | mbCancel) == mrYes;
}

bool ScreenSizeAccepted(QSize screen)
{
    // Both sides must reach the design size: 1024 × 576 is asked about because 576 is below 600.
    if (screen.width() >= 800 && screen.height() >= 600)
        return true;
    return ShowMessage(QStringLiteral(
                           "Hinweis: Die Systemeinstellungen für die Bildschirmgröße entsprechen nicht der "
                           "optimalen Größe für die Bilder in diesem Programm. Für eine optimale "
                           "Darstellung der Bilder empfehlen wir, die Anzeige auf die Größe 800x600 "
                           "anzupassen!\n\rEventuell verzerrte Darstellungen der Bilder können Folge der "
                           "derzeitigen Einstellungen sein!\n\r\n\rMöchten Sie das Programm trotzdem "
                           "starten?"),
                       mkConfirmation, mbYes | mbNo | mbCancel) == mrYes;
}
