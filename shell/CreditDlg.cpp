#include "CreditDlg.h"

#include "Scaling.h"
#include "Style.h"
#include "Version.h"

#include <QLabel>

namespace {

constexpr int ColumnGap = 12; // between the role column and the name column
constexpr int LicencePixels = 15;
constexpr int LicenceSmallestPixels = 9;
// The window's blue, so that the stars of the picture stay off the notes.
constexpr QColor LicenceBacking{31, 73, 116};

struct CreditRow
{
    const char *role;
    const char *names;
};

// Rows 2 to 8 of the credits: the roles and who filled them. The row without
// a role continues the speakers; the design row stays hidden.
const CreditRow Credits[7] = {
    {"Idee und Herausgeber:", "Kopf-Werk-Team"},
    {"Programmierung:", "Kopf-Werk-Team"},
    {"Musik:", "Kopf-Werk-Team"},
    {"Sprecher:", "eSpeak NG (Sprachausgabe)"},
    {"", ""},
    {"Zeichnungen:", "Kopf-Werk-Team"},
    {"Programmdesign:", "Kopf-Werk-Team"},
};

// The credit lines the licences of the instruments, the speech synthesizer
// and the lettering font ask for (see media/CREDITS.md); too long for the
// name column, they stand together under the thanks.
const char *const LicenceNotice = "Instrumente: Fluid (R3) SoundFont, © Frank Wen, Toby Smithe (MIT-Lizenz)\n"
                                  "Sprachausgabe: eSpeak NG (Jonathan Duddington, Reece H. Dunn u. a.)\n"
                                  "Schrift: Comic Neue, © Craig Rozynski (SIL Open Font License)";

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QFont &font,
                  const QColor &colour)
{
    QLabel *label = Style::caption(parent, name, text, font, colour);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

TCreditDlg::TCreditDlg(QWidget *parent)
    : TTimedScreen(QStringLiteral("CreditDlg"), QStringLiteral("credits.bmp"), ClosingMs, parent)
{
    Label1 = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Herzlichen Dank für Ihre Mitarbeit!"),
                       Style::pixelFont(QStringLiteral("Arial"), 37, true, true), Qt::white);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const QFont rowFont = Style::pixelFont(QStringLiteral("Arial"), 21);
    for (int i = 0; i < 7; ++i) {
        const QString row = QString::number(i + 2);
        RoleLabels[i] = makeLabel(this, QStringLiteral("Label") + row, QString::fromUtf8(Credits[i].role),
                                  rowFont, Style::Silver);
        RoleLabels[i]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        NameLabels[i] = makeLabel(this, QStringLiteral("Label%1a").arg(row),
                                  QString::fromUtf8(Credits[i].names), rowFont, Style::Silver);
        NameLabels[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    RoleLabels[6]->hide();
    NameLabels[6]->hide();
    // The program's version closes the notes: what support asks for first.
    LicenceLabel = makeLabel(this, QStringLiteral("LicenceLabel"),
                             QString::fromUtf8(LicenceNotice) + QStringLiteral("\nKopf-Werk, Version ") +
                                 ProgramVersion(),
                             Style::pixelFont(QStringLiteral("Arial"), LicencePixels), Style::Silver);
    LicenceLabel->setAlignment(Qt::AlignCenter);
    LicenceLabel->setAutoFillBackground(true);
    {
        QPalette palette = LicenceLabel->palette();
        palette.setColor(QPalette::Window, LicenceBacking);
        LicenceLabel->setPalette(palette);
    }
    LicenceLabel->setWordWrap(true);
    LicenceLabel->setVisible(!LicenceLabel->text().isEmpty());
    // Without a caption the screen is named by its thanks and reads its
    // credits as its description.
    setAccessibleName(Label1->text());
    QStringList credits;
    for (int i = 0; i < 6; ++i)
        credits.append(RoleLabels[i]->text() + QLatin1Char(' ') + NameLabels[i]->text());
    credits.append(LicenceLabel->text());
    setAccessibleDescription(credits.join(QLatin1Char('\n')));
}

void TCreditDlg::layoutForScreen(const QSize &screen)
{
    const int w = screen.width();
    const int h = screen.height();
    fitPicture();
    const QSize logo = Image1->pixmap().size();
    Image1->move(w / 2 - logo.width() / 2, (h / 8) * 7 - logo.height() / 2);

    const int d = h / 15;
    Label1->setGeometry(0, d, w, Label1->sizeHint().height());

    // Rows of the roles around the middle: "Sprecher:" (row 5) is centred on
    // it, the others follow at the row step.
    const int rowHeight = RoleLabels[3]->sizeHint().height();
    const int speakerTop = h / 2 - rowHeight / 2;
    const int columnWidth = w / 2 - ColumnGap;
    for (int i = 0; i < 7; ++i) {
        const int top = speakerTop + (i - 3) * d;
        RoleLabels[i]->setGeometry(0, top, columnWidth, rowHeight);
        NameLabels[i]->setGeometry(w / 2 + ColumnGap, top, columnWidth, rowHeight);
    }

    // The notices the media licences ask for stand in the gap between the
    // thanks and the first row, clear of both: on a wide screen the letters,
    // grown with the width, would fill the gap, so they shrink until the
    // block fits with air above and below. A backing of the window's colour
    // keeps the stars of the picture off the letters.
    const int margin = d / 4;
    const int gapTop = Label1->geometry().bottom() + 1 + margin;
    const int gapBottom = speakerTop - 3 * d - margin;
    const int gap = qMax(0, gapBottom - gapTop);
    QFont font = LicenceLabel->font();
    const int width = w * 9 / 10;
    for (int pixels = ScaleFontSize(LicencePixels, ProgramScale()); pixels >= LicenceSmallestPixels; --pixels) {
        font.setPixelSize(pixels);
        LicenceLabel->setFont(font);
        if (LicenceLabel->heightForWidth(width) <= gap)
            break;
    }
    const int noticeHeight = qMin(LicenceLabel->heightForWidth(width), gap);
    const int textWidth = LicenceLabel->fontMetrics().size(0, LicenceLabel->text()).width() + 2 * d / 3;
    const int noticeWidth = qMin(width, textWidth);
    LicenceLabel->setGeometry(w / 2 - noticeWidth / 2, gapTop + (gap - noticeHeight) / 2, noticeWidth,
                              noticeHeight);
}
