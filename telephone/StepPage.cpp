/*
 * Builds the common frame of the pages before a run, and the helpers those pages use for their
 * choices and texts. The constructor lays down the status panel with three buttons wired to
 * HelpBtnClick, CancelBtnClick and OKBtnClick, which subclasses may override, and then maximises
 * the page. Each real opening places the buttons, runs the subclass's FormShow and only then gives
 * the focus to focusTarget; every resize places the buttons again. ChoiceItem and addStoryMemo
 * give the pages wide radio rows and story texts in the bold font from StepFont.
 */
#include "StepPage.h"

#include "Messages.h"
#include "Style.h"
#include "ViewMemo.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>

namespace {

// Pixel size of the story text that addStoryMemo sets up.
constexpr int StoryFontPixels = 24;

// Only "&Weiter" answers Enter, also when one of the others has the focus
// after a click.
QPushButton *statusButton(QWidget *bar, const char *name, const QString &caption, const QString &spoken)
{
    // In a QDialog a focused auto-default button takes over Enter; with that switched off, Enter
    // stays with the one button the constructor makes default.
    QPushButton *button = Style::statusButton(bar, name, caption, spoken);
    button->setAutoDefault(false);
    return button;
}

// QAbstractButton asks hitButton whether a press at a point counts as a click; answering with the
// whole rectangle makes the entire row clickable.
class WideRadioButton : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

} // namespace

QRadioButton *ChoiceItem(const QString &name, QWidget *parent)
{
    auto *item = new WideRadioButton(parent);
    item->setObjectName(name);
    return item;
}

QFont StepFont(int pixels)
{
    return Style::pixelFont(QString::fromLatin1(Style::CommentFontFamily), pixels, true);
}

TStepPage::TStepPage(const QString &name, const QString &helpKey, QWidget *parent)
    : QDialog(parent), m_helpKey(helpKey)
{
    // The object name is the page name the subclass passes in.
    setObjectName(name);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Style::fillBackground(this, Style::Background);

    StatusPanel = new QWidget(this);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    StatusPanel->setAccessibleName(QStringLiteral("Statusleiste"));
    StatusPanel->setProperty(Style::PanelProperty, true);
    Style::fillBackground(StatusPanel, Style::StatusBar);

    HelpBtn = statusButton(StatusPanel, "HelpBtn", QStringLiteral("&Hilfe"), QStringLiteral("Hilfe"));
    CancelBtn = statusButton(StatusPanel, "CancelBtn", QStringLiteral("&Zurück"), QStringLiteral("Zurück"));
    OKBtn = statusButton(StatusPanel, "OKBtn", QStringLiteral("&Weiter"), QStringLiteral("Weiter"));
    // OKBtn is the only default button, so Enter presses it whatever has the focus.
    OKBtn->setDefault(true);
    connect(HelpBtn, &QPushButton::clicked, this, &TStepPage::HelpBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TStepPage::CancelBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TStepPage::OKBtnClick);

    // The page takes the screen's available area as its normal geometry as well as being
    // maximised.
    if (const QScreen *screen = this->screen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

void TStepPage::HelpBtnClick()
{
    // The launcher stays empty until setServices hands one over; without it the click only moves
    // the focus back.
    if (m_services.help)
        m_services.help(helpKey());
    // The focus goes back from the clicked button to the page's own target.
    focusTarget()->setFocus();
}

void TStepPage::CancelBtnClick()
{
    done(mrCancel);
}

void TStepPage::OKBtnClick()
{
    done(mrOk);
}

// Escape and the close box both arrive here; sending them to done(mrCancel) gives them the same
// result as "&Zurück".
void TStepPage::reject()
{
    done(mrCancel);
}

QWidget *TStepPage::focusTarget() const
{
    return OKBtn;
}

tViewMemo *TStepPage::addStoryMemo(const QString &name, const QRect &bounds)
{
    auto *memo = new tViewMemo(this);
    memo->setObjectName(name);
    memo->setAccessibleName(QStringLiteral("Einleitung"));
    // Whatever tries to give the text the focus gives it to "&Weiter".
    memo->setFocusProxy(OKBtn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setFont(StepFont(StoryFontPixels));
    // Base is the colour behind a text view's text; the page blue there makes the story seem
    // printed on the page itself.
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, Style::Background);
    palette.setColor(QPalette::Text, Qt::white);
    memo->setPalette(palette);
    memo->setLineAlignment(Qt::AlignHCenter);
    memo->setGeometry(bounds);
    return memo;
}

void TStepPage::showEvent(QShowEvent *event)
{
    // A page coming back from the task bar keeps what it shows; only a real
    // opening runs the show handler.
    if (!event->spontaneous()) {
        // The buttons are placed before FormShow, so the show handler already finds them at their
        // final places.
        placeStatusButtons();
        FormShow();
    }
    QDialog::showEvent(event);
    // The focus is set after the base handler has run, so the page's own target is where it ends
    // up.
    focusTarget()->setFocus();
}

void TStepPage::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeStatusButtons();
}

void TStepPage::placeStatusButtons()
{
    // The panel spans the full width at the bottom. Cancel is centred, and the other two buttons
    // sit one margin away on either side. Example: with a panel 800 wide and buttons 100 wide,
    // Cancel spans 350 to 450, HelpBtn ends one margin before 350, and OKBtn starts one margin
    // after 450.
    StatusPanel->setGeometry(0, height() - Style::StatusBarHeight, width(), Style::StatusBarHeight);
    const int middle = StatusPanel->width() / 2 - CancelBtn->width() / 2;
    const int top = (Style::StatusBarHeight - CancelBtn->height()) / 2;
    CancelBtn->move(middle, top);
    HelpBtn->move(middle - Style::EdgeButtonMargin - HelpBtn->width(), top);
    OKBtn->move(middle + CancelBtn->width() + Style::EdgeButtonMargin, top);
}
