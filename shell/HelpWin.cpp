#include "HelpWin.h"

#include "MediaCatalogue.h"
#include "Messages.h"
#include "PictureKey.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "Scaling.h"
#include "ShowHelp.h"
#include "Style.h"
#include "TestRun.h"
#include "ViewRichEdit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>

const QStringList HelpKeys = {
    QStringLiteral("XErklaerDlg"),    QStringLiteral("XErklaer2Dlg"),   QStringLiteral("XErklaer3Dlg"),
    QStringLiteral("WortDlg"),        QStringLiteral("AbfragDlg"),      QStringLiteral("BmpErklaerDlg"),
    QStringLiteral("BmpErklaer2Dlg"), QStringLiteral("BmpErklaer3Dlg"), QStringLiteral("BmpKatDlg"),
    QStringLiteral("XBmpAbfragDlg"),  QStringLiteral("TeleInfoDlg"),    QStringLiteral("TelDlg"),
    QStringLiteral("SndBmpInfDlg"),   QStringLiteral("BmpPresentDlg"),  QStringLiteral("LevelKatDlg"),
    QStringLiteral("ChooseTelMode"),  QStringLiteral("ChooseBmpMode"),  QStringLiteral("LevelDlg"),
    QStringLiteral("ExportDlg"),      QStringLiteral("TuerDlg"),
};

namespace {

const QString Caption = QStringLiteral("Hilfe");
constexpr int PageFontPixels = 19;

// The page files are rich text; these two calls are the only places that
// know it.
bool readPage(const QString &fileName, QTextEdit *box, QString *error)
{
    return LoadRtfFile(fileName, box->document(), error);
}

bool writePage(const QString &fileName, const QTextEdit *box, QString *error)
{
    return SaveRtfFile(fileName, box->document(), error);
}

// The page's scroll bar is wide enough to grip for a trainee with an
// unsteady hand (the system's is often a dozen pixels), and grows with
// the screen as the letters do.
constexpr int PageScrollBarWidth = 24;

class PageScrollBarStyle : public QProxyStyle
{
public:
    explicit PageScrollBarStyle(int width) : m_width(width) {}
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_ScrollBarExtent)
            return m_width;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int m_width;
};

void stylePage(QTextEdit *box)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Style::Silver);
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
    box->setFont(Style::pixelFont(QString::fromLatin1(Style::CommentFontFamily), PageFontPixels));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setFrameShape(QFrame::NoFrame);
    const tScale scale = ProgramScale();
    auto *barStyle =
        new PageScrollBarStyle(qMax(PageScrollBarWidth, ScaleTextBoxFontSize(PageScrollBarWidth, scale)));
    barStyle->setParent(box);
    box->verticalScrollBar()->setStyle(barStyle);
}

// Every font of a page times the factor: the pages are written for the
// 800 x 600 screen, and their letters grow with the screen as the other
// windows' letters do.
void scalePageFonts(QTextDocument *document, double factor)
{
    if (qFuzzyCompare(factor, 1.0) || factor <= 0)
        return;
    struct Run
    {
        int position;
        int length;
        QTextCharFormat format;
    };
    QList<Run> runs;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            runs.append({it.fragment().position(), it.fragment().length(), it.fragment().charFormat()});
    QTextCursor cursor(document);
    for (Run &run : runs) {
        const double points = run.format.fontPointSize() > 0 ? run.format.fontPointSize()
                                                              : document->defaultFont().pointSizeF();
        if (points <= 0)
            continue;
        run.format.setFontPointSize(points * factor);
        cursor.setPosition(run.position);
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
    QFont font = document->defaultFont();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    document->setDefaultFont(font);
}

// The average width of a character of the page's body text: the letters
// of the format that carries most of the page's characters (headings are few).
int bodyCharWidth(const QTextDocument *document)
{
    QHash<QString, qsizetype> characters;
    QHash<QString, QFont> fonts;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QFont font = it.fragment().charFormat().font().resolve(document->defaultFont());
            const QString key = font.key();
            characters[key] += it.fragment().length();
            fonts.insert(key, font);
        }
    QFont body = document->defaultFont();
    qsizetype most = 0;
    for (auto it = characters.cbegin(); it != characters.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            body = fonts.value(it.key());
        }
    // A font's own average width counts every letter alike; a German
    // sentence measures the letters as a page uses them.
    static const QString sample =
        QStringLiteral("Danach wählen Sie die Nummer auf einer Tastatur am Bildschirm, Ziffer für Ziffer.");
    return qMax(1, qRound(QFontMetricsF(body).horizontalAdvance(sample) / sample.size()));
}

} // namespace

int HelpReadingMargin(int width, int charWidth)
{
    const int column = qMin(width - 2 * HelpMinMargin, HelpReadingChars * charWidth);
    return qMax(HelpMinMargin, (width - column) / 2);
}

QString HelpPageFile(const QString &key)
{
    if (key == QLatin1String("stat"))
        return MediaFile(HlpPath, QStringLiteral("stat.rtf"));
    if (key == QLatin1String("verlauf"))
        return MediaFile(HlpPath, QStringLiteral("verlauf.rtf"));
    const QString upper = key.toUpper();
    for (int i = 0; i < HelpKeys.size(); ++i) {
        if (HelpKeys[i].toUpper() == upper)
            return MediaFile(HlpPath, QStringLiteral("hlp%1.rtf").arg(i + 1));
    }
    return QString();
}

void ShowHelpPage(const QString &key)
{
    const QString fileName = HelpPageFile(key);
    if (fileName.isEmpty())
        return;
    QWidget *caller = QApplication::activeModalWidget();
    if (!caller)
        caller = QApplication::activeWindow();
    THelpWin window(fileName, caller);
    window.exec();
}

void InstallHelpWindow()
{
    setHelpLauncher(&ShowHelpPage);
}

THelpWin::THelpWin(const QString &fileName, QWidget *parent) : QDialog(parent), m_fileName(fileName)
{
    setObjectName(QStringLiteral("HelpWin"));
    setWindowTitle(Caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Style::fillBackground(this, Style::Background);

    RichEdit = new TViewRichEdit(this);
    RichEdit->setObjectName(QStringLiteral("RichEdit"));
    RichEdit->setReadOnly(true);
    RichEdit->setTextInteractionFlags(Qt::NoTextInteraction);
    // The page takes the keys: Page Down, the arrows, Home and End scroll
    // it; Return still reaches "&OK", Escape closes.
    RichEdit->setFocusPolicy(Qt::StrongFocus);
    stylePage(RichEdit);

    WriteMemo = new QTextEdit(this);
    WriteMemo->setObjectName(QStringLiteral("WriteMemo"));
    WriteMemo->setAcceptRichText(true);
    stylePage(WriteMemo);

    StatusPanel = new QWidget(this);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    Style::fillBackground(StatusPanel, Style::StatusBar);

    OKBtn = new QPushButton(QStringLiteral("&OK"), StatusPanel);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    OKBtn->resize(300, 30);
    Style::styleButton(OKBtn);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    SaveBtn = new QPushButton(QStringLiteral("&Speichern"), StatusPanel);
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    SaveBtn->resize(185, 30);
    SaveBtn->setAutoDefault(false);
    Style::styleButton(SaveBtn);
    // Return on "Speichern" saves rather than closing the help.
    PressWithReturn(SaveBtn, {SaveBtn});
    connect(SaveBtn, &QPushButton::clicked, this, &THelpWin::SaveBtnClick);

    if (const QScreen *screen = this->screen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    placeControls();
    loadPage();
}

void THelpWin::loadPage()
{
    const bool editing = TestRun();
    RichEdit->setVisible(!editing);
    WriteMemo->setVisible(editing);
    SaveBtn->setVisible(editing);
    QTextEdit *box = editing ? WriteMemo : RichEdit;
    box->clear();
    QString error;
    if (!readPage(m_fileName, box, &error)) {
        box->clear();
        ShowFileError(error);
    }
    if (editing) {
        WriteMemo->document()->setModified(false);
    } else {
        const tScale scale = ProgramScale();
        scalePageFonts(RichEdit->document(), scale.font * scale.x);
    }
    showTop();
}

void THelpWin::showTop()
{
    // The heading and the first steps come first, whatever the loading
    // left the cursor at.
    for (QTextEdit *box : {RichEdit, WriteMemo}) {
        box->moveCursor(QTextCursor::Start);
        box->verticalScrollBar()->setValue(0);
    }
}

void THelpWin::placeReadingColumn()
{
    // Lines of about seventy characters, centred: a reader who loses the
    // start of a long line finds it again.
    const int margin = HelpReadingMargin(RichEdit->viewport()->width(), bodyCharWidth(RichEdit->document()));
    QTextFrame *root = RichEdit->document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    if (format.leftMargin() == margin && format.rightMargin() == margin)
        return;
    format.setLeftMargin(margin);
    format.setRightMargin(margin);
    root->setFrameFormat(format);
}

void THelpWin::placeControls()
{
    const int w = width();
    const int h = height();
    StatusPanel->setGeometry(0, h - Style::StatusBarHeight, w, Style::StatusBarHeight);
    RichEdit->setGeometry(0, 0, w, h - Style::StatusBarHeight);
    WriteMemo->setGeometry(0, 0, w, h - Style::StatusBarHeight);
    placeReadingColumn();
    const int buttonTop = (Style::StatusBarHeight - OKBtn->height()) / 2;
    OKBtn->move(w / 2 - OKBtn->width() / 2, buttonTop);
    SaveBtn->move(Style::EdgeButtonMargin, buttonTop);
}

void THelpWin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    placeControls();
    showTop();
    // The page has the keys from the start, the editor of a test run too.
    (RichEdit->isVisible() ? RichEdit : WriteMemo)->setFocus();
}

void THelpWin::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeControls();
}

void THelpWin::SaveBtnClick()
{
    const QString question =
        QStringLiteral("Möchten Sie ") + m_fileName + QStringLiteral(" wirklich speichern?");
    if (ShowMessage(question, mkConfirmation, mbYes | mbNo) != mrYes)
        return;
    QString error;
    if (writePage(m_fileName, WriteMemo, &error))
        WriteMemo->document()->setModified(false);
    else
        ShowFileError(error);
}
