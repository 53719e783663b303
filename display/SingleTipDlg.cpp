/*
 * Builds and runs the full-screen tips dialog: a heading strip on top, a read-only rich-text
 * comment box in the middle and a status bar with "&Weiter" at the bottom, laid out again on every
 * resize by placeControls. Each non-spontaneous show runs FormShow, which judges the session's day
 * lists afresh into m_scores, sets title and heading for the session's tip area and hands the
 * chosen comment to showComment. The comment is either a list of plain centred lines or a
 * rich-text page loaded into the box's document. Both "&Weiter" and reject end the dialog with
 * mrOk.
 */
#include "SingleTipDlg.h"

#include "MediaCatalogue.h"
#include "Messages.h"
#include "PictureKey.h"
#include "RtfReader.h"
#include "ScreenText.h"
#include "Style.h"
#include "TestRun.h"
#include "ViewRichEdit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Height in pixels of the heading strip; the comment box starts right under it, and the test
// button is centred vertically in it.
constexpr int TopPanelHeight = 46;
// Pixel size of the bold comment face, used for both the heading strip and the comment box.
constexpr int CommentFontPixels = 23;
// Gap between the right edge of the status bar and the "&Weiter" button.
constexpr int OkRightMargin = 15;
const QString TestFileFilter = QStringLiteral("Rich Text Files (*.rtf);;all Files (*)");

} // namespace

// Parents the dialog on the open modal window, else on the active window, so the tips appear above
// whatever asked for them; exec blocks until done is called and returns its value.
int ShowTips(const Session &session)
{
    QWidget *caller = QApplication::activeModalWidget();
    if (!caller)
        caller = QApplication::activeWindow();
    TSingleTipDlg window(session, caller);
    return window.exec();
}

TSingleTipDlg::TSingleTipDlg(const Session &session, QWidget *parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("SingleTipDlg"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Style::fillBackground(this, Style::Background);

    pn_Top = new QLabel(this);
    pn_Top->setObjectName(QStringLiteral("pn_Top"));
    pn_Top->setAlignment(Qt::AlignCenter);
    pn_Top->setFont(Style::pixelFont(QString::fromLatin1(Style::CommentFontFamily), CommentFontPixels, true));
    pn_Top->setProperty(Style::PanelProperty, true);
    Style::fillBackground(pn_Top, Style::StatusBar);
    QPalette topPalette = pn_Top->palette();
    topPalette.setColor(QPalette::WindowText, Style::Silver);
    pn_Top->setPalette(topPalette);
    pn_Top->setAccessibleName(QStringLiteral("Tagestipp"));

    testBtn = new QPushButton(QStringLiteral("Test: Datei laden"), pn_Top);
    testBtn->setObjectName(QStringLiteral("testBtn"));
    testBtn->setAccessibleName(testBtn->text());
    // Without auto-default, the test button would take Return over from the default "&Weiter"
    // whenever it has the focus.
    testBtn->setAutoDefault(false);
    PressWithReturn(testBtn, {testBtn});
    testBtn->resize(150, 30);
    Style::styleButton(testBtn);
    // Stays hidden until FormShow finds a test run.
    testBtn->hide();
    connect(testBtn, &QPushButton::clicked, this, &TSingleTipDlg::testBtnClick);

    RichEdit = new TViewRichEdit(this);
    RichEdit->setObjectName(QStringLiteral("RichEdit"));
    RichEdit->setAccessibleName(QStringLiteral("Kommentar des Detektivbüros"));
    RichEdit->setReadOnly(true);
    // No text interaction and no focus: the box only displays, so Tab and Return stay with the
    // buttons.
    RichEdit->setTextInteractionFlags(Qt::NoTextInteraction);
    RichEdit->setFocusPolicy(Qt::NoFocus);
    RichEdit->setFrameShape(QFrame::NoFrame);
    RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit->setFont(
        Style::pixelFont(QString::fromLatin1(Style::CommentFontFamily), CommentFontPixels, true));
    QPalette commentPalette = RichEdit->palette();
    commentPalette.setColor(QPalette::Base, Style::Background);
    commentPalette.setColor(QPalette::Text, Qt::white);
    RichEdit->setPalette(commentPalette);

    StatusPanel = new QWidget(this);
    Style::makeStatusPanel(StatusPanel);

    OKBtn = new QPushButton(QStringLiteral("&Weiter"), StatusPanel);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setAccessibleName(Style::spokenName(OKBtn->text(), QString()));
    OKBtn->setDefault(true);
    OKBtn->resize(150, 30);
    Style::styleButton(OKBtn);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });

    // Never shown: it only records which area the window speaks about.
    XGroup = new QGroupBox(this);
    XGroup->setObjectName(QStringLiteral("XGroup"));
    XGroup->setAccessibleName(QStringLiteral("Arbeitsbereich"));
    auto *column = new QVBoxLayout(XGroup);
    XGroupItems = new QButtonGroup(XGroup);
    // One hidden radio item per tip area, given the id area - 1, so selectArea(area - 1) finds the
    // item of the session's area.
    for (int area = WordTipArea; area <= MemoTipArea; ++area) {
        auto *item = new QRadioButton(TipAreaName(area), XGroup);
        item->setAccessibleName(TipAreaName(area));
        column->addWidget(item);
        XGroupItems->addButton(item, area - 1);
    }
    XGroup->hide();

    // Filling the screen's available area before maximising gives the first placeControls real
    // sizes to work with.
    if (const QScreen *screen = this->screen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    placeControls();
}

// Stacks the parts top to bottom: heading strip of TopPanelHeight, comment box, status bar; qMax
// keeps the box height at zero rather than negative when the window is lower than both bars
// together.
void TSingleTipDlg::placeControls()
{
    const int w = width();
    const int h = height();
    pn_Top->setGeometry(0, 0, w, TopPanelHeight);
    StatusPanel->setGeometry(0, h - Style::StatusBarHeight, w, Style::StatusBarHeight);
    RichEdit->setGeometry(0, TopPanelHeight, w, qMax(0, h - TopPanelHeight - Style::StatusBarHeight));
    // Example: a 150-wide button in a 1000-wide status bar lands at x = 1000 - 150 - 15 = 835,
    // centred vertically in the bar.
    OKBtn->move(StatusPanel->width() - OKBtn->width() - OkRightMargin,
                (Style::StatusBarHeight - OKBtn->height()) / 2);
    testBtn->move(Style::EdgeButtonMargin, (TopPanelHeight - testBtn->height()) / 2);
}

void TSingleTipDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window coming back from the task bar shows what it showed; only a
    // real opening judges the day afresh.
    if (!event->spontaneous()) {
        FormShow();
        // The tip is read with the screen and with "&Weiter".
        DescribeScreen(this, OKBtn, ShownText(this, StatusPanel));
    }
    // Focus goes to "&Weiter" on every show, spontaneous or not, so Return always closes the
    // window.
    OKBtn->setFocus();
}

void TSingleTipDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeControls();
}

void TSingleTipDlg::reject()
{
    done(mrOk);
}

void TSingleTipDlg::FormShow()
{
    placeControls();
    // Whether the test button appears is checked again at every opening.
    testBtn->setVisible(TestRun());

    const int area = m_session.tips.area;
    m_scores = tTipScores{};
    setWindowTitle(TipAreaName(area));
    // Scores are judged from the session's day lists as they stand at this opening.
    m_scores = DayScores(m_session.dayLists());

    // Cleared first, so a comment of kind Nothing leaves the box empty instead of showing the
    // previous one.
    RichEdit->clear();
    selectArea(area - 1);
    const QString heading = TipHeading(area);
    // An empty heading leaves the strip with its previous text and spoken name.
    if (!heading.isEmpty()) {
        pn_Top->setText(heading);
        pn_Top->setAccessibleName(heading);
    }
    showComment(TipComment(area, m_scores.of(area), TipPick(m_session, area), m_session.traineeName()));
}

void TSingleTipDlg::selectArea(int index)
{
    if (QAbstractButton *item = XGroupItems->button(index)) {
        item->setChecked(true);
        return;
    }
    // An exclusive group keeps one item checked; for an unknown area none is.
    XGroupItems->setExclusive(false);
    for (QAbstractButton *item : XGroupItems->buttons())
        item->setChecked(false);
    XGroupItems->setExclusive(true);
}

void TSingleTipDlg::showComment(const tTipComment &comment)
{
    switch (comment.kind) {
    case tTipComment::Kind::Nothing:
        return;
    case tTipComment::Kind::Lines: {
        // The box's own font is bold for the tip pages; the agency's remarks
        // are written in the plain face, each line centred on its own.
        QTextCharFormat plain;
        plain.setFontWeight(QFont::Normal);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        QTextCursor cursor(RichEdit->document());
        // The first line takes the block the cleared document already has, each later one a new
        // block, so no empty paragraph leads the comment.
        for (qsizetype i = 0; i < comment.lines.size(); ++i) {
            if (i == 0) {
                cursor.setBlockFormat(centred);
                cursor.setBlockCharFormat(plain);
            } else {
                cursor.insertBlock(centred, plain);
            }
            cursor.insertText(comment.lines.at(i), plain);
        }
        break;
    }
    case tTipComment::Kind::Page: {
        QString error;
        // A page that fails to load leaves an empty box and shows the reader's error text.
        if (!LoadRtfFile(comment.page, RichEdit->document(), &error)) {
            RichEdit->clear();
            ShowFileError(error);
        }
        break;
    }
    }
    // Every comment starts at its top, whatever position was scrolled to before.
    RichEdit->verticalScrollBar()->setValue(0);
}

void TSingleTipDlg::testBtnClick()
{
    QFileDialog dialog(this, QString(), HlpPath, TestFileFilter);
    dialog.setObjectName(QStringLiteral("TestFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("rtf"));
    // Cancelling or choosing nothing leaves the current comment as it is.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString error;
    // When the reader gives no reason for a failure, the plain word "Fehler" is shown.
    if (!LoadRtfFile(dialog.selectedFiles().constFirst(), RichEdit->document(), &error))
        ShowPlainMessage(error.isEmpty() ? QStringLiteral("Fehler") : error);
}
