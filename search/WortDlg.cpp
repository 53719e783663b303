/*
 * Builds the word search run screen on top of TSearchRunScreen and supplies the parts it
 * overrides: how long an item shows, the reset before a run, showing and clearing an item, and
 * placing the controls. The constructor passes the screen's names and captions to the base. It
 * then adds a beach picture label and a wide word panel at the top. Each word is shown as text in
 * that panel. The show time comes from the settings of the last loaded word task file.
 */
#include "WortDlg.h"

#include "Decorative.h"
#include "MediaCatalogue.h"
#include "Style.h"
#include "TaskConfig.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int PanelHeight = 132;
constexpr int WordFontPixels = 64;

} // namespace

TWortDlg::TWortDlg(QWidget *parent)
    : TSearchRunScreen(
          {
              .name = QStringLiteral("WortDlg"),
              .exercise = tExercise::Words,
              .helpKey = QStringLiteral("WortDlg"),
              .statusWord = QStringLiteral("Aufgabe"),
              .statusFont = Style::pixelFont(QString::fromLatin1(Style::ButtonFontFamily), StatusFontPixels),
              .cancelName = QStringLiteral("EndBtn"),
              .startCaption = QStringLiteral("Abfrage (hier!) &starten"),
              .startSpoken = QStringLiteral("Abfrage starten"),
          },
          parent)
{
    // EndBtn is the base's cancel button under this screen's own name, not a second button.
    EndBtn = cancelButton();

    BackImage = new QLabel(this);
    BackImage->setObjectName(QStringLiteral("BackImage"));
    BackImage->setScaledContents(true);
    // The picture lies under the start button.
    BackImage->lower();
    MarkDecorative(BackImage);

    Panel = new QLabel(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setProperty(Style::PanelProperty, true);
    Panel->setAlignment(Qt::AlignCenter);
    Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel->setFont(Style::pixelFont(QString::fromLatin1(Style::ButtonFontFamily), WordFontPixels, true));
    Style::fillBackground(Panel, Style::StatusBar);
    QPalette palette = Panel->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    Panel->setPalette(palette);
    // The height is set only here; placeControls later keeps it and follows only the width.
    Panel->setGeometry(0, 0, width(), PanelHeight);
}

int TWortDlg::ShowTime()
{
    // This reads the settings of the last successful load; before any load it reads a
    // default-constructed tCfgSettings.
    return TaskTables(tExercise::Words).Settings.effectiveShowTime();
}

void TWortDlg::placeControls()
{
    Panel->setGeometry(0, 0, width(), Panel->height());
    // The picture fills the band from the panel's bottom to the top of StatusPanel; e.g. a
    // 132-pixel panel and a status bar at y 560 give a height of 428.
    BackImage->setGeometry(0, Panel->height(), width(), StatusPanel->y() - Panel->height());
}

void TWortDlg::resetView()
{
    Panel->clear();
    // Scaled once here, so that no repaint during the run scales it again. A
    // missing picture leaves the one shown before, without a message.
    const QPixmap beach = scaledPicture(MediaFile(BmpPath, QStringLiteral("beach.bmp")), BackImage->size());
    // The null check keeps the earlier pixmap when the file cannot be loaded.
    if (!beach.isNull())
        BackImage->setPixmap(beach);
    BackImage->show();
}

void TWortDlg::presentItem(int, const tCell &cell, qint64)
{
    // The index and planned time are not needed here. repaint() paints at once instead of waiting
    // for the event loop, so the word appears when the timer starts.
    Panel->setText(cell.Text);
    Panel->repaint();
}

void TWortDlg::clearItem(bool taskStarts)
{
    // The start of a task leaves a single space in the panel; any other clear leaves it empty.
    Panel->setText(taskStarts ? QStringLiteral(" ") : QString());
    Panel->repaint();
}
