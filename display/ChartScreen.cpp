/*
 * Base dialog for the result chart screens. The constructor builds the grey background and a
 * status bar with three buttons. showEvent has the subclass fill its charts, lays everything out
 * and describes the screen for accessibility, and each resize repeats the layout. Subclasses
 * supply fillCharts, layOutCharts and printedCharts, and printing stamps the header with the
 * current time.
 */
#include "ChartScreen.h"

#include "Clock.h"
#include "ScreenText.h"
#include "Style.h"

#include <QPushButton>
#include <QScreen>

TChartScreen::TChartScreen(const QString &name, QWidget *parent) : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Ergebnisse"));
    Style::fillBackground(this, QColor(192, 192, 192));

    StatusPanel = new QWidget(this);
    Style::makeStatusPanel(StatusPanel);
    PrintBtn = Style::statusButton(StatusPanel, "PrintBtn", QStringLiteral("&Drucken"),
                                   QStringLiteral("Ergebnisse drucken"));
    CommentBtn = Style::statusButton(StatusPanel, "CommentBtn", QStringLiteral("&Tipps"),
                                     QStringLiteral("Tipps zum Ergebnis zeigen"));
    OKBtn = Style::statusButton(StatusPanel, "OKBtn", QStringLiteral("&Schließen"),
                                QStringLiteral("Ergebnisse schließen"));
    // Only the close button reacts to Enter; the other two are kept from becoming the default when
    // they take focus.
    PrintBtn->setAutoDefault(false);
    CommentBtn->setAutoDefault(false);
    OKBtn->setDefault(true);
    connect(PrintBtn, &QPushButton::clicked, this, &TChartScreen::PrintBtnClick);
    connect(CommentBtn, &QPushButton::clicked, this, &TChartScreen::CommentBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    // The geometry is set to the screen's available area as well as asking for the maximised
    // state. Without a screen, only the maximised state is asked for.
    if (const QScreen *screen = this->screen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

QString TChartScreen::printHeader() const
{
    return PrintHeader(m_traineeName, CurrentDateTime());
}

void TChartScreen::PrintBtnClick()
{
    PrintChartsWithDialog(this, printHeader(), printedCharts());
}

void TChartScreen::CommentBtnClick()
{
    if (m_tips)
        m_tips();
}

void TChartScreen::showEvent(QShowEvent *event)
{
    // The charts are filled before the layout and the description, so both work from the current
    // result.
    fillCharts();
    layOut();
    // The charts' descriptions are read with the screen and its first button.
    DescribeScreen(this, OKBtn, ShownText(this, StatusPanel));
    QDialog::showEvent(event);
    // Focus is set after the base showEvent, so the close button holds it once the dialog is
    // visible.
    OKBtn->setFocus();
}

void TChartScreen::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layOut();
}

void TChartScreen::layOut()
{
    const int w = width();
    const int h = height();
    const int bar = StatusPanel->height();
    StatusPanel->setGeometry(0, h - bar, w, bar);
    // The buttons are centred vertically in the bar, for example a 40-pixel bar and a 24-pixel
    // button give top 8. Tips sits in the middle, with Print to its left and Close to its right,
    // each one margin apart.
    const int top = (bar - CommentBtn->height()) / 2;
    const int middle = w / 2 - CommentBtn->width() / 2;
    CommentBtn->move(middle, top);
    PrintBtn->move(middle - Style::EdgeButtonMargin - PrintBtn->width(), top);
    OKBtn->move(middle + CommentBtn->width() + Style::EdgeButtonMargin, top);
    // The charts get the full width and everything above the status bar.
    layOutCharts(QRect(0, 0, w, h - bar));
}
