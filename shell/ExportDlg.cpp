#include "ExportDlg.h"

#include "ChoiceArrows.h"
#include "DoorList.h"
#include "Export.h"
#include "ExportWorkbook.h"
#include "Folders.h"
#include "LocaleFormats.h"
#include "Messages.h"
#include "Session.h"
#include "ShowHelp.h"
#include "SoundPlayer.h"
#include "StoreFiles.h"
#include "Style.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

constexpr QSize DesignSize{800, 600};
constexpr QRect GroupBounds{60, 60, 300, 220};
constexpr QRect StatGroupBounds{400, 60, 360, 160};
constexpr int DateLabelLeft = 60;
constexpr int DateEditLeft = 180;
constexpr int DateNoteLeft = 345;
constexpr QSize DateEditSize{150, 32};
constexpr int StartRowTop = 330;
constexpr int EndRowTop = 390;
constexpr QSize FileNameBtnSize{220, 30};
constexpr int LabelSlack = 8;

const QString HelpKey = QStringLiteral("ExportDlg");
const std::array<QString, 4> RangeText = {QStringLiteral("alle"), QStringLiteral("Anfangsdatum"),
                                          QStringLiteral("Enddatum"), QStringLiteral("Zeitraum")};
const std::array<QString, 2> StatText = {QStringLiteral("Wort-Fahndung/Bild-Fahndung"),
                                         QStringLiteral("Telefon/Memo-Protokoll")};
// "Text, durch TABS getrennt|*.DAT;*.ASC;*.TXT" in Qt's notation. File
// names are told apart by letter case here, so both cases are listed.
const QString FileFilter = QStringLiteral("Text, durch TABS getrennt (*.DAT *.ASC *.TXT *.dat *.asc *.txt)");
// What a name typed without an extension gets: the export is a text file.
const QString TypedNameSuffix = QStringLiteral("txt");
// The second file type: a spreadsheet workbook with typed cells.
const QString WorkbookFilter = QStringLiteral("Tabelle (Excel/LibreOffice, *.xlsx)");
const QString WorkbookNameSuffix = QStringLiteral("xlsx");

QFont formFont(int pixels, bool bold)
{
    return Style::pixelFont(QString::fromLatin1(Style::CommentFontFamily), pixels, bold);
}

void paintWhite(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    widget->setPalette(palette);
}

// Typing fields and the round marks of the choices white with black text;
// they would otherwise take the form's blue.
void whiteField(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    widget->setPalette(palette);
}

QLabel *whiteLabel(QWidget *parent, const char *name, const QString &text, QPoint at)
{
    QLabel *label = Style::caption(parent, QLatin1String(name), text, formFont(21, true), Qt::white);
    label->move(at);
    label->adjustSize();
    // Room for the text to grow a little more than the bounds when the
    // screen scaling rounds the font size up.
    label->resize(label->width() + LabelSlack, label->height());
    return label;
}

QLineEdit *dateEdit(QWidget *parent, const char *name, const QString &spoken, QPoint at)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFont(formFont(19, false));
    edit->setGeometry(QRect(at, DateEditSize));
    whiteField(edit);
    edit->setAccessibleName(spoken);
    edit->setAccessibleDescription(QStringLiteral("Datum wie ") + ShortDateText(QDate(2004, 6, 30)));
    return edit;
}

template <std::size_t N>
QGroupBox *radioGroup(QWidget *parent, const char *name, const QString &title, const QString &spoken,
                      const std::array<QString, N> &items, const QRect &bounds, QButtonGroup *&buttons,
                      std::array<QRadioButton *, N> &rows, const char *rowName)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    group->setAccessibleName(spoken);
    group->setGeometry(bounds);
    group->setFont(formFont(21, true));
    paintWhite(group);
    auto *layout = new QVBoxLayout(group);
    buttons = new QButtonGroup(group);
    for (std::size_t i = 0; i < N; ++i) {
        auto *row = new QRadioButton(items[i], group);
        row->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(rowName)).arg(i + 1));
        row->setAccessibleName(items[i]);
        whiteField(row);
        layout->addWidget(row);
        buttons->addButton(row, int(i));
        rows[i] = row;
    }
    layout->addStretch();
    SelectWithArrows(buttons);
    return group;
}

// The data folder holds the registries, the door lists of the floors and
// the summary and monthly data files, whose names the save dialog's "*.DAT"
// also shows. An export written over one of them, or under the name of a
// data file or a floor's list still to come (next month's), would destroy
// results the program reads later.
bool isDoorListName(const QString &fileName)
{
    for (int floor = 1; floor <= MaxFloors; ++floor)
        if (fileName.compare(QFileInfo(DoorListFile(QString(), floor)).fileName(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isStoreFile(const QString &fileName, const QString &dataPath)
{
    const QFileInfo file(fileName);
    const QString suffix = file.suffix().toLower();
    const bool storeName =
        suffix == QLatin1String("dat") || suffix == QLatin1String("mnu") || isDoorListName(file.fileName());
    if (!storeName)
        return false;
    const QString folder = QDir(file.absolutePath()).canonicalPath();
    const QString dataFolder = QDir(dataPath).canonicalPath();
#ifdef Q_OS_WIN
    return !folder.isEmpty() && folder.compare(dataFolder, Qt::CaseInsensitive) == 0;
#else
    return !folder.isEmpty() && folder == dataFolder;
#endif
}

} // namespace

TExportDlg::TExportDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ExportDlg"));
    setWindowTitle(QStringLiteral("Daten exportieren"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Style::fillBackground(this, Style::Background);
    setFont(formFont(13, false));
    resize(DesignSize);

    Group = radioGroup(this, "Group", QStringLiteral("Ergebnisse:"), QStringLiteral("Ergebnisse"), RangeText,
                       GroupBounds, GroupItems, GroupRow, "GroupRow");
    StatGroup =
        radioGroup(this, "StatGroup", QStringLiteral("Statistik für:"), QStringLiteral("Statistik für"),
                   StatText, StatGroupBounds, StatGroupItems, StatGroupRow, "StatGroupRow");

    FromLbl = whiteLabel(this, "FromLbl", QStringLiteral("vom: "), {DateLabelLeft, StartRowTop + 2});
    StartEdit = dateEdit(this, "StartEdit", QStringLiteral("Anfangsdatum"), {DateEditLeft, StartRowTop});
    FromDLbl =
        whiteLabel(this, "FromDLbl", QStringLiteral("(Anfangsdatum)"), {DateNoteLeft, StartRowTop + 2});
    ToLbl = whiteLabel(this, "ToLbl", QStringLiteral("bis zum:"), {DateLabelLeft, EndRowTop + 2});
    EndEdit = dateEdit(this, "EndEdit", QStringLiteral("Enddatum"), {DateEditLeft, EndRowTop});
    ToDLbl = whiteLabel(this, "ToDLbl", QStringLiteral("(Enddatum)"), {DateNoteLeft, EndRowTop + 2});
    FromLbl->setBuddy(StartEdit);
    ToLbl->setBuddy(EndEdit);

    FileEdit = new QLineEdit(this);
    FileEdit->setObjectName(QStringLiteral("FileEdit"));
    FileEdit->hide();

    StatusPanel = new QLabel(this);
    Style::makeStatusPanel(StatusPanel);
    StatusPanel->setGeometry(0, DesignSize.height() - Style::StatusBarHeight, DesignSize.width(),
                             Style::StatusBarHeight);
    HelpBtn = Style::statusButton(StatusPanel, "HelpBtn", QStringLiteral("&Hilfe"), QStringLiteral("Hilfe"));
    OKBtn = Style::statusButton(StatusPanel, "OKBtn", QStringLiteral("&Zurück"), QStringLiteral("Zurück"));
    FileNameBtn = Style::statusButton(StatusPanel, "FileNameBtn", QStringLiteral("&Ergebnisse exportieren"),
                                      QStringLiteral("Ergebnisse exportieren"));
    FileNameBtn->resize(FileNameBtnSize);
    OKBtn->setDefault(true);
    placeStatusButtons();

    // Arrow keys move the choice as a click does; both end up here.
    connect(GroupItems, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            GroupClick();
    });
    connect(StatGroupItems, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            GroupClick();
    });
    connect(HelpBtn, &QPushButton::clicked, this, &TExportDlg::HelpBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(FileNameBtn, &QPushButton::clicked, this, &TExportDlg::FileNameBtnClick);

    m_chooseFile = &TExportDlg::AskSaveFileName;
}

void TExportDlg::reject()
{
    done(mrCancel);
}

TExportDlg::SaveChoice TExportDlg::AskSaveFileName(QWidget *parent, const QString &folder,
                                                   const QString &proposedName)
{
    QFileDialog dialog(parent, QStringLiteral("Speichern unter"), folder, FileFilter);
    dialog.setObjectName(QStringLiteral("SaveDlg"));
    dialog.setNameFilters({FileFilter, WorkbookFilter});
    dialog.selectNameFilter(FileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog adds the extension itself, so that it asks about
    // replacing the file that will really be written; the extension
    // follows the type chosen.
    dialog.setDefaultSuffix(TypedNameSuffix);
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        const bool workbook = filter == WorkbookFilter;
        const QString suffix = workbook ? WorkbookNameSuffix : TypedNameSuffix;
        dialog.setDefaultSuffix(suffix);
        // The name in the dialog follows the type: "Max.txt" becomes
        // "Max.xlsx" and back (Qt's own dialog would make it "Max.DAT",
        // the first pattern of the text filter, and leave ".txt" under the
        // workbook's type).
        const QStringList typed = dialog.selectedFiles();
        if (typed.size() != 1)
            return;
        const QFileInfo name(typed.constFirst());
        const QString was = name.suffix().toLower();
        const bool otherType = workbook ? was == TypedNameSuffix || was == QLatin1String("dat")
                                        : was == WorkbookNameSuffix || was == QLatin1String("dat");
        if (otherType && !name.isDir())
            dialog.selectFile(name.completeBaseName() + u'.' + suffix);
    });
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return SaveChoice();
    return SaveChoice(dialog.selectedFiles().constFirst(),
                      dialog.selectedNameFilter() == WorkbookFilter ? WorkbookFile : TextFile);
}

void TExportDlg::setSaveFileChooser(SaveFileChooser chooser)
{
    m_chooseFile = chooser ? std::move(chooser) : SaveFileChooser(&TExportDlg::AskSaveFileName);
}

void TExportDlg::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
    if (!event->spontaneous())
        GroupItems->checkedButton()->setFocus();
}

void TExportDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeStatusButtons();
}

void TExportDlg::FormShow()
{
    placeStatusButtons();
    StatusPanel->clear();
    FileEdit->clear();
    StartEdit->clear();
    EndEdit->clear();
    GroupRow[RangeAll]->setChecked(true);
    StatGroupRow[ecWordPicture]->setChecked(true);
    GroupClick();
}

void TExportDlg::placeStatusButtons()
{
    // The bar keeps the height the screen scaling gave it.
    StatusPanel->setGeometry(0, height() - StatusPanel->height(), width(), StatusPanel->height());
    const int top = (StatusPanel->height() - OKBtn->height()) / 2;
    OKBtn->move(StatusPanel->width() / 2 - OKBtn->width() / 2, top);
    HelpBtn->move(OKBtn->x() - HelpBtn->width() - Style::EdgeButtonMargin, top);
    FileNameBtn->move(OKBtn->x() + OKBtn->width() + Style::EdgeButtonMargin, top);
}

void TExportDlg::GroupClick()
{
    FileEdit->clear();
    const int range = GroupItems->checkedId();
    m_useStartDate = range == RangeFrom || range == RangeBetween;
    m_useEndDate = range == RangeTo || range == RangeBetween;
    for (QWidget *w : std::array<QWidget *, 3>{FromLbl, StartEdit, FromDLbl})
        w->setVisible(m_useStartDate);
    for (QWidget *w : std::array<QWidget *, 3>{ToLbl, EndEdit, ToDLbl})
        w->setVisible(m_useEndDate);
}

void TExportDlg::HelpBtnClick()
{
    ShowHelp(HelpKey);
}

QString TExportDlg::proposedFolder()
{
    // The trainee's own documents, where a therapist looks for the file
    // later; the data folder is the program's.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

QString TExportDlg::proposedName() const
{
    return (m_session ? m_session->userName() : QStringLiteral("-")) + u'.' + TypedNameSuffix;
}

void TExportDlg::FileNameBtnClick()
{
    // The dates are read before the save dialog: a typing error or a
    // range without a day is told and mended before a file is chosen.
    std::optional<QDate> start, end;
    if (!readRange(start, end))
        return;
    const SaveChoice chosen = m_chooseFile(this, proposedFolder(), proposedName());
    if (chosen.fileName.isEmpty()) {
        FileEdit->clear();
        return;
    }
    m_fileType = chosen.type;
    FileEdit->setText(chosen.fileName);
    ExportRun();
}

bool TExportDlg::readDate(QLineEdit *field, std::optional<QDate> &date)
{
    date = ReadShortDate(field->text());
    if (date)
        return true;
    field->setFocus();
    field->selectAll();
    ShowMessage(BadDateText(field == StartEdit ? FromLbl->text() : ToLbl->text(),
                            field == StartEdit ? FromDLbl->text() : ToDLbl->text(), field->text()),
                mkError, mbOK);
    return false;
}

bool TExportDlg::readRange(std::optional<QDate> &start, std::optional<QDate> &end)
{
    if (m_useStartDate && !readDate(StartEdit, start))
        return false;
    if (m_useEndDate && !readDate(EndEdit, end))
        return false;
    if (!start || !end || *start <= *end)
        return true;
    EndEdit->setFocus();
    EndEdit->selectAll();
    ShowMessage(EmptyRangeText(*start, *end), mkError, mbOK);
    return false;
}

QString TExportDlg::EmptyRangeText(QDate start, QDate end)
{
    return QStringLiteral("Der Zeitraum ist leer: Das Enddatum ") + ShortDateText(end) +
           QStringLiteral(" liegt vor dem Anfangsdatum ") + ShortDateText(start) +
           QStringLiteral(".\n\rBitte geben Sie ein Enddatum ein, das nicht vor dem Anfangsdatum liegt.");
}

QString TExportDlg::DateFormatText()
{
    // The short date format as a person reads it: "TT.MM.JJJJ" under
    // German settings.
    QString format = ShortDateFormat();
    format.replace(u'd', u'T').replace(u'y', u'J');
    return format;
}

QString TExportDlg::BadDateText(const QString &label, const QString &note, const QString &typed)
{
    const QString field = QStringLiteral("\"") + label.trimmed() + QStringLiteral("\" ") + note.trimmed();
    const QString shown = typed.trimmed().isEmpty()
                              ? QStringLiteral("Bei ") + field + QStringLiteral(" fehlt das Datum.")
                              : QStringLiteral("Ungültige Datumsangabe bei ") + field + QStringLiteral(": \"") +
                                    typed + QStringLiteral("\"");
    return shown + QStringLiteral("\n\rBitte geben Sie das Datum in der Form ") + DateFormatText() +
           QStringLiteral(" ein, zum Beispiel ") + ShortDateText(QDate(2004, 6, 30)) + u'.';
}

bool TExportDlg::ExportRun()
{
    std::optional<QDate> start, end;
    if (!readRange(start, end))
        return false;
    const QString fileName = FileEdit->text();
    if (fileName.isEmpty())
        return false;
    if (isStoreFile(fileName, m_session ? m_session->dataFolder() : DataPath)) {
        ShowMessage(QStringLiteral("Die Datei ") + ShownName(fileName) +
                        QStringLiteral(" gehört zu den Ergebnisdateien des Programms und darf nicht "
                                       "überschrieben werden.\n\rBitte wählen Sie einen anderen Namen."),
                    mkError, mbOK);
        return false;
    }
    const tUser *user = m_session ? m_session->user() : nullptr;
    if (!user) {
        ShowMessage(QStringLiteral("Es wurde noch kein Benutzer ausgewählt"), mkWarning, mbOK);
        return false;
    }
    // Creating the file, and reporting when that fails, is the export's
    // first step; nothing is written before the dates have been read.
    int rows = 0;
    const auto exporter = m_fileType == WorkbookFile ? &ExportWorkbook : &ExportResults;
    if (!exporter(*user, m_session->dayLists(), fileName, m_useStartDate, m_useEndDate, start.value_or(QDate()),
                  end.value_or(QDate()), StatGroupItems->checkedId(), &rows))
        return false;
    ShowMessage(DoneText(fileName, rows), mkInformation, mbOK);
    return true;
}

QString TExportDlg::DoneText(const QString &fileName, int rows)
{
    // The file on a line of its own: a long folder name stays readable.
    return QStringLiteral("Der Export ist fertig: ") +
           (rows == 1 ? QStringLiteral("1 Übung") : QStringLiteral("%1 Übungen").arg(rows)) +
           QStringLiteral(" geschrieben (eine Zeile je Übung).\n\rDatei: ") +
           ShownName(fileName);
}

void OpenExportDlg(TExportDlg &dialog, Session &session, SoundPlayer &player)
{
    if (!session.signedIn()) {
        ShowMessage(QStringLiteral("Es wurde noch kein Benutzer ausgewählt"), mkWarning, mbOK);
        return;
    }
    dialog.setSession(&session);
    player.stop();
    dialog.exec();
    QDir::setCurrent(ProgramDir);
}
