#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Session;
class SoundPlayer;

// "Daten exportieren": writes the session's signed-in detective's runs into a
// tab-separated text file for a spreadsheet, either the word and picture
// searches or the telephone and memo protocol, all of them or those from,
// until or between two days. The saved runs and those of the current
// sign-in that are not saved yet go into the file (ExportResults). The
// dialog stays open after an export; "&Zurück" closes it.
class TExportDlg : public QDialog
{
    Q_OBJECT
public:
    // Rows of Group, top to bottom.
    enum RangeItem { RangeAll = 0, RangeFrom = 1, RangeTo = 2, RangeBetween = 3 };

    // The save dialog's file types, in the order of its filters: the
    // tab-separated text file first, then the spreadsheet workbook.
    enum FileType { TextFile = 0, WorkbookFile = 1 };
    // What the save dialog answers: the full file name (empty when the
    // trainee cancels) and the type chosen, which decides the format. A
    // plain name stands for a text file.
    struct SaveChoice
    {
        SaveChoice(const QString &name = QString(), FileType chosenType = TextFile)
            : fileName(name), type(chosenType)
        {
        }
        QString fileName;
        FileType type;
    };
    // Asks where the export goes: the folder to start in and the name to
    // propose.
    using SaveFileChooser =
        std::function<SaveChoice(QWidget *parent, const QString &folder, const QString &proposedName)>;

    explicit TExportDlg(QWidget *parent = nullptr);

    // The session whose detective is exported (his data folder is where
    // the save dialog starts); none: nobody is signed in.
    void setSession(Session *session) { m_session = session; }

    // The platform's save dialog: the text file's filter (the default) and
    // the workbook's, a name typed without an extension gets the chosen
    // type's (".txt", ".xlsx"), an existing file is only taken after the
    // trainee has agreed to replace it.
    static SaveChoice AskSaveFileName(QWidget *parent, const QString &folder, const QString &proposedName);
    // Replaces the save dialog (tests answer it); an empty chooser restores
    // AskSaveFileName.
    void setSaveFileChooser(SaveFileChooser chooser);

    QGroupBox *Group = nullptr;
    QButtonGroup *GroupItems = nullptr; // ids are RangeItem
    std::array<QRadioButton *, 4> GroupRow{};
    QGroupBox *StatGroup = nullptr;
    QButtonGroup *StatGroupItems = nullptr; // ids are tExportChoice
    std::array<QRadioButton *, 2> StatGroupRow{};
    QLabel *FromLbl = nullptr;
    QLineEdit *StartEdit = nullptr;
    QLabel *FromDLbl = nullptr;
    QLabel *ToLbl = nullptr;
    QLineEdit *EndEdit = nullptr;
    QLabel *ToDLbl = nullptr;
    QLineEdit *FileEdit = nullptr; // never shown: the chosen file
    QLabel *StatusPanel = nullptr;
    QPushButton *HelpBtn = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *FileNameBtn = nullptr;

    // Where the save dialog starts: the user's documents folder (his home
    // folder when there is none), with the name NAME.txt proposed.
    static QString proposedFolder();
    QString proposedName() const;
    // What the trainee is told of a date that cannot be read: the field by
    // its label and note ("vom:" (Anfangsdatum)), what was typed and the
    // format (DateFormatText, "TT.MM.JJJJ" under German settings).
    static QString BadDateText(const QString &label, const QString &note, const QString &typed);
    static QString DateFormatText();
    // What the trainee is told of a range whose end lies before its start:
    // it holds no day, and nothing would be exported.
    static QString EmptyRangeText(QDate start, QDate end);
    // The confirmation of a finished export: the file and its rows of runs.
    static QString DoneText(const QString &fileName, int rows);

    bool useStartDate() const { return m_useStartDate; }
    // The format of the file in FileEdit, as the save dialog's type chose it.
    FileType fileType() const { return m_fileType; }
    bool useEndDate() const { return m_useEndDate; }

    void GroupClick();
    void HelpBtnClick();
    // The dates of the shown fields are read first; then the save dialog
    // asks for the file and the export runs.
    void FileNameBtnClick();
    // Exports into the file named by FileEdit, as a workbook when that
    // type was chosen; answers success, which the
    // trainee is told with the file's name and the rows written. Refusals
    // and failures have been reported to the trainee.
    bool ExportRun();

    // Escape and the close box leave as "&Zurück" does, with mrCancel.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormShow();
    void placeStatusButtons();
    // The date typed into a shown field; a field that is shown but holds no
    // date gets the focus and the trainee is told.
    bool readDate(QLineEdit *field, std::optional<QDate> &date);
    // The dates of the shown fields (readDate), and the range they make:
    // an end before the start gets the focus and the trainee is told.
    bool readRange(std::optional<QDate> &start, std::optional<QDate> &end);

    bool m_useStartDate = false;
    bool m_useEndDate = false;
    FileType m_fileType = TextFile;
    SaveFileChooser m_chooseFile;
    Session *m_session = nullptr;
};

// What the main window's "&Datenexport" button does: with nobody signed in
// to the session it says so; otherwise it stops the main window's sound,
// shows the export of the session and afterwards makes the program folder
// the working folder again, which the save dialog's browsing may have
// changed.
void OpenExportDlg(TExportDlg &dialog, Session &session, SoundPlayer &player);
