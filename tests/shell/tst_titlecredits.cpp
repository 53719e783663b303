/*
 * Checks the title and credits screens on pictures written into a temporary folder, which
 * initTestCase creates once and points BmpPath at, so every screen built later loads them. The
 * layout tests set a screen size through SetScreenInfo (and, for the credits, a program scale)
 * before building and showing a screen, and reset those global settings right after show. The
 * closing tests build screens through makeScreen, which can cut the closing time to a hundredth.
 * showUntilClosed then opens a screen, checks its timer when presented is emitted, and waits for
 * finished. Together the tests cover where pictures and rows stand, what the credits say and how
 * each screen ends, by timer or by click.
 */
#include "CreditDlg.h"
#include "Version.h"
#include "Fonts.h"
#include "FormScaling.h"
#include "MediaCatalogue.h"
#include "Scaling.h"
#include "ScreenInfo.h"
#include "TitleDlg.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The screens stay a hundredth of their time here, so that closing by
// themselves takes moments.
std::unique_ptr<TTimedScreen> makeScreen(bool credits, bool shortened = true)
{
    // Both screen types are held through their common base TTimedScreen, so the closing tests run
    // the same steps on either.
    std::unique_ptr<TTimedScreen> screen;
    if (credits)
        screen = std::make_unique<TCreditDlg>();
    else
        screen = std::make_unique<TtitleDlg>();
    // A hundredth of the program's own time: 4000 ms becomes 40 for the title and 5000 ms becomes
    // 50 for the credits, as closingTime_data lists the full times.
    if (shortened)
        screen->setClosingMs(screen->closingMs() / 100);
    return screen;
}

} // namespace

// The title and credits screens: where pictures and rows stand on the
// screen, what the credits say, and how each screen closes.
class TestTitleCredits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void titleLayout_data();
    void titleLayout();
    void creditsLayout_data();
    void creditsLayout();
    void creditsTexts();
    // Reads the media credits file from the source tree and checks that each credit line it
    // requires appears on the screen.
    void creditsNameWhatTheMediaLicencesRequire();

    void closingTime_data();
    void closingTime();
    void closesByItself_data();
    void closesByItself();
    void clickClosesAtOnce_data();
    void clickClosesAtOnce();

private:
    // Shows the screen and, once it is presented, checks its closing timer
    // and runs whenPresented; then waits until the screen has closed.
    void showUntilClosed(TTimedScreen &screen, const std::function<void(TTimedScreen &)> &whenPresented = {});

    // Holds the pictures for the whole test case; BmpPath points into it, so the folder must live
    // as long as the test object does.
    QTemporaryDir m_bmp;
};

void TestTitleCredits::initTestCase()
{
    // Called once before any screen is built, so every test below sees the same font
    // substitutions.
    Fonts::installSubstitutes();
    QVERIFY(m_bmp.isValid());
    // The trailing separator matters: file names are joined straight onto BmpPath, as the saves
    // below do.
    BmpPath = m_bmp.path() + QLatin1Char('/');
    // The delivered files are "Titel.bmp", "Logo.bmp", "Credits.bmp": the
    // screens find them whatever the letter case.
    QImage title(192, 108, QImage::Format_RGB32);
    title.fill(QColor(10, 20, 30));
    QVERIFY(title.save(BmpPath + QStringLiteral("Titel.bmp"), "BMP"));
    // The same 16:9 picture also serves as the credits background.
    QVERIFY(title.save(BmpPath + QStringLiteral("Credits.bmp"), "BMP"));
    // 420 x 120 is the size titleLayout expects for Image1; half of it, 210 and 60, is the offset
    // from the logo's centre to its top-left corner.
    QImage logo(420, 120, QImage::Format_RGB32);
    logo.fill(Qt::yellow);
    QVERIFY(logo.save(BmpPath + QStringLiteral("Logo.bmp"), "BMP"));
}

void TestTitleCredits::titleLayout_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("logoCentre");
    QTest::addColumn<QRect>("picture");
    // The 16:9 title picture keeps its proportions on a 4:3 screen: bands of
    // the background above and below instead of a squeezed picture.
    QTest::newRow("800 x 600") << QSize(800, 600) << QPoint(400, 450) << QRect(0, 75, 800, 450);
    // The picture keeps the full width, so it is 1024 * 9 / 16 = 576 high, centred with (768 -
    // 576) / 2 = 96 above it; the logo centre sits at three quarters of the height, 576.
    QTest::newRow("1024 x 768") << QSize(1024, 768) << QPoint(512, 576) << QRect(0, 96, 1024, 576);
    // On a 16:9 screen the picture fills the whole screen and leaves no bands.
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QPoint(960, 810) << QRect(0, 0, 1920, 1080);
}

void TestTitleCredits::titleLayout()
{
    QFETCH(QSize, screen);
    QFETCH(QPoint, logoCentre);
    // The screen size is in force only while the dialog is built and shown, and is cleared right
    // after so later tests see the real screen again.
    SetScreenInfo(tScreenInfo{screen, 32});
    TtitleDlg title;
    title.show();
    SetScreenInfo(std::nullopt);
    QCOMPARE(title.windowTitle(), QStringLiteral(" "));
    QCOMPARE(title.Image1->size(), QSize(420, 120));
    // Image1 keeps its size, so its top-left is the centre minus half of it: for 800 x 600, (400,
    // 450) - (210, 60) = (190, 390).
    QCOMPARE(title.Image1->pos(), logoCentre - QPoint(210, 60));
    QFETCH(QRect, picture);
    QCOMPARE(title.Image->geometry(), picture);
    // Scaled contents let the label stretch the 192 x 108 bitmap to the geometry compared above.
    QVERIFY(title.Image->hasScaledContents());
    QVERIFY(!title.Image->pixmap().isNull());
    title.close();
}

void TestTitleCredits::creditsLayout_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("logoCentreY");
    QTest::addColumn<int>("rowStep");
    // logoCentreY is seven eighths of the screen height and rowStep a fifteenth of it, rounded
    // down: 600 gives 525 and 40, 768 gives 672 and 51.
    QTest::newRow("800 x 600") << QSize(800, 600) << 525 << 40;
    QTest::newRow("1024 x 768") << QSize(1024, 768) << 672 << 51;
    // Same height as 1024 x 768 and the same expected values, so only the horizontal placement
    // differs.
    QTest::newRow("1366 x 768") << QSize(1366, 768) << 672 << 51;
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 945 << 72;
}

void TestTitleCredits::creditsLayout()
{
    QFETCH(QSize, screen);
    QFETCH(int, logoCentreY);
    QFETCH(int, rowStep);
    SetScreenInfo(tScreenInfo{screen, 32});
    // Stretched as at start-up: the letters grow with the width.
    const tScale scale = ScaleFor(0, screen);
    // The scale is set before construction and also handed to FitFormToScreen; both global
    // settings are reset once the dialog is shown.
    SetProgramScale(scale);
    TCreditDlg credits;
    FitFormToScreen(&credits, screen, scale);
    credits.show();
    SetProgramScale(tScale{});
    SetScreenInfo(std::nullopt);

    // The logo is centred horizontally: for 1920, 960 - 210 = 750.
    QCOMPARE(credits.Image1->pos(), QPoint(screen.width() / 2 - 210, logoCentreY - 60));
    QCOMPARE(credits.Label1->y(), rowStep);
    // "Sprecher:" (row 5) is centred on the middle of the screen.
    QLabel *speakers = credits.RoleLabels[3];
    // Integer halves on both sides, so the label's middle lands on the screen's middle within a
    // pixel.
    QCOMPARE(speakers->y(), screen.height() / 2 - speakers->height() / 2);
    // Seven rows, each one rowStep below the previous, each name level with its role.
    for (int i = 0; i < 7; ++i) {
        if (i > 0)
            QCOMPARE(credits.RoleLabels[i]->y() - credits.RoleLabels[i - 1]->y(), rowStep);
        QCOMPARE(credits.NameLabels[i]->y(), credits.RoleLabels[i]->y());
        // Roles in the left column, names in the right one, nothing cut off.
        QVERIFY(credits.RoleLabels[i]->geometry().right() < credits.NameLabels[i]->x());
        for (QLabel *label : {credits.RoleLabels[i], credits.NameLabels[i]}) {
            // Hidden labels are skipped: the design row is hidden, as creditsTexts checks, and its
            // text need not fit.
            if (!label->isVisible())
                continue;
            // The full text's advance at the scaled font must fit the label's width, so no letters
            // are cut off.
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
            QVERIFY(label->geometry().right() < screen.width());
        }
    }
    // The licence notes stand between the thanks and the first row, whole.
    QLabel *notes = credits.LicenceLabel;
    QVERIFY(notes->isVisible());
    QVERIFY(notes->y() > credits.Label1->geometry().bottom());
    QVERIFY(notes->geometry().bottom() < credits.RoleLabels[0]->y());
    QVERIFY(notes->autoFillBackground());
    // heightForWidth gives the height the wrapped notes need at the label's width; it must not
    // exceed the height the label was given.
    QVERIFY2(notes->heightForWidth(notes->width()) <= notes->height(),
             qPrintable(
                 QStringLiteral("%1 > %2").arg(notes->heightForWidth(notes->width())).arg(notes->height())));
    // RoleLabels[5] is the last row shown, since row 6 is hidden.
    QVERIFY(credits.Image1->y() > credits.RoleLabels[5]->geometry().bottom());
    credits.close();
}

void TestTitleCredits::creditsTexts()
{
    // Built without a screen size or scale, so the pixel sizes compared below are those of the
    // unscaled form.
    TCreditDlg credits;
    QCOMPARE(credits.windowTitle(), QStringLiteral(" "));
    QCOMPARE(credits.Label1->text(), QStringLiteral("Herzlichen Dank für Ihre Mitarbeit!"));
    const QFont thanks = credits.Label1->font();
    QCOMPARE(thanks.family(), QStringLiteral("Arial"));
    QCOMPARE(thanks.pixelSize(), 37);
    QVERIFY(thanks.bold() && thanks.italic());
    QCOMPARE(credits.Label1->palette().color(QPalette::WindowText), QColor(Qt::white));

    // Index 4 has an empty role: its name stands without a title, so the check below asks for a
    // name only where there is a title.
    const QStringList roles = {"Idee und Herausgeber:", "Programmierung:", "Musik:", "Sprecher:", "",
                               "Zeichnungen:",          "Programmdesign:"};
    for (int i = 0; i < 7; ++i) {
        // Object names run from Label2 and Label2a to Label8 and Label8a, index plus two;
        // clickClosesAtOnce finds Label4a by this name.
        QCOMPARE(credits.RoleLabels[i]->objectName(), QStringLiteral("Label%1").arg(i + 2));
        QCOMPARE(credits.NameLabels[i]->objectName(), QStringLiteral("Label%1a").arg(i + 2));
        QCOMPARE(credits.RoleLabels[i]->text(), roles[i]);
        for (QLabel *label : {credits.RoleLabels[i], credits.NameLabels[i]}) {
            QCOMPARE(label->font().pixelSize(), 21);
            QCOMPARE(label->font().family(), QStringLiteral("Arial"));
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(192, 192, 192));
        }
        // Every role with a title names who filled it.
        if (!roles[i].isEmpty())
            QVERIFY(!credits.NameLabels[i]->text().isEmpty());
    }
    // The design row is hidden.
    QVERIFY(credits.RoleLabels[6]->isHidden());
    QVERIFY(credits.NameLabels[6]->isHidden());
    QCOMPARE(credits.palette().color(QPalette::Window), QColor(31, 73, 116));
    // The version from the project's one place, in the notes' last line.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9]+\\.[0-9]+\\.[0-9]+$")).match(ProgramVersion()).hasMatch());
    QVERIFY(credits.LicenceLabel->text().endsWith(QStringLiteral("\nKopf-Werk, Version ") + ProgramVersion()));
}

void TestTitleCredits::creditsNameWhatTheMediaLicencesRequire()
{
    // KW_SOURCE_DIR must point to the source tree; when it is unset the path starts at the root,
    // and the open fails with the file name as its message.
    QFile sources(qEnvironmentVariable("KW_SOURCE_DIR") + QStringLiteral("/media/CREDITS.md"));
    QVERIFY2(sources.open(QIODevice::ReadOnly), qPrintable(sources.fileName()));
    const QString text = QString::fromUtf8(sources.readAll());
    // Only rows after this heading count: globalMatch below starts at the heading's offset.
    const qsizetype section = text.indexOf(QStringLiteral("## Credit lines for the credits screen"));
    QVERIFY(section >= 0);
    // Rows of the form | "role label" | "credit line" |
    static const QRegularExpression row(QStringLiteral("^\\|\\s*\"([^\"]+)\"\\s*\\|\\s*\"([^\"]+)\"\\s*\\|"),
                                        QRegularExpression::MultilineOption);
    TCreditDlg credits;
    // Each line of the licence notes and each name, so a required credit line may appear in either
    // place.
    QStringList shown = credits.LicenceLabel->text().split(QLatin1Char('\n'));
    for (int i = 0; i < 7; ++i)
        shown << credits.NameLabels[i]->text();
    int required = 0;
    for (auto match = row.globalMatch(text, section); match.hasNext();) {
        // Capture 2 is the credit line; the role label in capture 1 is not compared.
        const QString line = match.next().captured(2);
        ++required;
        QVERIFY2(shown.contains(line), qPrintable(line));
    }
    // At least three rows must have matched, so a renamed heading or a changed table layout fails
    // here instead of passing with nothing checked.
    QVERIFY(required >= 3);
}

void TestTitleCredits::showUntilClosed(TTimedScreen &screen,
                                       const std::function<void(TTimedScreen &)> &whenPresented)
{
    QSignalSpy presented(&screen, &TTimedScreen::presented);
    QSignalSpy finished(&screen, &QDialog::finished);
    // The handler captures screen and whenPresented by reference and is disconnected before this
    // method returns, so it never runs with them out of scope.
    const auto connection = connect(&screen, &TTimedScreen::presented, this, [&] {
        QVERIFY(screen.isVisible());
        QVERIFY(screen.Timer.isActive());
        QCOMPARE(screen.Timer.timerType(), Qt::PreciseTimer);
        QCOMPARE(screen.Timer.interval(), screen.closingMs());
        if (whenPresented)
            whenPresented(screen);
    });
    // open() shows the dialog without a local event loop; the wait below pumps events until
    // finished is emitted.
    screen.open();
    // Up to ten seconds; with shortened times the timer ends the screen after tens of
    // milliseconds.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
    disconnect(connection);
    // Exactly one presented signal per open, even though the dialog was shown only once.
    QCOMPARE(presented.size(), 1);
    QVERIFY(!screen.isVisible());
    QVERIFY(!screen.Timer.isActive());
}

void TestTitleCredits::closingTime_data()
{
    QTest::addColumn<bool>("credits");
    QTest::addColumn<int>("closingMs"); // the program's own time
    QTest::addColumn<int>("shortTo");   // 0: not shortened
    QTest::addColumn<int>("timerMs");
    QTest::newRow("title") << false << 4000 << 0 << 4000;
    QTest::newRow("credits") << true << 5000 << 0 << 5000;
    // setClosingMs sets the interval used at the next open: 40 and 500 here, in place of 4000 and
    // 5000.
    QTest::newRow("title, shortened") << false << 4000 << 40 << 40;
    QTest::newRow("credits, shortened") << true << 5000 << 500 << 500;
}

void TestTitleCredits::closingTime()
{
    QFETCH(bool, credits);
    QFETCH(int, closingMs);
    QFETCH(int, shortTo);
    QFETCH(int, timerMs);
    // Not shortened, so closingMs() reports the program's own time.
    const std::unique_ptr<TTimedScreen> screen = makeScreen(credits, false);
    QCOMPARE(screen->closingMs(), closingMs);
    QCOMPARE(credits ? TCreditDlg::ClosingMs : TtitleDlg::ClosingMs, closingMs);
    if (shortTo > 0)
        screen->setClosingMs(shortTo);
    QSignalSpy presented(screen.get(), &TTimedScreen::presented);
    screen->open();
    // The timer is read only after presented, once the screen has started it.
    QVERIFY(presented.wait(10000));
    QVERIFY(screen->Timer.isActive());
    QCOMPARE(screen->Timer.interval(), timerMs);
    // Closed before its time, it ends for good.
    screen->close();
    QVERIFY(!screen->Timer.isActive());
}

void TestTitleCredits::closesByItself_data()
{
    QTest::addColumn<bool>("credits");
    QTest::newRow("title") << false;
    QTest::newRow("credits") << true;
}

void TestTitleCredits::closesByItself()
{
    QFETCH(bool, credits);
    const std::unique_ptr<TTimedScreen> screen = makeScreen(credits);
    QSignalSpy timedOut(&screen->Timer, &QTimer::timeout);
    QSignalSpy rejected(screen.get(), &QDialog::rejected);
    showUntilClosed(*screen);
    // Failed checks inside showUntilClosed only return from the helper; this stops the test before
    // the counts below.
    if (QTest::currentTestFailed())
        return;
    // The closing timer ended it, once, as closing the window does.
    QCOMPARE(timedOut.size(), 1);
    // Ending by the timer rejects the dialog once, the same result as closing its window.
    QCOMPARE(rejected.size(), 1);
}

void TestTitleCredits::clickClosesAtOnce_data()
{
    QTest::addColumn<bool>("credits");
    QTest::addColumn<QString>("target");
    QTest::newRow("title picture") << false << "Image";
    QTest::newRow("title logo") << false << "Image1";
    QTest::newRow("credits picture") << true << "Image";
    QTest::newRow("credits thanks") << true << "Label1";
    QTest::newRow("credits name") << true << "Label4a";
}

void TestTitleCredits::clickClosesAtOnce()
{
    QFETCH(bool, credits);
    QFETCH(QString, target);
    const std::unique_ptr<TTimedScreen> screen = makeScreen(credits);
    QSignalSpy timedOut(&screen->Timer, &QTimer::timeout);
    // The click ends the screen before the click returns.
    bool closedByClick = false;
    // Runs inside presented: a click at (2, 2) on the named widget must hide the screen and stop
    // its timer before mouseClick returns.
    auto click = [&](TTimedScreen &dialog) {
        // target is an object name; findChild searches all the dialog's descendants.
        auto *widget = dialog.findChild<QWidget *>(target);
        QVERIFY(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
        closedByClick = !dialog.isVisible() && !dialog.Timer.isActive();
    };
    showUntilClosed(*screen, click);
    QVERIFY(closedByClick);
    // Shown again, its timer runs for the full time again.
    closedByClick = false;
    // A second open of the same object shows that the earlier click left nothing behind that keeps
    // the screen from showing and timing again.
    showUntilClosed(*screen, click);
    QVERIFY(closedByClick);
    // No timeout in either run: both ends came from the clicks.
    QCOMPARE(timedOut.size(), 0);
}

QTEST_MAIN(TestTitleCredits)
#include "tst_titlecredits.moc"
