/*
 * Shows the "Verlauf" dialog, the week-by-week results of one exercise over a chosen range, as a
 * chart over a table. The constructor builds every widget and wiring; refresh does the work each
 * time. Refresh reads the range from RangeBox or the two date fields, fetches a tCourse from the
 * replaceable m_source, turns it into m_view with CourseView, and hands m_view to the chart, the
 * table and later the printout. showEvent calls refresh, so setSource, setToday and setTraineeName
 * must be called before the dialog is shown for their values to appear. Resizing rescales every
 * font from the design sizes.
 */
#include "VerlaufDlg.h"

#include "ChartPrinting.h"
#include "CourseChart.h"
#include "LocaleFormats.h"
#include "Messages.h"
#include "PictureKey.h"
#include "Style.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

using DayJournal::Exercise;

namespace {

// White, for text lying directly on the dialog's background fill; the table sets its own
// black-on-white palette.
constexpr QColor LightText{255, 255, 255};
// Index of "von … bis …" in RangeBox; chosenRange reads indices 0 to 2 as the three presets in the
// order they were added.
constexpr int CustomRange = 3;

// Design sizes at 800 × 600, grown with the window's height.
constexpr int ChoicePixels = 20;
// Multiplied in scaleFonts by the window height over 600, never below 1.
constexpr int TextPixels = 15;
constexpr int HeadingPixels = 24;

// Works on a copy and changes only the window-text colour, so each widget keeps the rest of its
// own palette.
QPalette LightPalette(QPalette palette)
{
    palette.setColor(QPalette::WindowText, LightText);
    return palette;
}

} // namespace

TVerlaufDlg::TVerlaufDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VerlaufDlg"));
    setWindowTitle(QStringLiteral("Verlauf"));
    setAccessibleName(QStringLiteral("Verlauf"));
    Style::fillBackground(this, Style::Background);
    // Replaced through setToday, so all range arithmetic and printed dates follow one clock.
    m_today = [] { return QDate::currentDate(); };

    Heading = Style::caption(this, QStringLiteral("Heading"), QStringLiteral("Verlauf"),
                             Style::pixelFont(QStringLiteral("Arial"), HeadingPixels, true), LightText);

    auto *choiceBox = new QGroupBox(QStringLiteral("Übung"), this);
    choiceBox->setObjectName(QStringLiteral("ExerciseBox"));
    choiceBox->setPalette(LightPalette(choiceBox->palette()));
    auto *choices = new QHBoxLayout(choiceBox);
    ExerciseChoice = new QButtonGroup(this);
    // Each button's id in the group is the Exercise value itself, so refresh can turn checkedId()
    // straight back into an Exercise.
    const struct
    {
        Exercise exercise;
        const char *name;
    } items[] = {{Exercise::Word, "WordChoice"},
                 {Exercise::Picture, "PictureChoice"},
                 {Exercise::Tele, "TeleChoice"},
                 {Exercise::Memo, "MemoChoice"}};
    for (const auto &item : items) {
        auto *button = new QRadioButton(CourseExerciseName(item.exercise), choiceBox);
        button->setObjectName(QLatin1String(item.name));
        button->setPalette(LightPalette(button->palette()));
        choices->addWidget(button, 1);
        ExerciseChoice->addButton(button, int(item.exercise));
    }
    // Checked before the toggle handler is connected, so building the dialog does not trigger a
    // refresh.
    ExerciseChoice->button(int(Exercise::Word))->setChecked(true);
    // idToggled fires for the button that turns off as well; acting only on the one turning on
    // gives one refresh per change.
    connect(ExerciseChoice, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            refresh();
    });

    auto *rangeRow = new QHBoxLayout;
    auto *rangeLabel = new QLabel(QStringLiteral("&Zeitraum:"), this);
    rangeLabel->setPalette(LightPalette(rangeLabel->palette()));
    RangeBox = new QComboBox(this);
    RangeBox->setObjectName(QStringLiteral("RangeBox"));
    RangeBox->addItems({QStringLiteral("letzte 4 Wochen"), QStringLiteral("letzte 3 Monate"), QStringLiteral("alles"),
                        QStringLiteral("von … bis …")});
    // "alles" is preset before the index handler is connected, so this causes no refresh either.
    RangeBox->setCurrentIndex(2);
    rangeLabel->setBuddy(RangeBox);
    auto *fromLabel = new QLabel(QStringLiteral("&von"), this);
    auto *toLabel = new QLabel(QStringLiteral("&bis"), this);
    FromEdit = new QLineEdit(this);
    FromEdit->setObjectName(QStringLiteral("FromEdit"));
    ToEdit = new QLineEdit(this);
    ToEdit->setObjectName(QStringLiteral("ToEdit"));
    // The date fields stay disabled until the custom range is chosen; Return in either field
    // refreshes at once.
    for (QLineEdit *edit : {FromEdit, ToEdit}) {
        edit->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
        edit->setEnabled(false);
        connect(edit, &QLineEdit::returnPressed, this, [this] { refresh(); });
    }
    FromEdit->setAccessibleName(QStringLiteral("von (TT.MM.JJJJ)"));
    ToEdit->setAccessibleName(QStringLiteral("bis (TT.MM.JJJJ)"));
    fromLabel->setBuddy(FromEdit);
    toLabel->setBuddy(ToEdit);
    for (QLabel *label : {fromLabel, toLabel})
        label->setPalette(LightPalette(label->palette()));
    ShowBtn = new QPushButton(QStringLiteral("&Anzeigen"), this);
    ShowBtn->setObjectName(QStringLiteral("ShowBtn"));
    Style::styleButton(ShowBtn);
    ShowBtn->setAutoDefault(false);
    PressWithReturn(ShowBtn, {ShowBtn});
    connect(ShowBtn, &QPushButton::clicked, this, [this] { refresh(); });
    // A preset refreshes at once. The custom range only prefills empty fields and waits for
    // "Anzeigen" or Return. The from-date starts 27 days back, so together with today it spans 28
    // days, and only once something has been shown.
    connect(RangeBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        const bool custom = index == CustomRange;
        FromEdit->setEnabled(custom);
        ToEdit->setEnabled(custom);
        if (custom) {
            if (FromEdit->text().isEmpty() && !m_view.isEmpty())
                FromEdit->setText(ShortDateText(m_today().addDays(-27)));
            if (ToEdit->text().isEmpty())
                ToEdit->setText(ShortDateText(m_today()));
            FromEdit->setFocus();
            FromEdit->selectAll();
        } else {
            refresh();
        }
    });
    rangeRow->addWidget(rangeLabel);
    rangeRow->addWidget(RangeBox, 2);
    rangeRow->addSpacing(12);
    rangeRow->addWidget(fromLabel);
    rangeRow->addWidget(FromEdit, 1);
    rangeRow->addWidget(toLabel);
    rangeRow->addWidget(ToEdit, 1);
    rangeRow->addWidget(ShowBtn);

    // Hidden until a refresh finds problems in the course it read.
    ProblemLabel = new QLabel(this);
    ProblemLabel->setObjectName(QStringLiteral("ProblemLabel"));
    ProblemLabel->setWordWrap(true);
    ProblemLabel->setPalette(LightPalette(ProblemLabel->palette()));
    ProblemLabel->hide();

    Chart = new tCourseChartPanel(this);
    Table = new QTableWidget(this);
    Table->setObjectName(QStringLiteral("Table"));
    Table->setAccessibleName(QStringLiteral("Wochenwerte"));
    // Read-only, and selection takes whole rows.
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->verticalHeader()->hide();
    // Black on white like the chart above it and the printed table.
    QPalette tablePalette = Table->palette();
    tablePalette.setColor(QPalette::Base, Qt::white);
    tablePalette.setColor(QPalette::Text, Qt::black);
    Table->setPalette(tablePalette);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Table->horizontalHeader()->setMinimumSectionSize(30);

    StatusPanel = new QWidget(this);
    Style::makeStatusPanel(StatusPanel);
    PrintBtn = Style::statusButton(StatusPanel, "PrintBtn", QStringLiteral("&Drucken"),
                                   QStringLiteral("Drucken – Verlauf drucken"));
    HelpBtn = Style::statusButton(StatusPanel, "HelpBtn", QStringLiteral("&Hilfe"),
                                  QStringLiteral("Hilfe – Hilfe zum Verlauf"));
    OKBtn = Style::statusButton(StatusPanel, "OKBtn", QStringLiteral("&Zurück"),
                                QStringLiteral("Zurück – Verlauf schließen"));
    for (QPushButton *button : {PrintBtn, HelpBtn})
        button->setAutoDefault(false);
    auto *bar = new QHBoxLayout(StatusPanel);
    bar->setContentsMargins(Style::EdgeButtonMargin, 5, Style::EdgeButtonMargin, 5);
    bar->addWidget(HelpBtn);
    bar->addStretch(1);
    bar->addWidget(PrintBtn);
    bar->addStretch(1);
    bar->addWidget(OKBtn);
    connect(PrintBtn, &QPushButton::clicked, this, &TVerlaufDlg::PrintBtnClick);
    // A help launcher given through setHelp takes precedence over the general ShowHelp.
    connect(HelpBtn, &QPushButton::clicked, this, [this] {
        if (m_help)
            m_help(QStringLiteral("verlauf"));
        else
            ShowHelp(QStringLiteral("verlauf"));
    });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 8);
    body->setSpacing(8);
    body->addWidget(Heading);
    body->addWidget(choiceBox);
    body->addLayout(rangeRow);
    body->addWidget(ProblemLabel);
    body->addWidget(Chart, 3);
    body->addWidget(Table, 2);
    page->addLayout(body, 1);
    page->addWidget(StatusPanel);

    // Only the word button joins the chain; each pair links an entry to the next, from the
    // exercise choice down to "Zurück".
    const QList<QWidget *> order{ExerciseChoice->button(int(Exercise::Word)), RangeBox, FromEdit, ToEdit, ShowBtn,
                                 Chart, Table, HelpBtn, PrintBtn, OKBtn};
    for (int k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
    // Default source: an empty course that only names the exercise, so the dialog can be shown
    // before a real source is set.
    m_source = [](Exercise exercise, tCourseRange) {
        tCourse course;
        course.Exercise = exercise;
        return course;
    };
    // Fills the screen's free area before maximizing, then sizes fonts for that height.
    if (const QScreen *screen = this->screen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    scaleFonts();
}

void TVerlaufDlg::setTraineeName(const QString &name)
{
    m_name = name;
    // The name is also kept for printHeader; an empty name leaves the plain heading.
    Heading->setText(name.isEmpty() ? QStringLiteral("Verlauf") : QStringLiteral("Verlauf von ") + name);
}

std::optional<tCourseRange> TVerlaufDlg::chosenRange(QString *wrongField) const
{
    const QDate today = m_today();
    // The presets are computed from today at each call, so "letzte 4 Wochen" moves on with the
    // date.
    switch (RangeBox->currentIndex()) {
    case 0:
        return CourseRangeFor(tCoursePreset::LastFourWeeks, today);
    case 1:
        return CourseRangeFor(tCoursePreset::LastThreeMonths, today);
    case 2:
        return CourseRangeFor(tCoursePreset::All, today);
    default:
        break;
    }
    // An open side keeps the value tCourseRange starts with; rangeText shows an invalid From as
    // "Beginn" and an invalid To as "heute".
    tCourseRange range;
    const struct
    {
        QLineEdit *edit;
        QDate *date;
        const char *field;
    } fields[] = {{FromEdit, &range.From, "von"}, {ToEdit, &range.To, "bis"}};
    for (const auto &field : fields) {
        if (field.edit->text().trimmed().isEmpty())
            continue; // an empty field leaves its side open
        // Fields are read in order, so with both wrong the error names "von" and nothing is
        // stored.
        const std::optional<QDate> date = ReadShortDate(field.edit->text().trimmed(), today);
        if (!date) {
            if (wrongField)
                *wrongField = QLatin1String(field.field);
            return std::nullopt;
        }
        *field.date = *date;
    }
    return range;
}

QString TVerlaufDlg::rangeText() const
{
    // Uses m_range, the last range accepted by refresh, not the text now in the fields.
    if (RangeBox->currentIndex() != CustomRange)
        return RangeBox->currentText();
    const QString from = m_range.From.isValid() ? ShortDateText(m_range.From) : QStringLiteral("Beginn");
    const QString to = m_range.To.isValid() ? ShortDateText(m_range.To) : QStringLiteral("heute");
    return from + QStringLiteral(" bis ") + to;
}

bool TVerlaufDlg::refresh()
{
    QString wrongField;
    const std::optional<tCourseRange> range = chosenRange(&wrongField);
    if (!range) {
        // Only "von" and "bis" can come back here, so anything other than "von" means the
        // to-field.
        QLineEdit *edit = wrongField == QLatin1String("von") ? FromEdit : ToEdit;
        edit->setFocus();
        edit->selectAll();
        ShowMessage(QStringLiteral("Im Feld \"") + wrongField +
                        QStringLiteral("\" steht kein gültiges Datum.\n\rBitte geben Sie es so ein: TT.MM.JJJJ "
                                       "(zum Beispiel ") +
                        ShortDateText(m_today()) + QStringLiteral(")."),
                    mkWarning, mbOK);
        return false;
    }
    // Checked only when both sides are set; an open side cannot be out of order.
    if (range->From.isValid() && range->To.isValid() && range->From > range->To) {
        FromEdit->setFocus();
        ShowMessage(QStringLiteral("Das Datum bei \"von\" liegt nach dem Datum bei \"bis\"."), mkWarning, mbOK);
        return false;
    }
    // Stored only after both checks pass, so a rejected input leaves the previous range and view
    // on screen.
    m_range = *range;
    const tCourse course = m_source(Exercise(ExerciseChoice->checkedId()), m_range);
    // The chart and table both draw from this one view, so they always show the same numbers.
    m_view = CourseView(course);
    Chart->setView(m_view);
    fillTable();
    if (m_view.Problems.isEmpty()) {
        ProblemLabel->hide();
    } else {
        ProblemLabel->setText(QStringLiteral("Nicht alles konnte gelesen werden: ") +
                              m_view.Problems.join(QStringLiteral(" ")));
        ProblemLabel->show();
    }
    return true;
}

void TVerlaufDlg::fillTable()
{
    // clear() also drops the header labels, which are set again from the view's columns.
    Table->clear();
    Table->setColumnCount(int(m_view.Columns.size()));
    Table->setHorizontalHeaderLabels(m_view.Columns);
    Table->setRowCount(int(m_view.Rows.size()));
    // Newest week on top: that is what a therapist looks for first.
    for (int r = 0; r < m_view.Rows.size(); ++r) {
        // Rows are read from the end: with three rows, table row 0 shows Rows[2].
        const QStringList &row = m_view.Rows[m_view.Rows.size() - 1 - r];
        for (int c = 0; c < row.size(); ++c) {
            auto *item = new QTableWidgetItem(row[c]);
            // The leading text columns align left and the number columns right.
            item->setTextAlignment((c < m_view.textColumns() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            Table->setItem(r, c, item);
        }
    }
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Every column stretches except the leading text columns, which fit their contents; qMin keeps
    // this in range when the view has fewer columns.
    for (int c = 0; c < qMin(m_view.textColumns(), Table->columnCount()); ++c)
        Table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    Table->setAccessibleDescription(CourseDescription(m_view));
}

QString TVerlaufDlg::printHeader() const
{
    // Names the exercise from the shown view, the trainee, the range as chosen and today's date.
    return QStringLiteral("Kopf-Werk – Verlauf ") + m_view.Exercise + QStringLiteral(" – ") + m_name +
           QStringLiteral(" – ") + rangeText() + QStringLiteral(" – gedruckt am ") + ShortDateText(m_today());
}

bool TVerlaufDlg::printCourse(QPrinter &printer, QString *error)
{
    // Landscape is forced before the painter starts, since the page layout is fixed once begin
    // succeeds.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    // A printer that fails to start or finish yields false, with a German message when the caller
    // asks for one.
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("Der Drucker konnte nicht gestartet werden.");
        return false;
    }
    CourseChart::paintPages(painter, printer, printHeader(), m_view, false);
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("Der Druck konnte nicht abgeschlossen werden.");
        return false;
    }
    return true;
}

void TVerlaufDlg::PrintBtnClick()
{
    // PrintWithDialog gets printCourse as its printing step.
    PrintWithDialog(this, [this](QPrinter &printer, QString *error) { return printCourse(printer, error); });
}

void TVerlaufDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Refreshing on every show picks up new results when the dialog is opened again.
    refresh();
    if (QAbstractButton *chosen = ExerciseChoice->checkedButton())
        chosen->setFocus();
}

void TVerlaufDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    scaleFonts();
}

void TVerlaufDlg::scaleFonts()
{
    // Scaling is by height only, and never below the 600-pixel design. Example: a height of 900
    // gives 1.5, so headings are 36 px and text is qRound(22.5) = 23 px.
    const double scale = qMax(1.0, height() / 600.0);
    auto px = [scale](int design) { return qRound(design * scale); };
    Heading->setFont(Style::pixelFont(QStringLiteral("Arial"), px(HeadingPixels), true));
    const QFont choice = Style::pixelFont(QStringLiteral("Arial"), px(ChoicePixels), true);
    for (QAbstractButton *button : ExerciseChoice->buttons()) {
        button->setFont(choice);
        button->setMinimumHeight(px(40));
    }
    const QFont text = Style::pixelFont(QStringLiteral("Arial"), px(TextPixels));
    for (QWidget *widget : {static_cast<QWidget *>(RangeBox), static_cast<QWidget *>(FromEdit),
                            static_cast<QWidget *>(ToEdit), static_cast<QWidget *>(ProblemLabel),
                            static_cast<QWidget *>(Chart), static_cast<QWidget *>(Table)})
        widget->setFont(text);
    // Every label found below the dialog except the heading takes the text font, the date labels
    // included.
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label != Heading)
            label->setFont(text);
    }
    // Found by the object name given in the constructor; the box title takes the text size.
    findChild<QGroupBox *>(QStringLiteral("ExerciseBox"))->setFont(text);
    ShowBtn->setMinimumHeight(px(28));
    RangeBox->setMinimumHeight(px(28));
    // The status bar as on every screen: its buttons' design size, grown
    // with the window.
    const QFont buttonFont = Style::pixelFont(QLatin1String(Style::ButtonFontFamily), px(Style::ButtonFontPixels), true);
    for (QPushButton *button : {HelpBtn, PrintBtn, OKBtn}) {
        button->setFont(buttonFont);
        button->setFixedSize(px(Style::StatusButtonSize.width()), px(Style::StatusButtonSize.height()));
    }
    ShowBtn->setFont(buttonFont);
    // Rows are one and a half text lines high, so they grow with the font.
    Table->verticalHeader()->setDefaultSectionSize(qRound(QFontMetrics(text).height() * 1.5));
    // Fixed after the buttons are sized, so the status bar keeps the same proportion on every
    // screen.
    StatusPanel->setFixedHeight(px(Style::StatusBarHeight));
}
