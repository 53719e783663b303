#include "StatusPage.h"

#include "Messages.h"
#include "ScreenText.h"
#include "Style.h"

#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace {

// "&Weiter" stays the page's default, pressed by Return wherever no other
// button has the focus; on "Hilfe" or "Zurück" Return presses that button
// (Style::statusButton).
QPushButton *statusButton(QWidget *bar, const char *name, const QString &caption, const QString &spoken)
{
    QPushButton *button = Style::statusButton(bar, name, caption, spoken);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TStatusPage::TStatusPage(const QString &name, const QString &helpKey, int backResult, QWidget *parent)
    : QDialog(parent), m_helpKey(helpKey), m_backResult(backResult)
{
    setObjectName(name);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Style::fillBackground(this, Style::Background);

    StatusPanel = new QWidget(this);
    Style::makeStatusPanel(StatusPanel);

    HelpBtn = statusButton(StatusPanel, "HelpBtn", QStringLiteral("&Hilfe"), QStringLiteral("Hilfe"));
    CancelBtn = statusButton(StatusPanel, "CancelBtn", QStringLiteral("&Zurück"), QStringLiteral("Zurück"));
    OKBtn = statusButton(StatusPanel, "OKBtn", QStringLiteral("&Weiter"), QStringLiteral("Weiter"));
    OKBtn->setDefault(true);
    connect(HelpBtn, &QPushButton::clicked, this, &TStatusPage::HelpBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TStatusPage::CancelBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TStatusPage::OKBtnClick);

    if (const QScreen *screen = this->screen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

void TStatusPage::HelpBtnClick()
{
    if (m_services.help)
        m_services.help(helpKey());
    focusTarget()->setFocus();
}

void TStatusPage::CancelBtnClick()
{
    done(m_backResult);
}

void TStatusPage::OKBtnClick()
{
    done(mrOk);
}

void TStatusPage::reject()
{
    done(mrCancel);
}

QWidget *TStatusPage::focusTarget() const
{
    return OKBtn;
}

void TStatusPage::showEvent(QShowEvent *event)
{
    // A page coming back from the task bar keeps what it shows; only a real
    // opening runs the show handler.
    if (!event->spontaneous()) {
        placeStatusButtons();
        FormShow();
        // The page's texts are read with its name and with the control the
        // focus starts on.
        DescribeScreen(this, focusTarget(), ShownText(this, StatusPanel));
    }
    QDialog::showEvent(event);
    focusTarget()->setFocus();
}

void TStatusPage::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeStatusButtons();
}

void TStatusPage::placeStatusButtons()
{
    const int bar = StatusPanel->height();
    StatusPanel->setGeometry(0, height() - bar, width(), bar);
    const int middle = StatusPanel->width() / 2 - CancelBtn->width() / 2;
    const int top = (bar - CancelBtn->height()) / 2;
    CancelBtn->move(middle, top);
    HelpBtn->move(middle - Style::EdgeButtonMargin - HelpBtn->width(), top);
    OKBtn->move(middle + CancelBtn->width() + Style::EdgeButtonMargin, top);
}
