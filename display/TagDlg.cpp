/*
 * Runs the day-results dialog: two feedback pages stacked on one rectangle, of which GroupClick
 * keeps one visible, a strip with the two-item choice below them and a status bar with print,
 * explanations and back buttons. Every real opening calls FormShow, which pulls results from
 * m_source, computes the data of both pages and shows the word and picture page. Printing draws
 * the chosen page black on white inside PrintArea under a header line and then restores the screen
 * colours. The source is a function, so the dialog can read a live session, fixed results or
 * nothing.
 */
#include "TagDlg.h"

#include "Announce.h"
#include "ChartPrinting.h"
#include "ChoiceArrows.h"
#include "Clock.h"
#include "KatFeedback.h"
#include "Messages.h"
#include "ScreenText.h"
#include "SeqFeedback.h"
#include "Style.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>

namespace {

// Height of the strip holding the choice; it shrinks to what is left when the window is lower.
constexpr int RightPanelHeight = 55;
constexpr int GroupFontPixels = 15;

// The printed page's area for the feedback: an eighth of the page free on
// every side.
QRect PrintArea(QSize page)
{
    // For an 800 x 600 page the corners are (100, 75) and (700, 525) - (1, 1) = (699, 524), a 600
    // x 450 rectangle, since QRect counts both corner points.
    return QRect(QPoint(page.width() / 8, page.height() / 8),
                 QPoint(7 * page.width() / 8, page.height() - page.height() / 8) - QPoint(1, 1));
}

} // namespace

TTagDlg::TTagDlg(const ExerciseServices &services, QWidget *parent) : QDialog(parent), m_services(services)
{
    setObjectName(QStringLiteral("TagDlg"));
    setWindowTitle(QStringLiteral("aktuelle Ergebnisse"));
    Style::fillBackground(this, PageBackground);

    KatFeed = new tKatFeedback(this);
    KatFeed->setObjectName(QStringLiteral("KatFeed"));
    KatFeed->setColor(PageBackground);
    KatFeed->setLineHeight(17);
    KatFeed->setTextColor(KatTextColour);
    KatFeed->setFont(Style::pixelFont(QStringLiteral("Arial"), 11));
    // Each page reads its values out as its description; Tab reaches the
    // page that is shown (a hidden one takes no focus), so its values can
    // be read again at any time.
    KatFeed->setFocusPolicy(Qt::StrongFocus);

    SeqFeed = new SeqFeedback(this);
    SeqFeed->setObjectName(QStringLiteral("SeqFeed"));
    SeqFeed->setColor(PageBackground);
    SeqFeed->setLineHeight(16);
    SeqFeed->setTextColor(SeqTextColour);
    SeqFeed->setCircleRadius(10);
    SeqFeed->setFont(Style::pixelFont(QStringLiteral("Arial"), 11));
    SeqFeed->setFocusPolicy(Qt::StrongFocus);

    RightPanel = new QWidget(this);
    RightPanel->setObjectName(QStringLiteral("RightPanel"));
    RightPanel->setProperty(Style::PanelProperty, true);
    Style::fillBackground(RightPanel, Style::StatusBar);

    Group = new QGroupBox(RightPanel);
    Group->setObjectName(QStringLiteral("Group"));
    Group->setAccessibleName(QStringLiteral("Ergebnisse zeigen für"));
    // White captions through the palette: a style sheet colour would also
    // paint the dot of the chosen item white on its white circle.
    const QFont groupFont = Style::pixelFont(QStringLiteral("Arial"), GroupFontPixels, true);
    Group->setFont(groupFont);
    QPalette groupPalette = Group->palette();
    groupPalette.setColor(QPalette::WindowText, GroupTextColour);
    Group->setPalette(groupPalette);
    auto *columns = new QHBoxLayout(Group);
    columns->setContentsMargins(12, 2, 12, 2);
    GroupItems = new QButtonGroup(Group);
    const QStringList items{QStringLiteral("Wort-Fahndung / Bild-Fahndung"),
                            QStringLiteral("Telefonvermittlung / Memo-Protokoll")};
    for (int k = 0; k < items.size(); ++k) {
        auto *item = new QRadioButton(items[k], Group);
        item->setObjectName(QStringLiteral("GroupItem") + QString::number(k));
        item->setAccessibleName(items[k]);
        item->setFont(groupFont);
        item->setPalette(groupPalette);
        item->setMinimumHeight(24); // a target a tremor can hit
        columns->addWidget(item, 1);
        GroupItems->addButton(item, k);
    }
    // idClicked fires for mouse and key choices but not for setChecked, so FormShow calls
    // GroupClick itself.
    connect(GroupItems, &QButtonGroup::idClicked, this, [this](int index) {
        GroupClick(index);
        // Choosing a page by keys says only "ausgewählt": its values are
        // spoken as it appears.
        const QWidget *page = shownPage();
        Announce(this, page->accessibleName() + QStringLiteral(": ") + page->accessibleDescription());
    });
    SelectWithArrows(GroupItems);

    StatusPanel = new QWidget(this);
    Style::makeStatusPanel(StatusPanel);
    PrintBtn = Style::statusButton(StatusPanel, "PrintBtn", QStringLiteral("&Drucken"),
                                   QStringLiteral("Angezeigte Ergebnisse drucken"));
    TipBtn = Style::statusButton(StatusPanel, "TipBtn", QStringLiteral("&Tagestipp"),
                                 QStringLiteral("Erklärungen zu den Tagesergebnissen"));
    OKBtn = Style::statusButton(StatusPanel, "OKBtn", QStringLiteral("&Zurück"),
                                QStringLiteral("Tagesergebnisse schließen"));
    PrintBtn->setAutoDefault(false);
    TipBtn->setAutoDefault(false);
    // Hidden until FormShow sets its caption and shows it.
    TipBtn->hide();
    OKBtn->setDefault(true);
    connect(PrintBtn, &QPushButton::clicked, this, &TTagDlg::PrintBtnClick);
    connect(TipBtn, &QPushButton::clicked, this, &TTagDlg::TipBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });

    // Until a source is set, every opening computes from empty results.
    m_source = [] { return tDayResultsSource(); };

    if (const QScreen *screen = this->screen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    placeControls();
}

void TTagDlg::setSource(std::function<tDayResultsSource()> source)
{
    // An empty function falls back to the empty source, so m_source can always be called.
    if (source)
        m_source = std::move(source);
    else
        m_source = [] { return tDayResultsSource(); };
}

void TTagDlg::setSession(const Session &session)
{
    // The session is captured by reference and read at every opening, so it must outlive the
    // dialog or be replaced by another source first.
    m_source = [&session] { return SessionDayResults(session); };
}

void TTagDlg::setResults(const tDayResultsSource &results)
{
    // The results are copied once, so every opening shows the same values.
    m_source = [results] { return results; };
}

int TTagDlg::chosen() const
{
    // Answers -1 while no item is checked; printing then takes the word and picture page.
    return GroupItems->checkedId();
}

void TTagDlg::reject()
{
    done(mrCancel);
}

void TTagDlg::showEvent(QShowEvent *event)
{
    // A window coming back from the task bar shows what it showed; only a
    // real opening computes the day afresh.
    if (!event->spontaneous()) {
        // FormShow runs before the base show, so the pages already hold the new data when they are
        // first painted.
        FormShow();
    }
    QDialog::showEvent(event);
    // Focus moves to "&Zurück" only on a real opening; a window coming back keeps its focus.
    if (!event->spontaneous())
        OKBtn->setFocus();
}

void TTagDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeControls();
}

void TTagDlg::FormShow()
{
    TipBtn->setText(QStringLiteral("Erklärungen"));
    TipBtn->setAccessibleName(
        Style::spokenName(TipBtn->text(), QStringLiteral("Erklärungen zu den Tagesergebnissen")));
    TipBtn->setVisible(true);
    // Laid out after the caption changes, because placeControls centres the tips button by its
    // width.
    placeControls();
    computeInputs();
    // Every opening starts on the word and picture page, whatever was chosen before.
    GroupItems->button(0)->setChecked(true);
    GroupClick(0);
}

void TTagDlg::computeInputs()
{
    // The source is called once per opening; both pages are computed although only one is shown,
    // so switching pages needs no new computation.
    const tDayResultsSource results = m_source();
    m_name = results.User.Name;
    KatFeed->setData(ComputeKatFeedback(results.Summary, results.Lists, m_fontScale));
    SeqFeed->setData(ComputeSeqFeedback(results.Summary, results.Lists, m_fontScale));
}

// Stacks from the bottom: status bar, choice strip of up to RightPanelHeight, then both pages on
// the same remaining rectangle; e.g. h = 800 and a 40-high bar give client 760, the strip at y =
// 705 with height 55, and pages 705 high.
void TTagDlg::placeControls()
{
    const int w = width();
    const int h = height();
    const int bar = StatusPanel->height();
    StatusPanel->setGeometry(0, h - bar, w, bar);
    const int client = qMax(0, h - bar);
    const int rightHeight = qMin(RightPanelHeight, client);
    RightPanel->setGeometry(0, client - rightHeight, w, rightHeight);
    Group->setGeometry(RightPanel->rect().adjusted(8, 6, -8, -6));
    const QRect pages(0, 0, w, client - rightHeight);
    KatFeed->setGeometry(pages);
    SeqFeed->setGeometry(pages);

    // The tips button is centred; print sits to its left and back to its right, each
    // EdgeButtonMargin apart, all centred vertically in the bar.
    const int top = (bar - TipBtn->height()) / 2;
    const int tipLeft = (w - TipBtn->width()) / 2;
    TipBtn->move(tipLeft, top);
    PrintBtn->move(tipLeft - PrintBtn->width() - Style::EdgeButtonMargin, top);
    OKBtn->move(tipLeft + TipBtn->width() + Style::EdgeButtonMargin, top);
}

void TTagDlg::GroupClick(int index)
{
    // Any index other than 1, including -1, shows the word and picture page.
    const bool sequences = index == 1;
    KatFeed->setVisible(!sequences);
    SeqFeed->setVisible(sequences);
    // The shown page's values are read with the screen and its first
    // button, never the hidden page's: after a change of page, "Zurück"
    // reads the new one when the focus comes to it.
    DescribeScreen(this, OKBtn, shownPage()->accessibleDescription());
    update();
}

QWidget *TTagDlg::shownPage() const
{
    // Follows the hidden flag that GroupClick sets on SeqFeed.
    return SeqFeed->isHidden() ? static_cast<QWidget *>(KatFeed) : static_cast<QWidget *>(SeqFeed);
}

void TTagDlg::TipBtnClick()
{
    // Nothing happens when no help service was passed in.
    if (m_services.help)
        m_services.help(QStringLiteral("stat"));
}

QString TTagDlg::printHeader() const
{
    return PrintHeader(m_name, CurrentDateTime());
}

void TTagDlg::PrintBtnClick()
{
    PrintWithDialog(this, [this](QPrinter &printer, QString *error) { return printVisiblePage(printer, error); });
}

bool TTagDlg::printVisiblePage(QPrinter &printer, QString *error)
{
    // Set before begin, so the painter opens on a landscape page.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("Der Drucker konnte nicht gestartet werden.");
        return false;
    }
    // Size in device pixels of the printable area, the unit PrintArea and both page drawings use.
    const QSize page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    painter.fillRect(QRect(QPoint(0, 0), page), Qt::white);

    DrawPrintHeader(painter, page, printHeader());

    // The printed page follows the checked item rather than the visible widget.
    const bool sequences = chosen() == 1;
    // Both pages black on white for the paper, their own colours back after.
    const QColor katBack = KatFeed->Color();
    const QColor katText = KatFeed->TextColor();
    const QColor seqBack = SeqFeed->Color();
    const QColor seqText = SeqFeed->TextColor();
    KatFeed->setColor(Qt::white);
    KatFeed->setTextColor(Qt::black);
    SeqFeed->setColor(Qt::white);
    SeqFeed->setTextColor(Qt::black);
    if (sequences)
        SeqFeed->PrintFeedback(painter, PrintArea(page), page);
    else
        KatFeed->Print(painter, PrintArea(page), page);
    KatFeed->setColor(katBack);
    KatFeed->setTextColor(katText);
    SeqFeed->setColor(seqBack);
    SeqFeed->setTextColor(seqText);

    // A failing end is still reported as an error, after the screen colours have already been
    // restored.
    const bool ended = painter.end();
    if (!ended && error)
        *error = QStringLiteral("Der Druckauftrag konnte nicht abgeschlossen werden.");
    // Repaints the screen with the restored colours.
    update();
    return ended;
}
