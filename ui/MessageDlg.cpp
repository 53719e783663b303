/*
 * Builds the program's message dialog and the service that routes plain-logic messages to it. Each
 * dialog creates all eight buttons up front, hidden. setMessage fills the heading and the text,
 * then layOut measures the text lines, asks LayoutMessageDialog for a plan and shows only the
 * planned buttons at their places. showEvent moves the dialog to the planned spot and focuses the
 * first shown button in TabOrder, and reject maps Escape to a shown button's result. xMessageDlg
 * makes one dialog per message and hands the keys back afterwards.
 */
#include "MessageDlg.h"

#include "Decorative.h"
#include "MessageColours.h"
#include "Style.h"
#include "ViewMemo.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Focus goes to the first shown button in this order.
constexpr std::array<tMsgDlgBtn, 8> TabOrder = {mbOK, mbCancel, mbYes, mbNo, mbHelp, mbAbort, mbRetry, mbIgnore};

// The result bound to a button flag in MsgButtons; mrNone for the help button or for a flag not in
// the table.
int msgButtonResult(tMsgDlgBtn flag)
{
    for (const MsgButtonInfo &info : MsgButtons)
        if (info.flag == flag)
            return info.result;
    return mrNone;
}

// Without a primary screen the layout is planned for 800 by 600.
QSize screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(800, 600);
}

} // namespace

// Any other kind gives an empty heading, which setMessage names "Meldung".
QString TxMsgDlg::headingText(quint8 kind)
{
    switch (kind) {
    case mkWarning:
        return QStringLiteral("  Achtung:");
    case mkError:
        return QStringLiteral("  Fehlermeldung: ");
    case mkInformation:
        return QStringLiteral("  Hinweis:");
    case mkConfirmation:
        return QStringLiteral("  Bitte bestätigen Sie: ");
    default:
        return QString();
    }
}

TxMsgDlg::TxMsgDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("xMsgDlg"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QString());
    setModal(true);
    Style::fillBackground(this, MessageColours::Form);
    resize(MsgDlgDesignWidth, MsgDlgDesignHeight);

    pn_top = new QLabel(this);
    pn_top->setObjectName(QStringLiteral("pn_top"));
    pn_top->setFont(Style::pixelFont(QStringLiteral("Comic Sans MS"), 24, true));
    pn_top->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pn_top->setFixedHeight(MsgDlgTopBand);
    Style::fillBackground(pn_top, MessageColours::Heading);
    QPalette headingPalette = pn_top->palette();
    headingPalette.setColor(QPalette::WindowText, MessageColours::HeadingText);
    pn_top->setPalette(headingPalette);

    Memo = new tViewMemo(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setFont(Style::pixelFont(QStringLiteral("Comic Sans MS"), 21, true));
    Memo->setLineAlignment(Qt::AlignHCenter);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette memoPalette = Memo->palette();
    memoPalette.setColor(QPalette::Base, MessageColours::Band);
    memoPalette.setColor(QPalette::Text, MessageColours::Text);
    Memo->setPalette(memoPalette);

    pn_bottom = new QWidget(this);
    pn_bottom->setObjectName(QStringLiteral("pn_bottom"));
    pn_bottom->setFixedHeight(MsgDlgBottomBand);
    Style::fillBackground(pn_bottom, MessageColours::Band);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pn_top);
    layout->addWidget(Memo, 1);
    layout->addWidget(pn_bottom);

    const QFont buttonFont = Style::pixelFont(QStringLiteral("Arial"), 13, true);
    // Each of the eight buttons is made once and kept hidden; layOut shows those a message asks
    // for. The help button's result is mrNone, so it gets no handler and does not close the
    // dialog.
    for (const MsgButtonInfo &info : MsgButtons) {
        auto *b = new QPushButton(QString::fromUtf8(info.caption), pn_bottom);
        b->setObjectName(QLatin1String(info.name));
        Style::styleButton(b, MessageColours::Button, buttonFont);
        // Return presses the button that has the focus, so that Return on
        // "Nein" answers No; the first button is the default until then.
        b->setAutoDefault(true);
        b->setFocusPolicy(Qt::StrongFocus);
        b->hide();
        const int result = info.result;
        if (result != mrNone)
            connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        m_buttons.insert(info.flag, b);
    }
    // Chains the tab order pairwise along TabOrder, so Tab moves in the same order in which focus
    // is first given.
    for (std::size_t i = 1; i < TabOrder.size(); ++i)
        setTabOrder(m_buttons.value(TabOrder[i - 1]), m_buttons.value(TabOrder[i]));
}

void TxMsgDlg::setMessage(const QString &text, quint8 kind, tMsgDlgButtons buttons)
{
    pn_top->setText(headingText(kind));
    // The dialog has no caption: it is named by its heading, without the colon.
    QString heading = headingText(kind).trimmed();
    if (heading.endsWith(QLatin1Char(':')))
        heading.chop(1);
    // For mkWarning, "  Achtung:" is trimmed and loses its colon, giving "Achtung".
    setAccessibleName(heading.isEmpty() ? QStringLiteral("Meldung") : heading);
    // The text goes into the memo first: layOut measures the memo's lines, and the description
    // below reads them.
    fillText(text);
    layOut(buttons);
    // A screen reader reads the text with the dialog's name.
    setAccessibleDescription(Memo->lines().join(QLatin1Char('\n')).trimmed());
}

void TxMsgDlg::fillText(const QString &text)
{
    QStringList lines;
    try {
        lines = SplitMessageLines(text);
    } catch (...) {
        // Too large to split: show it as one line rather than not at all.
        lines = QStringList{text};
    }
    Memo->setLines(lines);
}

void TxMsgDlg::layOut(tMsgDlgButtons buttons)
{
    const QFontMetrics metrics(Memo->font());
    QList<int> widths;
    for (const QString &line : Memo->lines())
        widths.append(metrics.horizontalAdvance(line));
    m_geometry = LayoutMessageDialog(widths, metrics.height(), buttons, screenSize());

    // Every button is hidden first, so a dialog given a smaller set shows none of the earlier
    // ones.
    for (QPushButton *b : std::as_const(m_buttons))
        b->hide();
    for (qsizetype k = 0; k < m_geometry.buttons.size(); ++k) {
        QPushButton *b = m_buttons.value(m_geometry.buttons.at(k));
        b->setGeometry(m_geometry.buttonLefts.at(k), MsgDlgButtonTop, m_geometry.buttonWidth, MsgDlgButtonHeight);
        b->show();
    }
    // Fixed to the plan, so the layout cannot stretch the dialog past the computed width and
    // height.
    setFixedSize(m_geometry.width, m_geometry.height);
    move(m_geometry.left, m_geometry.top);
}

void TxMsgDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The planned position is applied again once the dialog is shown, on top of the move in
    // layOut.
    move(m_geometry.left, m_geometry.top);
    // For a Yes/No/Cancel message, "Abbrechen" comes before "Ja" in TabOrder and takes both the
    // focus and the default.
    for (tMsgDlgBtn flag : TabOrder) {
        QPushButton *b = m_buttons.value(flag);
        if (b->isVisibleTo(this)) {
            b->setDefault(true);
            b->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

void TxMsgDlg::reject()
{
    // Escape answers as the button that cancels: "Abbrechen", else "Nein",
    // else "Abbruch"; a message with one button as that button.
    for (tMsgDlgBtn flag : {mbCancel, mbNo, mbAbort}) {
        if (m_buttons.value(flag)->isVisibleTo(this)) {
            done(msgButtonResult(flag));
            return;
        }
    }
    // With OK alone, none of the loop's buttons is shown and Escape answers mrOk; with Help alone
    // its result is mrNone, so the answer falls through to mrCancel.
    if (m_geometry.buttons.size() == 1 && msgButtonResult(m_geometry.buttons.first()) != mrNone) {
        done(msgButtonResult(m_geometry.buttons.first()));
        return;
    }
    done(mrCancel);
}

int xMessageDlg(const QString &text, quint8 kind, tMsgDlgButtons buttons, int /*helpContext*/)
{
    // A guarded pointer, as the active window may be closed while the dialog's modal loop runs; it
    // then reads null.
    const QPointer<QWidget> window = QApplication::activeWindow();
    int result = mrNone;
    {
        TxMsgDlg dialog(window);
        dialog.setMessage(text, kind, buttons);
        result = dialog.exec();
    }
    // The keys go back to the window the message came from, also where no
    // window manager hands them back.
    if (window && window->isVisible())
        window->activateWindow();
    return result;
}

namespace {

class DialogMessageService : public MessageService
{
public:
    int message(const QString &text, quint8 kind, tMsgDlgButtons buttons, int helpContext) override
    {
        return xMessageDlg(text, kind, buttons, helpContext);
    }
    void plainMessage(const QString &text) override
    {
        const QPointer<QWidget> window = QApplication::activeWindow();
        // Plain text uses the platform's message box rather than TxMsgDlg.
        QMessageBox box(QMessageBox::Information, QStringLiteral("Kopf-Werk"), text, QMessageBox::Ok, window);
        // The sign beside the text says nothing the text does not.
        MarkDecorative(box.findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label")));
        box.button(QMessageBox::Ok)->setMinimumHeight(24); // a target a tremor can hit
        box.exec();
        if (window && window->isVisible())
            window->activateWindow();
    }
};

} // namespace

void InstallDialogMessageService()
{
    // A static instance, so the pointer handed to setMessageService stays valid for the rest of
    // the program.
    static DialogMessageService service;
    setMessageService(&service);
}
