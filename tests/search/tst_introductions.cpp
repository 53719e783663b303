// The three introduction pages before the word and the picture search:
// fixed texts, the configuration's introduction lines, the categories with
// their words or pictures, the buttons, keys and help keys, the focus.

#include "BmpErkl2Dlg.h"
#include "BmpErklaer3Dlg.h"
#include "BmpErklaerDlg.h"
#include "FittedPicture.h"
#include "Fonts.h"
#include "MediaCatalogue.h"
#include "ModalDriver.h"
#include "RecordingMessages.h"
#include "TaskFileBytes.h"
#include "TaskTables.h"
#include "ViewMemo.h"
#include "XErklaer2Dlg.h"
#include "XErklaer3Dlg.h"
#include "XErklaerDlg.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>
#include <memory>

namespace {

// Indexes the six pages for the data rows, which store them as int and turn them back into a page
// through makePage.
enum PageId { WordPage1, WordPage2, WordPage3, PicturePage1, PicturePage2, PicturePage3 };

// Builds a fresh page for each id; any id past PicturePage2 falls to the default and gives the
// third picture page.
std::unique_ptr<TIntroPage> makePage(int id)
{
    switch (id) {
    case WordPage1:
        return std::make_unique<TXErklaerDlg>();
    case WordPage2:
        return std::make_unique<TXErklaer2Dlg>();
    case WordPage3:
        return std::make_unique<TXErklaer3Dlg>();
    case PicturePage1:
        return std::make_unique<TBmpErklaerDlg>();
    case PicturePage2:
        return std::make_unique<TBmpErkl2Dlg>();
    default:
        return std::make_unique<TBmpErklaer3Dlg>();
    }
}

// One column of a configuration: the name goes to row 1, the items to the rows from 3 down.
struct Category
{
    QString name;
    QStringList items;
};

// A configuration as the task file describes it: label column 1, names in
// row 1, articles in row 2, the items below.
std::shared_ptr<tConfig> makeConfig(const QList<Category> &categories, const QStringList &lines = {})
{
    auto config = std::make_shared<tConfig>();
    config->Title = QStringLiteral("Testfall");
    config->ColCount = quint16(categories.size() + 1);
    // The row count follows the first category only: its items plus the name and article rows, so
    // 4 items give 6 rows. An empty list gives ColCount 1 and RowCount 2, since value(0) yields an
    // empty Category.
    config->RowCount = quint16(categories.value(0).items.size() + 2);
    for (int c = 0; c < categories.size(); ++c) {
        config->Cells(1, c + 2).Text = categories[c].name;
        config->Cells(2, c + 2).Text = QStringLiteral("der");
        for (int r = 0; r < categories[c].items.size(); ++r)
            config->Cells(r + 3, c + 2).Text = categories[c].items[r];
    }
    // The accessibility test passes one line here so that the second pages have text to read.
    config->IntroLines = lines;
    return config;
}

// Fills all four columns and all four rows of the third word page.
const QList<Category> FourWordCategories = {
    {QStringLiteral("die Stadt"), {"Hamburg", "Köln", "Dresden", "Bremen"}},
    {QStringLiteral("das Fahrzeug"), {"Taxi", "Motorrad", "Fahrrad", "Lieferwagen"}},
    {QStringLiteral("das Kleidungsstück"), {"Mantel", "Jacke", "Pullover", "Anzug"}},
    {QStringLiteral("die Haarfarbe"), {"Blond", "Schwarz", "Rot", "Grau"}},
};

// One column and one row fewer than FourWordCategories, to show that nothing of a larger table
// remains after a smaller one.
const QList<Category> ThreeWordCategories = {
    {QStringLiteral("der Treffpunkt"), {"Bahnhof", "Hafen", "Marktplatz"}},
    {QStringLiteral("der Wochentag"), {"Montag", "Mittwoch", "Freitag"}},
    {QStringLiteral("die Uhrzeit"), {"8 Uhr", "12 Uhr", "17 Uhr"}},
};

// The task file of one configuration with these introduction lines.
QByteArray taskFile(const QString &prefix, const QStringList &lines)
{
    // The configuration's title carries the prefix, so files written for "A", "B" and "C" hold
    // distinct cases while the pages differ only by the introduction lines.
    return TaskFileBytes()
        .u16(1)
        .config(QStringLiteral("Fall ") + prefix, fourByFour(prefix), lines)
        .settings(2000)
        .bytes;
}

// How a picture looks once it has been stretched to the control.
// The picture of an item as a control of this size shows it: in its own
// proportions.
QSize fittedIn(const QString &item, QSize size)
{
    const QImage source(MediaFile(BmpPath, item + QStringLiteral(".bmp")));
    return FittedPictureRect(source.size(), QRect(QPoint(0, 0), size)).size();
}

// The reference image: the file scaled smoothly to the fitted size and turned into RGB32. The
// page's pixmap is converted to the same format before the comparison, so equal pixels compare
// equal.
QImage stretched(const QString &item, QSize size)
{
    return QPixmap::fromImage(QImage(MediaFile(BmpPath, item + QStringLiteral(".bmp"))))
        .scaled(fittedIn(item, size), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The fixed text stands whole in its memo: each line on one row, nothing to
// scroll.
void checkTextFits(tViewMemo *memo)
{
    // A block laid out in more than one line means the text wrapped; the failing block's text goes
    // into the message.
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        QVERIFY2(block.layout()->lineCount() <= 1, qPrintable(block.text()));
    // The whole document must fit the visible area and the scroll bar must stay hidden, so no part
    // of the text is cut off.
    QVERIFY(memo->document()->size().height() <= memo->viewport()->height());
    QVERIFY(!memo->verticalScrollBar()->isVisible());
}

} // namespace

// Every test opens a page modally through runPage. init and cleanup clear both exercises'
// configurations and renew the message recorder, so each test sets up only the configuration it
// needs.
class TestIntroductions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstPagesTellTheStory_data();
    void firstPagesTellTheStory();
    void statusBarFocusAndHelp_data();
    void statusBarFocusAndHelp();
    void buttonsAndKeysAnswer_data();
    void buttonsAndKeysAnswer();
    void secondPageShowsTheLinesOfTheChosenConfiguration_data();
    void secondPageShowsTheLinesOfTheChosenConfiguration();
    void thirdWordPageShowsCategoriesWithTheirWords();
    void thirdPicturePageShowsCategoriesWithTheirPictures();
    void missingPictureIsNamedInItsPlace();
    void thirdPagesWithoutAConfigurationShowTheLinesAlone_data();
    void thirdPagesWithoutAConfigurationShowTheLinesAlone();
    void everyVisibleControlHasAnAccessibleName_data();
    void everyVisibleControlHasAnAccessibleName();

private:
    // Opens the page modally, runs the action on it and, when it is still
    // open, closes it with "Weiter"; answers the page's result (-1: never
    // opened).
    int runPage(TIntroPage &page, const std::function<void(TIntroPage *)> &action);
    void addPageRows();

    // Created anew in init and deleted in cleanup; tests that load or show configurations end by
    // checking that it recorded no entry.
    RecordingMessages *m_messages = nullptr;
    // The help callback appends every key a page asks for; cleared in init so a test sees only its
    // own requests.
    QStringList m_helpKeys;
    // Handed to each page by runPage before it opens; its help callback is set once in
    // initTestCase.
    ExerciseServices m_services;
};

void TestIntroductions::initTestCase()
{
    Fonts::installSubstitutes();
    // The picture folder comes from KW_SOURCE_DIR. The trailing slash lets later paths be joined
    // by plain concatenation, as the existence check below does.
    BmpPath =
        QDir(qEnvironmentVariable("KW_SOURCE_DIR")).filePath(QStringLiteral("media/BMP")) + QLatin1Char('/');
    QVERIFY2(QFile::exists(BmpPath + QStringLiteral("Hut_1.bmp")),
             "KW_SOURCE_DIR must point at the repository");
    // Records each key instead of showing help, so tests can compare the keys a page asked for.
    m_services.help = [this](const QString &key) { m_helpKeys.append(key); };
}

void TestIntroductions::init()
{
    m_messages = new RecordingMessages;
    m_helpKeys.clear();
    // Pages read the current configuration when they open, so no test may inherit one.
    TaskTables(tExercise::Words).CurConfig.reset();
    TaskTables(tExercise::Pictures).CurConfig.reset();
}

void TestIntroductions::cleanup()
{
    TaskTables(tExercise::Words).CurConfig.reset();
    TaskTables(tExercise::Pictures).CurConfig.reset();
    delete m_messages;
    m_messages = nullptr;
}

int TestIntroductions::runPage(TIntroPage &page, const std::function<void(TIntroPage *)> &action)
{
    page.setServices(m_services);
    // Set up before exec(), which blocks until the page closes. The handler checks that the modal
    // widget is this page and runs the action. It clicks "Weiter" only if the action left the page
    // open, so actions that close the page keep their own result.
    const ModalDriver driver = onNextModal(
        [&](QWidget *modal) {
            QCOMPARE(modal, static_cast<QWidget *>(&page));
            action(&page);
            if (page.isVisible())
                page.OKBtn->click();
        },
        5000, nullptr, page.objectName());
    const int result = page.exec();
    // If the handler never ran, the page was never driven, and -1 says so instead of a result no
    // action produced.
    return driver.acted() ? result : -1;
}

void TestIntroductions::addPageRows()
{
    // One row per page, all six, for checks that must hold on every page.
    QTest::addColumn<int>("page");
    QTest::newRow("word search, page 1") << int(WordPage1);
    QTest::newRow("word search, page 2") << int(WordPage2);
    QTest::newRow("word search, page 3") << int(WordPage3);
    QTest::newRow("picture search, page 1") << int(PicturePage1);
    QTest::newRow("picture search, page 2") << int(PicturePage2);
    QTest::newRow("picture search, page 3") << int(PicturePage3);
}

void TestIntroductions::firstPagesTellTheStory_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QStringList>("lines");
    // The word page's text is drawn at 27 pixels, the picture page's at 24. The lines keep their
    // trailing spaces and the blank lines between paragraphs.
    QTest::newRow("word search") << int(WordPage1) << 27
                                 << QStringList{"In Ihrer Memo-Detektei gehen alle ",
                                                "Fahndungsmeldungen ein.",
                                                "",
                                                "Leider widersprechen sich die Zeugen ständig.",
                                                "",
                                                "Merken Sie sich stets die aktuellsten Meldungen.",
                                                "",
                                                "Sie werden nach einer der letzten 4 Meldungen ",
                                                "befragt!"};
    QTest::newRow("picture search") << int(PicturePage1) << 24
                                    << QStringList{"Die Festnahme des Täters steht bevor!",
                                                   "",
                                                   "Sie erhalten per Fax verschiedene Bilder,",
                                                   "die Hinweise für den Zugriff enthalten.",
                                                   "",
                                                   "Leider erhalten Sie ständig neue Informationen.",
                                                   "",
                                                   "Nur die letzten Meldungen sind entscheidend.",
                                                   "",
                                                   "Merken Sie sich daher stets die aktuellsten ",
                                                   "Meldungen.",
                                                   "",
                                                   "Eins der letzten vier Faxbilder ermöglicht den Zugriff!"};
}

void TestIntroductions::firstPagesTellTheStory()
{
    QFETCH(int, page);
    QFETCH(int, pixels);
    QFETCH(QStringList, lines);
    const auto window = makePage(page);
    const int result = runPage(*window, [&](TIntroPage *shown) {
        QCOMPARE(shown->Memo1->lines(), lines);
        // One paragraph per line, each centred, so a trailing blank stays.
        QCOMPARE(shown->Memo1->document()->blockCount(), lines.size());
        // Every block must be centred; only the horizontal bits of the alignment are compared.
        for (QTextBlock block = shown->Memo1->document()->begin(); block.isValid(); block = block.next())
            QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        const QFont font = shown->Memo1->font();
        QCOMPARE(font.family(), QStringLiteral("Comic Sans MS"));
        QCOMPARE(font.pixelSize(), pixels);
        QVERIFY(font.bold());
        QCOMPARE(shown->Memo1->palette().color(QPalette::Text), QColor(Qt::white));
        // The memo's base is the same colour as the page window checked in statusBarFocusAndHelp,
        // and it has no frame.
        QCOMPARE(shown->Memo1->palette().color(QPalette::Base), QColor(31, 73, 116));
        QCOMPARE(shown->Memo1->frameShape(), QFrame::NoFrame);
        checkTextFits(shown->Memo1);
    });
    QCOMPARE(result, int(mrOk));
}

void TestIntroductions::statusBarFocusAndHelp_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("helpKey");
    QTest::newRow("word search, page 1") << int(WordPage1) << "XErklaerDlg";
    QTest::newRow("word search, page 2") << int(WordPage2) << "XErklaer2Dlg";
    QTest::newRow("word search, page 3") << int(WordPage3) << "XErklaer3Dlg";
    QTest::newRow("picture search, page 1") << int(PicturePage1) << "BmpErklaerDlg";
    // The help key for this page is "BmpErklaer2Dlg", which differs from its class name
    // TBmpErkl2Dlg.
    QTest::newRow("picture search, page 2") << int(PicturePage2) << "BmpErklaer2Dlg";
    QTest::newRow("picture search, page 3") << int(PicturePage3) << "BmpErklaer3Dlg";
}

void TestIntroductions::statusBarFocusAndHelp()
{
    QFETCH(int, page);
    QFETCH(QString, helpKey);
    const auto window = makePage(page);
    const int result = runPage(*window, [&](TIntroPage *shown) {
        QCOMPARE(shown->windowTitle(), QStringLiteral("Kopf-Werk: Einleitung"));
        QVERIFY(shown->windowState() & Qt::WindowMaximized);
        QCOMPARE(shown->palette().color(QPalette::Window), QColor(31, 73, 116));

        const int w = shown->width();
        // The status panel is a 40-pixel strip across the whole width at the bottom of the window.
        QCOMPARE(shown->StatusPanel->geometry(), QRect(0, shown->height() - 40, w, 40));
        QCOMPARE(shown->StatusPanel->palette().color(QPalette::Window), QColor(42, 101, 154));
        QCOMPARE(shown->HelpBtn->text(), QStringLiteral("&Hilfe"));
        QCOMPARE(shown->CancelBtn->text(), QStringLiteral("&Zurück"));
        QCOMPARE(shown->OKBtn->text(), QStringLiteral("&Weiter"));
        const QRect cancel = shown->CancelBtn->geometry();
        // Zurück sits at the middle, allowing 1 pixel for integer halving of the width.
        QVERIFY(qAbs(cancel.center().x() - w / 2) <= 1);
        // right() is the last pixel, so right() + 1 is the edge. The buttons stand 50 pixels
        // apart, Hilfe left of Zurück and Weiter right of it.
        QCOMPARE(shown->HelpBtn->geometry().right() + 1 + 50, cancel.left());
        QCOMPARE(cancel.right() + 1 + 50, shown->OKBtn->geometry().left());
        QCOMPARE(shown->HelpBtn->y(), cancel.y());
        QCOMPARE(shown->OKBtn->y(), cancel.y());
        QVERIFY(shown->OKBtn->isDefault());

        // Focus is checked only once the window is active, since no widget holds the focus before
        // then.
        QVERIFY(QTest::qWaitForWindowActive(shown));
        QCOMPARE(QApplication::focusWidget(), shown->OKBtn);
        // The memo hands on any focus it is given.
        shown->Memo1->setFocus();
        QCOMPARE(QApplication::focusWidget(), shown->OKBtn);

        // A click on Hilfe asks for this page's help key once, leaves the page open and gives the
        // focus back to Weiter.
        QTest::mouseClick(shown->HelpBtn, Qt::LeftButton);
        QCOMPARE(m_helpKeys, QStringList{helpKey});
        QVERIFY(shown->isVisible());
        QCOMPARE(QApplication::focusWidget(), shown->OKBtn);
        // Through the window, as the keyboard sends it, so that the
        // accelerator is looked up; it clicks the button animated.
        QTest::keyClick(shown->windowHandle(), Qt::Key_H, Qt::AltModifier);
        // QTRY_ waits for the accelerator's animated click to land; the second key shows that
        // Alt+H reached the same handler as the mouse.
        QTRY_COMPARE(m_helpKeys, QStringList({helpKey, helpKey}));
    });
    QCOMPARE(result, int(mrOk));
}

void TestIntroductions::buttonsAndKeysAnswer_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("expected");

    // Weiter always gives mrOk. Zurück gives mrCancel on a first page and mrIgnore on a later one.
    // Escape and closing the window give mrCancel on every page.
    QTest::newRow("Weiter continues") << int(WordPage1) << "Weiter" << int(mrOk);
    QTest::newRow("Enter continues") << int(PicturePage3) << "Enter" << int(mrOk);
    QTest::newRow("Alt+W continues") << int(WordPage2) << "Alt+W" << int(mrOk);
    QTest::newRow("Enter continues after a click on the text")
        << int(WordPage2) << "click text, Enter" << int(mrOk);
    // Return presses the button that has the focus: "Weiter" is the
    // default only where no other button has it.
    QTest::newRow("Enter on Zurück steps back")
        << int(PicturePage2) << "focus Zurück, Enter" << int(mrIgnore);
    QTest::newRow("Zurück on the first word page leaves") << int(WordPage1) << "Zurück" << int(mrCancel);
    QTest::newRow("Zurück on the first picture page leaves")
        << int(PicturePage1) << "Zurück" << int(mrCancel);
    QTest::newRow("Zurück on word page 2 steps back") << int(WordPage2) << "Zurück" << int(mrIgnore);
    QTest::newRow("Zurück on word page 3 steps back") << int(WordPage3) << "Zurück" << int(mrIgnore);
    QTest::newRow("Zurück on picture page 2 steps back") << int(PicturePage2) << "Zurück" << int(mrIgnore);
    QTest::newRow("Zurück on picture page 3 steps back") << int(PicturePage3) << "Zurück" << int(mrIgnore);
    QTest::newRow("Alt+Z on word page 3 steps back") << int(WordPage3) << "Alt+Z" << int(mrIgnore);
    QTest::newRow("Escape on page 1 leaves") << int(PicturePage1) << "Escape" << int(mrCancel);
    QTest::newRow("Escape on page 2 leaves") << int(WordPage2) << "Escape" << int(mrCancel);
    QTest::newRow("Escape on page 3 leaves") << int(PicturePage3) << "Escape" << int(mrCancel);
    QTest::newRow("closing the window leaves") << int(WordPage3) << "close" << int(mrCancel);
}

void TestIntroductions::buttonsAndKeysAnswer()
{
    QFETCH(int, page);
    QFETCH(QString, way);
    QFETCH(int, expected);
    const auto window = makePage(page);
    // Set inside the handler, where a failed QVERIFY would only leave the lambda, and checked
    // afterwards. runPage clicks Weiter on a page still open, so without this any way would end in
    // mrOk. The flag proves the chosen way closed the page itself.
    bool closed = false;
    const int result = runPage(*window, [&](TIntroPage *shown) {
        QVERIFY(QTest::qWaitForWindowActive(shown));
        if (way == QStringLiteral("Weiter")) {
            QTest::mouseClick(shown->OKBtn, Qt::LeftButton);
        } else if (way == QStringLiteral("Zurück")) {
            QTest::mouseClick(shown->CancelBtn, Qt::LeftButton);
        } else if (way == QStringLiteral("Enter")) {
            // Return goes to the focused widget, which starts as Weiter, so Weiter answers.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (way == QStringLiteral("click text, Enter")) {
            // A click inside the text area does not keep the focus there; it passes to Weiter,
            // which Return then presses.
            QTest::mouseClick(shown->Memo1->viewport(), Qt::LeftButton, {}, QPoint(30, 20));
            QCOMPARE(QApplication::focusWidget(), shown->OKBtn);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (way == QStringLiteral("focus Zurück, Enter")) {
            shown->CancelBtn->setFocus();
            QCOMPARE(QApplication::focusWidget(), shown->CancelBtn);
            // Return on the focused Zurück presses Zurück rather than the default Weiter, so the
            // page steps back.
            QTest::keyClick(shown->CancelBtn, Qt::Key_Return);
        } else if (way == QStringLiteral("Alt+W")) {
            QTest::keyClick(shown->windowHandle(), Qt::Key_W, Qt::AltModifier);
            QTRY_VERIFY(!shown->isVisible()); // an accelerator clicks the button animated
        } else if (way == QStringLiteral("Alt+Z")) {
            QTest::keyClick(shown->windowHandle(), Qt::Key_Z, Qt::AltModifier);
            QTRY_VERIFY(!shown->isVisible());
        } else if (way == QStringLiteral("Escape")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            // Any other way closes the window directly.
            shown->close();
        }
        closed = !shown->isVisible();
    });
    QVERIFY(closed);
    QCOMPARE(result, expected);
}

void TestIntroductions::secondPageShowsTheLinesOfTheChosenConfiguration_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("exercise");
    QTest::addColumn<QSize>("memoSize");
    QTest::newRow("word search") << int(WordPage2) << int(tExercise::Words) << QSize(719, 500);
    QTest::newRow("picture search") << int(PicturePage2) << int(tExercise::Pictures) << QSize(734, 464);
}

void TestIntroductions::secondPageShowsTheLinesOfTheChosenConfiguration()
{
    QFETCH(int, page);
    QFETCH(int, exercise);
    QFETCH(QSize, memoSize);
    const auto ownExercise = tExercise(exercise);
    const auto otherExercise = ownExercise == tExercise::Words ? tExercise::Pictures : tExercise::Words;

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Answers the written file's path, or an empty string when the file cannot be opened or fewer
    // bytes were written; the check below catches either case.
    auto writeFile = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? file.fileName()
                                                                                    : QString();
    };
    // A blank line and leading spaces, both of which must come back unchanged.
    const QStringList first = {"Heute Nacht wurde beim Juwelier eingebrochen.", "", "  Der Täter flieht."};
    const QStringList second = {"Ein Informant ruft an."};
    const QString withFirst = writeFile(QStringLiteral("eins.cfg"), taskFile(QStringLiteral("A"), first));
    const QString withSecond = writeFile(QStringLiteral("zwei.cfg"), taskFile(QStringLiteral("B"), second));
    // No introduction lines at all.
    const QString withNone = writeFile(QStringLiteral("ohne.cfg"), taskFile(QStringLiteral("C"), {}));
    QVERIFY(!withFirst.isEmpty() && !withSecond.isEmpty() && !withNone.isEmpty());

    const auto window = makePage(page);
    // Made once, before any load, and never opened; it shows whether a load reaches a page that
    // already exists.
    const auto otherPage = makePage(page == WordPage2 ? PicturePage2 : WordPage2);
    // Opens the same page again on each call and leaves it with Zurück, which makes page 2 answer
    // mrIgnore. Any other result returns a marker line, so the comparison fails with a readable
    // value.
    auto shownLines = [&] {
        QStringList lines;
        const int result = runPage(*window, [&](TIntroPage *shown) {
            lines = shown->Memo1->lines();
            QCOMPARE(shown->Memo1->size(), memoSize);
            QCOMPARE(shown->Memo1->font().family(), QStringLiteral("Comic Sans MS"));
            // As large and bold as the pages before it: the story is read.
            QCOMPARE(shown->Memo1->font().pixelSize(), 24);
            QVERIFY(shown->Memo1->font().bold());
            QCOMPARE(shown->Memo1->document()->firstBlock().blockFormat().alignment() &
                         Qt::AlignHorizontal_Mask,
                     Qt::AlignLeft);
            QTest::mouseClick(shown->CancelBtn, Qt::LeftButton);
        });
        return result == mrIgnore ? lines : QStringList{QStringLiteral("page did not step back")};
    };

    QVERIFY(LoadTaskConfig(withFirst, ownExercise));
    QCOMPARE(shownLines(), first);
    // Stepping back to the page shows the same case again.
    QCOMPARE(shownLines(), first);
    // The other exercise's page is left alone.
    QVERIFY(otherPage->Memo1->lines().isEmpty());

    QVERIFY(LoadTaskConfig(withSecond, ownExercise));
    QCOMPARE(shownLines(), second);
    // A case without lines leaves the text of the one before.
    QVERIFY(LoadTaskConfig(withNone, ownExercise));
    QCOMPARE(shownLines(), second);
    // A case loaded for the other exercise reaches the other page only.
    QVERIFY(LoadTaskConfig(withFirst, otherExercise));
    // Read without opening the page: the load reached the page while it already existed.
    QCOMPARE(otherPage->Memo1->lines(), first);
    QCOMPARE(shownLines(), second);

    // A page made after the load shows the current case's lines at once.
    QVERIFY(LoadTaskConfig(withFirst, ownExercise));
    const auto later = makePage(page);
    QCOMPARE(later->Memo1->lines(), first);
    // No load and no page may have raised a message.
    QVERIFY(m_messages->entries.isEmpty());
}

void TestIntroductions::thirdWordPageShowsCategoriesWithTheirWords()
{
    TXErklaer3Dlg window;
    // Opens the page, reads every visible column into a Category and closes with Weiter. Hidden
    // columns are skipped after a check that their heading is empty.
    auto shownTable = [&] {
        QList<Category> table;
        const int result = runPage(window, [&](TIntroPage *) {
            QCOMPARE(window.Memo1->lines(), QStringList({"Die Fahndung konzentriert sich im Moment",
                                                         "auf Zeugenaussagen zu folgenden Themen:"}));
            QCOMPARE(window.Memo1->font().pixelSize(), 21);
            QVERIFY(window.Memo1->font().bold());
            checkTextFits(window.Memo1);
            for (int column = 0; column < 4; ++column) {
                if (!window.GroupBox[column]->isVisible()) {
                    QVERIFY(window.KatPanel[column]->text().isEmpty());
                    continue;
                }
                Category category{window.KatPanel[column]->text(), {}};
                // The heading's accessible name is its own text.
                QCOMPARE(window.KatPanel[column]->accessibleName(), category.name);
                for (int row = 0; row < 4; ++row) {
                    // Panel1..Panel4 in column 1, Panel5..Panel8 in column 2, ...
                    QLabel *panel =
                        window.findChild<QLabel *>(QStringLiteral("Panel%1").arg(4 * column + row + 1));
                    // itemPanel must return the same widget as the lookup by object name.
                    QCOMPARE(panel, window.itemPanel(column, row));
                    QCOMPARE(panel->parentWidget(), window.GroupBox[column]);
                    QCOMPARE(panel->accessibleName(), panel->text());
                    // A hidden item panel must be empty, so a smaller configuration leaves no
                    // words behind.
                    if (panel->isVisible())
                        category.items.append(panel->text());
                    else
                        QVERIFY(panel->text().isEmpty());
                }
                table.append(category);
            }
        });
        // Any other result gives an empty table, so the comparison fails.
        return result == mrOk ? table : QList<Category>{};
    };
    // Flattens a table to one "name:item,item" string per category, so a mismatch shows whole in
    // the message.
    auto names = [](const QList<Category> &table) {
        QStringList list;
        for (const Category &category : table)
            list << category.name + QLatin1Char(':') + category.items.join(QLatin1Char(','));
        return list;
    };

    // 4 categories of 4 words: ColCount 5, RowCount 6.
    TaskTables(tExercise::Words).CurConfig = makeConfig(FourWordCategories);
    QCOMPARE(names(shownTable()), names(FourWordCategories));

    // The page reads the configuration each time it opens; a smaller one
    // leaves no word of the one before.
    TaskTables(tExercise::Words).CurConfig = makeConfig(ThreeWordCategories);
    // 3 categories of 3 words: the fourth column and each fourth item panel must now be hidden and
    // empty.
    QCOMPARE(names(shownTable()), names(ThreeWordCategories));

    // The design: four columns 185 x 300 at top 134, alternately coloured.
    constexpr int Left[] = {20, 211, 401, 592};
    for (int column = 0; column < 4; ++column) {
        QCOMPARE(window.GroupBox[column]->geometry(), QRect(Left[column], 134, 185, 300));
        QCOMPARE(window.GroupBox[column]->palette().color(QPalette::Window),
                 column % 2 == 0 ? QColor(82, 191, 160) : QColor(215, 250, 240));
        QCOMPARE(window.KatPanel[column]->size(), QSize(174, 50));
        QCOMPARE(window.KatPanel[column]->font().pixelSize(), 19);
        QVERIFY(window.KatPanel[column]->font().bold());
        // Only the third item is checked for its place: top 193, 174 x 42, 16-pixel font.
        QCOMPARE(window.itemPanel(column, 2)->geometry().top(), 193);
        QCOMPARE(window.itemPanel(column, 2)->size(), QSize(174, 42));
        QCOMPARE(window.itemPanel(column, 2)->font().pixelSize(), 16);
    }
    QVERIFY(m_messages->entries.isEmpty());
}

void TestIntroductions::thirdPicturePageShowsCategoriesWithTheirPictures()
{
    const QList<Category> pictures = {
        {QStringLiteral("der Hut"), {"Hut_1", "Hut_2", "Hut_3", "Hut_4"}},
        {QStringLiteral("die Tasche"), {"Tasche_1", "Tasche_2", "Tasche_3", "Tasche_4"}}, // any letter case
        {QStringLiteral("der Schuh"), {"Schuh_1", "Schuh_2", "Schuh_3", "Schuh_4"}},
        {QStringLiteral("die Sonnenbrille"), {"S_1", "S_2", "S_3", "S_4"}},
    };
    const QList<Category> three = {
        {QStringLiteral("der Lastwagen"), {"LKW_1", "LKW_2", "LKW_3", "LKW_4"}},
        {QStringLiteral("das Tuch"), {"Tuch_1", "Tuch_2", "Tuch_3", "Tuch_4"}},
        {QStringLiteral("der Abdruck"), {"Abdruck_1", "Abdruck_2", "Abdruck_3", "Abdruck_4"}},
    };
    // The pictures must tell themselves apart for the check to mean anything.
    QVERIFY(stretched("Hut_1", {105, 105}) != stretched("Hut_2", {105, 105}));

    TBmpErklaer3Dlg window;
    // The same page opens first with four full columns, then with three, so the fourth column must
    // be emptied on the second opening.
    for (const QList<Category> &table : {pictures, three}) {
        TaskTables(tExercise::Pictures).CurConfig = makeConfig(table);
        const int result = runPage(window, [&](TIntroPage *) {
            QCOMPARE(window.Memo1->lines(), QStringList({"Die Fahndung konzentriert sich im Moment",
                                                         "auf Zeugenaussagen zu folgenden Themen:"}));
            QCOMPARE(window.Memo1->font().pixelSize(), 19);
            checkTextFits(window.Memo1);
            for (int column = 0; column < 4; ++column) {
                // Columns past the table's size must be hidden.
                const bool used = column < table.size();
                QCOMPARE(window.Panel[column]->isVisible(), used);
                QCOMPARE(window.Panel[column]->text(), used ? table[column].name : QString());
                for (int row = 0; row < 4; ++row) {
                    tStretchedPicture *image = window.findChild<tStretchedPicture *>(
                        QStringLiteral("Image%1").arg(4 * column + row + 1));
                    QCOMPARE(image, window.picture(column, row));
                    QCOMPARE(image->isVisible(), used);
                    // An unused place holds neither a picture nor a pixmap left from the table
                    // before.
                    if (!used) {
                        QVERIFY(!image->hasPicture());
                        QVERIFY(image->pixmap().isNull());
                        continue;
                    }
                    const QString item = table[column].items[row];
                    // The accessible name joins category and item through SpokenItem.
                    QCOMPARE(image->accessibleName(), SpokenItem(table[column].name, item));
                    // Scaled to the control before the page showed.
                    QCOMPARE(image->pixmap().size(), fittedIn(item, image->size()));
                    // Pixel for pixel the smooth scaling of the file to the fitted size, with
                    // RGB32 on both sides.
                    QCOMPARE(image->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                             stretched(item, image->size()));
                }
            }
            // A picture given another size is fitted to it anew, in its own
            // proportions.
            tStretchedPicture *first = window.picture(0, 0);
            const QString firstItem = table[0].items[0];
            const QRect bounds = first->geometry();
            // A 120 x 40 place is limited by its height, so keeping the proportions leaves the
            // picture narrower than 120.
            first->resize(120, 40);
            QCOMPARE(first->pixmap().size(), fittedIn(firstItem, QSize(120, 40)));
            QVERIFY(first->pixmap().width() < 120);
            // Back at its design size, the picture is fitted anew, and the layout checks after the
            // loop see the original geometry.
            first->setGeometry(bounds);
            QCOMPARE(first->pixmap().size(), fittedIn(firstItem, bounds.size()));
        });
        QCOMPARE(result, int(mrOk));
    }

    // Titles and images stand 176 pixels apart across (231 - 55, 258 - 82) and images 111 apart
    // down (206 - 95), each image 105 x 105.
    constexpr int TitleLeft[] = {55, 231, 407, 583};
    constexpr int ImageLeft[] = {82, 258, 434, 610};
    constexpr int ImageTop[] = {95, 206, 317, 428};
    for (int column = 0; column < 4; ++column) {
        QCOMPARE(window.Panel[column]->geometry(), QRect(TitleLeft[column], 64, 160, 27));
        QCOMPARE(window.Panel[column]->palette().color(QPalette::Window), QColor(Qt::white));
        for (int row = 0; row < 4; ++row)
            QCOMPARE(window.picture(column, row)->geometry(),
                     QRect(ImageLeft[column], ImageTop[row], 105, 105));
    }
    QVERIFY(m_messages->entries.isEmpty());
}

void TestIntroductions::missingPictureIsNamedInItsPlace()
{
    // Zylinder is the item the test expects to find without a picture. Each category has three
    // items, so RowCount is 5 and the fourth row has nothing to show.
    TaskTables(tExercise::Pictures).CurConfig = makeConfig({
        {QStringLiteral("der Hut"), {"Hut_1", "Hut_2", "Zylinder"}},
        {QStringLiteral("das Hemd"), {"Hemd_1", "Hemd_2", "Hemd_3"}},
    });
    TBmpErklaer3Dlg window;
    const int result = runPage(window, [&](TIntroPage *) {
        tStretchedPicture *missing = window.picture(0, 2);
        QVERIFY(missing->isVisible());
        // Without its file, the place stays visible and shows the item's name instead of a
        // picture, with "Bild fehlt" as its description.
        QVERIFY(!missing->hasPicture());
        QCOMPARE(missing->text(), QStringLiteral("Zylinder"));
        QCOMPARE(missing->accessibleName(), QStringLiteral("Zylinder"));
        QCOMPARE(missing->accessibleDescription(), QStringLiteral("Bild fehlt"));
        // Places that show a picture carry no text.
        QVERIFY(window.picture(0, 1)->hasPicture());
        QVERIFY(window.picture(0, 1)->text().isEmpty());
        QVERIFY(window.picture(1, 2)->hasPicture());
        // Rows below the configuration's last item stay empty.
        QVERIFY(!window.picture(0, 3)->isVisible());
    });
    QCOMPARE(result, int(mrOk));
    QVERIFY(m_messages->entries.isEmpty());
}

void TestIntroductions::thirdPagesWithoutAConfigurationShowTheLinesAlone_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("word search") << int(WordPage3);
    QTest::newRow("picture search") << int(PicturePage3);
}

void TestIntroductions::thirdPagesWithoutAConfigurationShowTheLinesAlone()
{
    QFETCH(int, page);
    const auto window = makePage(page);
    // init cleared both configurations, so the page opens without one.
    const int result = runPage(*window, [&](TIntroPage *shown) {
        QCOMPARE(shown->Memo1->lineCount(), 2);
        for (QLabel *label : shown->findChildren<QLabel *>())
            QVERIFY2(!label->isVisible(), qPrintable(label->objectName()));
        for (QGroupBox *box : shown->findChildren<QGroupBox *>())
            QVERIFY2(!box->isVisible(), qPrintable(box->objectName()));
    });
    QCOMPARE(result, int(mrOk));
}

void TestIntroductions::everyVisibleControlHasAnAccessibleName_data()
{
    addPageRows();
}

void TestIntroductions::everyVisibleControlHasAnAccessibleName()
{
    QFETCH(int, page);
    // Both exercises get a configuration with one introduction line, since the rows cover word and
    // picture pages alike; the line gives the second pages a story to read.
    TaskTables(tExercise::Words).CurConfig = makeConfig(FourWordCategories, {"Eine Zeile."});
    TaskTables(tExercise::Pictures).CurConfig =
        makeConfig({{QStringLiteral("der Hut"), {"Hut_1", "Hut_2", "Hut_3"}},
                    {QStringLiteral("das Hemd"), {"Hemd_1", "Hemd_2", "Hemd_3"}},
                    {QStringLiteral("der Schuh"), {"Schuh_1", "Schuh_2", "Schuh_3"}}},
                   {"Eine Zeile."});
    const auto window = makePage(page);
    const int result = runPage(*window, [&](TIntroPage *shown) {
        QCOMPARE(shown->HelpBtn->accessibleName(), QStringLiteral("Hilfe"));
        QCOMPARE(shown->CancelBtn->accessibleName(), QStringLiteral("Zurück"));
        QCOMPARE(shown->OKBtn->accessibleName(), QStringLiteral("Weiter"));
        int named = 0;
        for (QWidget *control : shown->findChildren<QWidget *>()) {
            if (!control->isVisible() || (control != shown->Memo1 && shown->Memo1->isAncestorOf(control)))
                continue; // hidden places, and the memo's own viewport and scroll bars
            // Every visible control outside the memo needs a name; the object name in the message
            // tells which one failed.
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
            ++named;
        }
        QVERIFY(named >= 5);
        // The page's story is read as it opens, with "Weiter", where the
        // focus starts.
        const QString story = shown->Memo1->toPlainText().simplified();
        QVERIFY(!story.isEmpty());
        // QTRY_ retries until the description holds the story, which lets the page set it after it
        // shows.
        QTRY_VERIFY2(shown->OKBtn->accessibleDescription().contains(story),
                     qPrintable(shown->OKBtn->accessibleDescription()));
    });
    QCOMPARE(result, int(mrOk));
}

QTEST_MAIN(TestIntroductions)
#include "tst_introductions.moc"
