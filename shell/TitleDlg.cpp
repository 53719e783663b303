#include "TitleDlg.h"

#include <QLabel>

TtitleDlg::TtitleDlg(QWidget *parent)
    : TTimedScreen(QStringLiteral("titleDlg"), QStringLiteral("titel.bmp"), ClosingMs, parent)
{
    // Without a caption the screen and its logo are named for the program.
    setAccessibleName(QStringLiteral("Kopf-Werk"));
    Image1->setAccessibleName(QStringLiteral("Kopf-Werk"));
}

void TtitleDlg::layoutForScreen(const QSize &screen)
{
    fitPicture();
    const QSize logo = Image1->pixmap().size();
    Image1->move(screen.width() / 2 - logo.width() / 2, (screen.height() / 4) * 3 - logo.height() / 2);
}
