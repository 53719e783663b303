#include "AbfragDlg.h"

#include "Announce.h"
#include "ChoiceArrows.h"
#include "MediaCatalogue.h"
#include "Messages.h"
#include "SearchRun.h"
#include "Style.h"
#include "TaskConfig.h"
#include "VerdictColours.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

constexpr QSize ButtonSize{150, 30};
constexpr QColor SoughtText{0, 255, 255};
// Disabled rows stay readable on the blue: the trainee reads the answer
// beside the marks after the list has been locked.
constexpr QColor LockedRowText{200, 210, 225};

const QString InvalidCategory = QStringLiteral("ungültige Kategorie");

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

QPixmap QueryPicture(const QString &fileName, QSize size)
{
    const QString path = MediaFile(BmpPath, fileName);
    const QString key = QStringLiteral("kwquery:%1:%2x%3").arg(path).arg(size.width()).arg(size.height());
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    if (!picture.load(path))
        return {};
    if (picture.size() != size)
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmapCache::insert(key, picture);
    return picture;
}

TQueryScreen::TQueryScreen(const tLook &look, const ExerciseServices &services, QWidget *parent)
    : QDialog(parent), m_services(services), m_look(look)
{
    setObjectName(look.name);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString());
    setAccessibleName(QStringLiteral("Abfrage"));
    Style::fillBackground(this, Style::Background);

    QuestionPanel = Style::caption(
        this, QStringLiteral("QuestionPanel"), QString(),
        Style::pixelFont(QString::fromLatin1(Style::CommentFontFamily), look.questionFontPixels, true),
        Qt::white);
    QuestionPanel->setAlignment(Qt::AlignCenter);
    QuestionPanel->setWordWrap(true);
    QuestionPanel->setProperty(Style::PanelProperty, true);
    Style::fillBackground(QuestionPanel, Style::StatusBar);
    QuestionPanel->resize(width(), look.questionHeight);

    const QFont verdictFont =
        Style::pixelFont(QString::fromLatin1(Style::ButtonFontFamily), look.verdictFontPixels, true);
    FeedLbl = Style::caption(this, QStringLiteral("FeedLbl"), QString(), verdictFont, VerdictRight);
    FeedKorrLbl = Style::caption(this, QStringLiteral("FeedKorrLbl"), QStringLiteral("Gesucht wurde:"),
                                 verdictFont, SoughtText);
    FeedKorrLbl->adjustSize();
    FeedLbl->hide();
    FeedKorrLbl->hide();

    StatusPanel = new QWidget(this);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    StatusPanel->setProperty(Style::PanelProperty, true);
    Style::fillBackground(StatusPanel, Style::StatusBar);
    StatusPanel->resize(width(), Style::StatusBarHeight);
    HelpBtn = Style::statusButton(StatusPanel, "HelpBtn", QStringLiteral("&Hilfe"),
                                  QStringLiteral("Hilfe zur Abfrage"));
    OKBtn = Style::statusButton(StatusPanel, "OKBtn", QStringLiteral("&Weiter"), QStringLiteral("Weiter"));
    // The query's buttons are narrower than the other status bars'.
    HelpBtn->resize(ButtonSize);
    OKBtn->resize(ButtonSize);
    HelpBtn->setAutoDefault(false);
    OKBtn->setDefault(true);
    connect(HelpBtn, &QPushButton::clicked, this, &TQueryScreen::HelpBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TQueryScreen::OKBtnClick);
}

int TQueryScreen::ask(SearchRun &run)
{
    FormShow(run);
    const int result = exec();
    m_run = nullptr;
    return result;
}

int TQueryScreen::runLevel() const
{
    return m_run ? m_run->Level : 0;
}

void TQueryScreen::FormShow(SearchRun &run)
{
    m_run = &run;
    m_targetText = run.TargetText;
    m_answered = false;
    placeBars();
    clearShowing();
    FeedLbl->hide();
    FeedKorrLbl->hide();

    m_category = run.Config ? FindCategory(*run.Config, m_targetText) : -1;
    if (m_category == -1) {
        // Reported before the screen opens, so that the message cannot end
        // up behind it; the empty screen that follows closes at the first
        // "Weiter".
        m_shown.clear();
        ShowMessage(InvalidCategory, mkError, mbOK);
        return;
    }
    m_shown = offerItems(*run.Config, m_category);
    const QString text = question(*run.Config, m_category);
    QuestionPanel->setText(text);
    QuestionPanel->setAccessibleName(text);
    // Read with the screen's name as it opens.
    setAccessibleDescription(text);
}

void TQueryScreen::pick(int chosen)
{
    if (m_answered || chosen < 1 || chosen > m_shown.size())
        return;
    m_answered = true;
    const tQueryVerdict verdict = JudgeAnswer(m_shown, chosen, m_targetText);
    showVerdict(verdict);
    // Counted now, not at closing: the answer is final once it is shown.
    // The run screen logs the moment as the answer's; the verdict is read
    // out after that, as every step of a run.
    if (m_run)
        m_run->RecordAnswer(m_targetText, verdict.Correct);
    Announce(this, spokenVerdict(verdict));
    emit answerGiven(chosen, verdict.Correct);
}

QString TQueryScreen::spokenVerdict(const tQueryVerdict &verdict) const
{
    if (verdict.Correct)
        return FeedLbl->text();
    QString spoken = FeedLbl->text();
    if (verdict.Sought >= 1 && verdict.Sought <= m_shown.size())
        spoken += QLatin1Char(' ') + FeedKorrLbl->text() + QLatin1Char(' ') +
                 (m_run && m_run->Config ? SpokenItem(*m_run->Config, m_shown[verdict.Sought - 1])
                                         : m_shown[verdict.Sought - 1]);
    return spoken;
}

void TQueryScreen::HelpBtnClick()
{
    if (m_services.help)
        m_services.help(m_look.helpKey);
}

void TQueryScreen::FormCloseQuery()
{
    // Without a category there is nothing to answer; holding the trainee
    // here would leave no way out of the exercise.
    if (m_answered || m_category == -1) {
        done(mrOk);
        return;
    }
    ShowMessage(m_look.closeWarning, mkWarning, mbOK);
}

void TQueryScreen::OKBtnClick()
{
    // The verdict is shown and the screen stays, so that the trainee sees
    // (and hears) it before going on with the next Return.
    if (!m_answered && m_category != -1 && answerFocusedItem())
        return;
    FormCloseQuery();
}

void TQueryScreen::reject()
{
    FormCloseQuery();
}

void TQueryScreen::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeBars();
}

void TQueryScreen::placeBars()
{
    // The bands keep their heights (the start-up scaling may have changed
    // them) and span the window.
    QuestionPanel->setGeometry(0, 0, width(), QuestionPanel->height());
    StatusPanel->setGeometry(0, height() - StatusPanel->height(), width(), StatusPanel->height());
    const int top = (StatusPanel->height() - OKBtn->height()) / 2;
    HelpBtn->move(Style::EdgeButtonMargin, top);
    OKBtn->move(StatusPanel->width() - OKBtn->width() - Style::EdgeButtonMargin, top);
    placeItems();
}

TAbfragDlg::TAbfragDlg(const ExerciseServices &services, QWidget *parent)
    : TQueryScreen({QStringLiteral("AbfragDlg"), QStringLiteral("AbfragDlg"),
                    QStringLiteral("Bitte wählen Sie ein Wort aus der Liste aus!"), 81, 24, 24},
                   services, parent)
{
    ItemGroup = new QGroupBox(this);
    ItemGroup->setObjectName(QStringLiteral("ItemGroup"));
    ItemGroup->setAccessibleName(QStringLiteral("Wörter zur Auswahl"));
    ItemGroup->setGeometry(WordQueryLayout::ItemGroup);
    ItemGroup->setFont(Style::pixelFont(QString::fromLatin1(Style::ButtonFontFamily), 27, true));
    // Scaled with the screen as a panel: its words grow with the rows.
    ItemGroup->setProperty(Style::PanelProperty, true);
    QPalette rowPalette = ItemGroup->palette();
    rowPalette.setColor(QPalette::WindowText, Qt::white);
    rowPalette.setColor(QPalette::Disabled, QPalette::WindowText, LockedRowText);
    ItemGroup->setPalette(rowPalette);
    // The four rows exist from the start, so that the start-up scaling
    // places them with the list; each showing gives them their words.
    m_rowGroup = new QButtonGroup(this);
    m_rowGroup->setExclusive(true);
    for (int row = 1; row <= WordQueryLayout::Rows; ++row) {
        auto *button = new QRadioButton(ItemGroup);
        button->setObjectName(QStringLiteral("ItemGroupRow%1").arg(row));
        button->setGeometry(WordQueryLayout::rowRect(row));
        button->setFocusPolicy(Qt::StrongFocus);
        button->hide();
        m_rowGroup->addButton(button, row);
        m_rowButtons[row - 1] = button;
    }
    connect(m_rowGroup, &QButtonGroup::idClicked, this, &TAbfragDlg::ItemGroupClick);

    struct MarkerSet
    {
        std::array<QLabel *, WordQueryLayout::Rows> &labels;
        const char *prefix;
        QString spoken;
    };
    const MarkerSet sets[] = {
        {Richtig, "Richtig", QStringLiteral("Gesuchtes Wort")},
        {Falsch, "Falsch", QStringLiteral("Falsche Wahl")},
        {OK, "OK", QStringLiteral("Richtige Wahl")},
    };
    for (const MarkerSet &set : sets) {
        for (int row = 1; row <= WordQueryLayout::Rows; ++row) {
            auto *label = new QLabel(this);
            // The green ticks of rows 3 and 4 carry their names in lower case.
            const QString prefix = QLatin1String(set.prefix) == QLatin1String("OK") && row > 2
                                       ? QStringLiteral("ok")
                                       : QLatin1String(set.prefix);
            label->setObjectName(prefix + QString::number(row));
            label->setAccessibleName(set.spoken);
            label->setGeometry(WordQueryLayout::markerRect(row));
            label->hide();
            set.labels[row - 1] = label;
        }
    }

    // The verdicts stand at the left edge; the start-up scaling moves them
    // with the screen, each showing only sets their height.
    FeedLbl->move(WordQueryLayout::LabelLeft, 0);
    FeedKorrLbl->move(WordQueryLayout::LabelLeft, 0);

    if (const QScreen *screen = this->screen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

void TAbfragDlg::placeItems()
{
    // Letters grow with the screen's width, the rows with its height: on a
    // wide screen the words shrink until a row holds their line.
    QFont font = ItemGroup->font();
    const int rowHeight = m_rowButtons[0]->height();
    while (font.pixelSize() > 1 && QFontMetrics(font).height() > rowHeight)
        font.setPixelSize(font.pixelSize() - 1);
    if (font != ItemGroup->font())
        ItemGroup->setFont(font);
}

QLabel *TAbfragDlg::marker(tWordMarker kind, int row) const
{
    if (row < 1 || row > WordQueryLayout::Rows)
        return nullptr;
    switch (kind) {
    case tWordMarker::RightTick:
        return OK[row - 1];
    case tWordMarker::SoughtTick:
        return Richtig[row - 1];
    case tWordMarker::WrongCross:
        return Falsch[row - 1];
    }
    return nullptr;
}

void TAbfragDlg::clearShowing()
{
    const QPixmap sought = QueryPicture(QStringLiteral("richtig.bmp"), Richtig[0]->size());
    const QPixmap wrong = QueryPicture(QStringLiteral("falsch.bmp"), Falsch[0]->size());
    const QPixmap right = QueryPicture(QStringLiteral("ok.bmp"), OK[0]->size());
    for (int i = 0; i < WordQueryLayout::Rows; ++i) {
        Richtig[i]->setPixmap(sought);
        Falsch[i]->setPixmap(wrong);
        OK[i]->setPixmap(right);
        Richtig[i]->hide();
        Falsch[i]->hide();
        OK[i]->hide();
    }
    // No row chosen: an exclusive group would keep one checked.
    m_rowGroup->setExclusive(false);
    for (QRadioButton *row : m_rowButtons) {
        row->setChecked(false);
        row->setAccessibleDescription(QString());
        row->hide();
    }
    m_rowGroup->setExclusive(true);
    m_rowCount = 0;
}

QStringList TAbfragDlg::offerItems(const tConfig &config, int column)
{
    ItemGroup->setEnabled(true);
    // The screen has marks for four rows; the task files hold no larger
    // categories (ConfigProblem refuses them).
    const QStringList words = CategoryItems(config, column).mid(0, WordQueryLayout::Rows);
    m_rowCount = int(words.size());
    for (int row = 1; row <= m_rowCount; ++row) {
        QRadioButton *button = m_rowButtons[row - 1];
        // A word with "&" must not grow an accelerator that answers by itself.
        button->setText(QString(words[row - 1]).replace(QLatin1Char('&'), QStringLiteral("&&")));
        button->setAccessibleName(words[row - 1]);
        button->show();
    }
    return words;
}

QString TAbfragDlg::question(const tConfig &config, int column) const
{
    return WordQueryQuestion(config, column, targetText(), runLevel(), services().testRun);
}

void TAbfragDlg::ItemGroupClick(int row)
{
    pick(row);
}

void TAbfragDlg::showVerdict(const tQueryVerdict &verdict)
{
    for (const tRowMarker &mark : WordQueryMarkers(verdict))
        marker(mark.Kind, mark.Row)->show();

    auto placeBeside = [](QLabel *label, const QLabel *rowMarker) {
        label->adjustSize();
        label->move(label->x(), RowLabelTop(rowMarker->geometry(), label->height()));
        label->show();
    };
    if (verdict.Correct) {
        FeedLbl->setText(QStringLiteral("Korrekt"));
        setTextColour(FeedLbl, VerdictRight);
        placeBeside(FeedLbl, OK[verdict.Chosen - 1]);
        m_rowButtons[verdict.Chosen - 1]->setAccessibleDescription(QStringLiteral("Korrekt"));
    } else {
        FeedLbl->setText(QStringLiteral("Leider falsch!"));
        setTextColour(FeedLbl, VerdictWrong);
        placeBeside(FeedLbl, Falsch[verdict.Chosen - 1]);
        m_rowButtons[verdict.Chosen - 1]->setAccessibleDescription(QStringLiteral("Leider falsch!"));
        if (verdict.Sought >= 1 && verdict.Sought <= WordQueryLayout::Rows) {
            placeBeside(FeedKorrLbl, Richtig[verdict.Sought - 1]);
            m_rowButtons[verdict.Sought - 1]->setAccessibleDescription(QStringLiteral("Gesucht wurde"));
        }
    }
    // Locked, so the answer cannot be changed.
    ItemGroup->setEnabled(false);
    // On the screen at once: the answer is logged right after this.
    repaint();
}

void TAbfragDlg::showEvent(QShowEvent *event)
{
    TQueryScreen::showEvent(event);
    // Keyboard users start on the list: Space picks the row in focus.
    if (m_rowCount > 0)
        m_rowButtons[0]->setFocus();
    else
        OKBtn->setFocus();
}

bool TAbfragDlg::answerFocusedItem()
{
    return ChooseFocusedItem(m_rowGroup);
}
