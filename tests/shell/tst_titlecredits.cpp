#include "CreditDlg.h"
#include "Fonts.h"
#include "MediaCatalogue.h"
#include "ScreenInfo.h"
#include "TitleDlg.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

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
    void creditsNameWhatTheMediaLicencesRequire();

    void titleClosesByItself();
    void creditsCloseByThemselves();
    void clickClosesAtOnce_data();
    void clickClosesAtOnce();

private:
    template <typename Dialog>
    qint64 timeToClose(Dialog &dialog, const std::function<void(Dialog &)> &whenPresented = {});

    QTemporaryDir m_bmp;
};

void TestTitleCredits::initTestCase()
{
    Fonts::installSubstitutes();
    QVERIFY(m_bmp.isValid());
    BmpPath = m_bmp.path() + QLatin1Char('/');
    // The delivered files are "Titel.bmp", "Logo.bmp", "Credits.bmp": the
    // screens find them whatever the letter case.
    QImage title(192, 108, QImage::Format_RGB32);
    title.fill(QColor(10, 20, 30));
    QVERIFY(title.save(BmpPath + QStringLiteral("Titel.bmp"), "BMP"));
    QVERIFY(title.save(BmpPath + QStringLiteral("Credits.bmp"), "BMP"));
    QImage logo(420, 120, QImage::Format_RGB32);
    logo.fill(Qt::yellow);
    QVERIFY(logo.save(BmpPath + QStringLiteral("Logo.bmp"), "BMP"));
}

void TestTitleCredits::titleLayout_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("logoCentre");
    QTest::newRow("800 x 600") << QSize(800, 600) << QPoint(400, 450);
    QTest::newRow("1024 x 768") << QSize(1024, 768) << QPoint(512, 576);
}

void TestTitleCredits::titleLayout()
{
    QFETCH(QSize, screen);
    QFETCH(QPoint, logoCentre);
    SetScreenInfo(tScreenInfo{screen, 32});
    TtitleDlg title;
    title.show();
    SetScreenInfo(std::nullopt);
    QCOMPARE(title.windowTitle(), QStringLiteral(" "));
    QCOMPARE(title.Image1->size(), QSize(420, 120));
    QCOMPARE(title.Image1->pos(), logoCentre - QPoint(210, 60));
    QCOMPARE(title.Image->geometry(), QRect(QPoint(0, 0), screen));
    QVERIFY(title.Image->hasScaledContents());
    QVERIFY(!title.Image->pixmap().isNull());
    title.close();
}

void TestTitleCredits::creditsLayout_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("logoCentreY");
    QTest::addColumn<int>("rowStep");
    QTest::newRow("800 x 600") << QSize(800, 600) << 525 << 40;
    QTest::newRow("1024 x 768") << QSize(1024, 768) << 672 << 51;
}

void TestTitleCredits::creditsLayout()
{
    QFETCH(QSize, screen);
    QFETCH(int, logoCentreY);
    QFETCH(int, rowStep);
    SetScreenInfo(tScreenInfo{screen, 32});
    TCreditDlg credits;
    credits.show();
    SetScreenInfo(std::nullopt);

    QCOMPARE(credits.Image1->pos(), QPoint(screen.width() / 2 - 210, logoCentreY - 60));
    QCOMPARE(credits.Label1->y(), rowStep);
    // "Sprecher:" (row 5) is centred on the middle of the screen.
    QLabel *speakers = credits.RoleLabels[3];
    QCOMPARE(speakers->y(), screen.height() / 2 - speakers->height() / 2);
    for (int i = 0; i < 7; ++i) {
        if (i > 0)
            QCOMPARE(credits.RoleLabels[i]->y() - credits.RoleLabels[i - 1]->y(), rowStep);
        QCOMPARE(credits.NameLabels[i]->y(), credits.RoleLabels[i]->y());
        // Roles in the left column, names in the right one, nothing cut off.
        QVERIFY(credits.RoleLabels[i]->geometry().right() < credits.NameLabels[i]->x());
        for (QLabel *label : {credits.RoleLabels[i], credits.NameLabels[i]}) {
            if (!label->isVisible())
                continue;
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
    QVERIFY2(notes->heightForWidth(notes->width()) <= notes->height(),
             qPrintable(
                 QStringLiteral("%1 > %2").arg(notes->heightForWidth(notes->width())).arg(notes->height())));
    QVERIFY(credits.Image1->y() > credits.RoleLabels[5]->geometry().bottom());
    credits.close();
}

void TestTitleCredits::creditsTexts()
{
    TCreditDlg credits;
    QCOMPARE(credits.windowTitle(), QStringLiteral(" "));
    QCOMPARE(credits.Label1->text(), QStringLiteral("Herzlichen Dank für Ihre Mitarbeit!"));
    const QFont thanks = credits.Label1->font();
    QCOMPARE(thanks.family(), QStringLiteral("Arial"));
    QCOMPARE(thanks.pixelSize(), 37);
    QVERIFY(thanks.bold() && thanks.italic());
    QCOMPARE(credits.Label1->palette().color(QPalette::WindowText), QColor(Qt::white));

    const QStringList roles = {"Idee und Herausgeber:", "Programmierung:", "Musik:", "Sprecher:", "",
                               "Zeichnungen:",          "Programmdesign:"};
    for (int i = 0; i < 7; ++i) {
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
}

void TestTitleCredits::creditsNameWhatTheMediaLicencesRequire()
{
    QFile sources(qEnvironmentVariable("KW_SOURCE_DIR") + QStringLiteral("/media/CREDITS.md"));
    QVERIFY2(sources.open(QIODevice::ReadOnly), qPrintable(sources.fileName()));
    const QString text = QString::fromUtf8(sources.readAll());
    const qsizetype section = text.indexOf(QStringLiteral("## Credit lines for the credits screen"));
    QVERIFY(section >= 0);
    // Rows of the form | "role label" | "credit line" |
    static const QRegularExpression row(QStringLiteral("^\\|\\s*\"([^\"]+)\"\\s*\\|\\s*\"([^\"]+)\"\\s*\\|"),
                                        QRegularExpression::MultilineOption);
    TCreditDlg credits;
    QStringList shown = credits.LicenceLabel->text().split(QLatin1Char('\n'));
    for (int i = 0; i < 7; ++i)
        shown << credits.NameLabels[i]->text();
    int required = 0;
    for (auto match = row.globalMatch(text, section); match.hasNext();) {
        const QString line = match.next().captured(2);
        ++required;
        QVERIFY2(shown.contains(line), qPrintable(line));
    }
    QVERIFY(required >= 3);
}

template <typename Dialog>
qint64 TestTitleCredits::timeToClose(Dialog &dialog, const std::function<void(Dialog &)> &whenPresented)
{
    QElapsedTimer clock;
    const auto connection = connect(&dialog, &Dialog::presented, this, [&] {
        clock.start();
        QVERIFY(dialog.Timer.isActive());
        QCOMPARE(dialog.Timer.timerType(), Qt::PreciseTimer);
        if (whenPresented)
            whenPresented(dialog);
    });
    dialog.exec();
    disconnect(connection);
    return clock.isValid() ? clock.elapsed() : -1;
}

void TestTitleCredits::titleClosesByItself()
{
    TtitleDlg title;
    const qint64 shown = timeToClose<TtitleDlg>(title);
    QVERIFY2(shown >= 3990 && shown < 5500, qPrintable(QString::number(shown)));
    QVERIFY(!title.isVisible());
    QVERIFY(!title.Timer.isActive());
}

void TestTitleCredits::creditsCloseByThemselves()
{
    TCreditDlg credits;
    const qint64 shown = timeToClose<TCreditDlg>(credits);
    QVERIFY2(shown >= 4990 && shown < 6500, qPrintable(QString::number(shown)));
    QVERIFY(!credits.Timer.isActive());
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
    auto click = [&](QDialog &dialog) {
        auto *widget = dialog.findChild<QWidget *>(target);
        QVERIFY(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
    };
    qint64 shown = 0;
    if (credits) {
        TCreditDlg dialog;
        shown = timeToClose<TCreditDlg>(dialog, click);
        QVERIFY(!dialog.Timer.isActive());
        // Shown again, it stays for its full time again.
        QVERIFY(timeToClose<TCreditDlg>(dialog, click) < 1000);
    } else {
        TtitleDlg dialog;
        shown = timeToClose<TtitleDlg>(dialog, click);
        QVERIFY(!dialog.Timer.isActive());
    }
    QVERIFY2(shown >= 0 && shown < 1000, qPrintable(QString::number(shown)));
}

QTEST_MAIN(TestTitleCredits)
#include "tst_titlecredits.moc"
