// The story before a memo protocol run: its text for every mode, the
// caption, the buttons, keys and results, the help page, the focus.

#include "Fonts.h"
#include "ModalDriver.h"
#include "RecordingMessages.h"
#include "SndBmpInfDlg.h"
#include "ViewMemo.h"

#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

// Test class for TSndBmpInfDlg. Each test gets a fresh page from init, drives it inside runPage
// while it is modal, and checks the result after exec has returned.
class TestSndBmpInfDlg : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all test functions, unlike init, which runs before each of them.
    void initTestCase() { Fonts::installSubstitutes(); }
    void init();
    void cleanup();

    void storyIsTheSameForEveryMode_data();
    void storyIsTheSameForEveryMode();
    void statusBarFocusAndHelp();
    void waysOut_data();
    void waysOut();

private:
    // Opens the page modally, runs the action on it and, when it is still
    // open, closes it with Escape; answers the page's result (-1: never
    // opened).
    int runPage(const std::function<void()> &action);

    // Owned by the test. It is created in init and deleted in cleanup, so every test function and
    // every data row starts with a new page.
    TSndBmpInfDlg *m_page = nullptr;
    // Created anew for each test, so a test sees only the entries recorded during its own run;
    // waysOut requires that there are none.
    RecordingMessages *m_messages = nullptr;
    // Every key handed to the help service, in call order. statusBarFocusAndHelp expects one entry
    // for each help request.
    QStringList m_helpKeys;
};

void TestSndBmpInfDlg::init()
{
    m_messages = new RecordingMessages;
    m_helpKeys.clear();
    m_page = new TSndBmpInfDlg;
    ExerciseServices services;
    // The help service only records the key, so pressing Hilfe opens nothing and the page stays
    // up.
    services.help = [this](const QString &key) { m_helpKeys.append(key); };
    m_page->setServices(services);
}

void TestSndBmpInfDlg::cleanup()
{
    // Both pointers are reset after deletion so that nothing left over from this test can reach a
    // deleted object.
    delete m_page;
    m_page = nullptr;
    delete m_messages;
    m_messages = nullptr;
}

int TestSndBmpInfDlg::runPage(const std::function<void()> &action)
{
    // The driver is armed before exec, so its callback runs once the page has become modal. A
    // failed QCOMPARE or QVERIFY returns from the lambda early; the Escape below is then never
    // sent.
    const ModalDriver driver = onNextModal(
        [&](QWidget *modal) {
            QCOMPARE(modal, static_cast<QWidget *>(m_page));
            QVERIFY(QTest::qWaitForWindowActive(m_page));
            action();
            // Escape goes to the focused widget only when the action left the page open. Tests
            // that just inspect the page therefore get exec to return, with mrCancel.
            if (m_page->isVisible())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        },
        5000, nullptr, QStringLiteral("the memo protocol story"));
    const int result = m_page->exec();
    // If the driver never acted, the answer is -1, so an exec that ended without the callback is
    // never taken for a real result.
    return driver.acted() ? result : -1;
}

void TestSndBmpInfDlg::storyIsTheSameForEveryMode_data()
{
    // The expectations are the same for modes 1, 2 and 3. Only the mode value changes between
    // rows.
    QTest::addColumn<int>("mode");
    QTest::newRow("Hören") << 1;
    QTest::newRow("Sehen") << 2;
    QTest::newRow("Hören und Sehen") << 3;
}

void TestSndBmpInfDlg::storyIsTheSameForEveryMode()
{
    QFETCH(int, mode);
    // Mode is set before exec, so the showing already sees it.
    m_page->Mode = quint16(mode);
    // The caption is set at every showing, whatever stood there before.
    m_page->setWindowTitle(QStringLiteral("vorher"));
    const int result = runPage([&] {
        QCOMPARE(m_page->windowTitle(), QStringLiteral("Kopf-Werk: Einleitung"));
        // Twelve lines with empty lines between the parts. The trailing spaces on some lines are
        // part of the expected text.
        QCOMPARE(m_page->xMemo->lines(),
                 QStringList({"Auf einem Bauernhof üben Musiker ", "für ihr nächstes Konzert.", "",
                              "Eines Abends schleicht ein Unbekannter ", "um den Bauernhof.", "",
                              "Sie sind der einzige Zeuge!", "", "Merken Sie sich bitte genau ",
                              "die Reihenfolge der Ereignisse!", "",
                              "Die Aufklärung dieses Falles hängt von Ihnen ab!"}));
        QCOMPARE(m_page->xMemo->geometry(), QRect(96, 70, 609, 377));
        QCOMPARE(m_page->xMemo->frameShape(), QFrame::NoFrame);
        // One paragraph per line, each centred and on one row.
        QCOMPARE(m_page->xMemo->document()->blockCount(), 12);
        for (QTextBlock block = m_page->xMemo->document()->begin(); block.isValid(); block = block.next()) {
            QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            // A line that wraps onto two rows fails with its own text as the message.
            QVERIFY2(block.layout()->lineCount() <= 1, qPrintable(block.text()));
        }
        const QFont font = m_page->xMemo->font();
        QCOMPARE(font.family(), QStringLiteral("Comic Sans MS"));
        QCOMPARE(font.pixelSize(), 24);
        QVERIFY(font.bold());
        QCOMPARE(m_page->xMemo->palette().color(QPalette::Text), QColor(Qt::white));
        QCOMPARE(m_page->xMemo->palette().color(QPalette::Base), QColor(31, 73, 116));
        QCOMPARE(m_page->xMemo->accessibleName(), QStringLiteral("Einleitung"));
    });
    // mrCancel, because runPage closes the page with Escape once the checks are done.
    QCOMPARE(result, int(mrCancel));
}

void TestSndBmpInfDlg::statusBarFocusAndHelp()
{
    const int result = runPage([&] {
        QVERIFY(m_page->windowState() & Qt::WindowMaximized);
        QCOMPARE(m_page->palette().color(QPalette::Window), QColor(31, 73, 116));
        const int w = m_page->width();
        // The status panel is 40 px high, spans the full width and ends at the page's bottom edge.
        QCOMPARE(m_page->StatusPanel->geometry(), QRect(0, m_page->height() - 40, w, 40));
        QCOMPARE(m_page->StatusPanel->palette().color(QPalette::Window), QColor(42, 101, 154));
        QCOMPARE(m_page->HelpBtn->text(), QStringLiteral("&Hilfe"));
        QCOMPARE(m_page->CancelBtn->text(), QStringLiteral("&Zurück"));
        QCOMPARE(m_page->OKBtn->text(), QStringLiteral("&Weiter"));
        QCOMPARE(m_page->HelpBtn->accessibleName(), QStringLiteral("Hilfe"));
        QCOMPARE(m_page->CancelBtn->accessibleName(), QStringLiteral("Zurück"));
        QCOMPARE(m_page->OKBtn->accessibleName(), QStringLiteral("Weiter"));
        const QRect cancel = m_page->CancelBtn->geometry();
        // Zurück is centred within one pixel, since w / 2 rounds down. Hilfe and Weiter each sit
        // 50 px from it, as right() + 1 is the first column past a rectangle.
        QVERIFY(qAbs(cancel.center().x() - w / 2) <= 1);
        QCOMPARE(m_page->HelpBtn->geometry().right() + 1 + 50, cancel.left());
        QCOMPARE(cancel.right() + 1 + 50, m_page->OKBtn->geometry().left());
        QVERIFY(m_page->OKBtn->isDefault());

        QCOMPARE(QApplication::focusWidget(), m_page->OKBtn);
        // The text hands on any focus it is given.
        m_page->xMemo->setFocus();
        QCOMPARE(QApplication::focusWidget(), m_page->OKBtn);

        // A mouse click on Hilfe must leave the focus on Weiter.
        QTest::mouseClick(m_page->HelpBtn, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), m_page->OKBtn);
        // Alt+H, the accelerator of "&Hilfe", is sent to the window. QTRY_COMPARE polls because
        // the second help request may come after keyClick returns.
        QTest::keyClick(m_page->windowHandle(), Qt::Key_H, Qt::AltModifier);
        QTRY_COMPARE(m_helpKeys.size(), 2);
        QVERIFY(m_page->isVisible());
    });
    // The click and the accelerator both ask for the same help key.
    QCOMPARE(m_helpKeys, QStringList({"SndBmpInfDlg", "SndBmpInfDlg"}));
    QCOMPARE(result, int(mrCancel));
}

void TestSndBmpInfDlg::waysOut_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("expected");
    // The first four rows must end in mrOk and the last four in mrCancel.
    QTest::newRow("Weiter continues") << "Weiter" << int(mrOk);
    QTest::newRow("Enter continues") << "Enter" << int(mrOk);
    QTest::newRow("Enter continues after a click on the text") << "click text, Enter" << int(mrOk);
    QTest::newRow("Alt+W continues") << "Alt+W" << int(mrOk);
    QTest::newRow("Zurück leaves") << "Zurück" << int(mrCancel);
    QTest::newRow("Alt+Z leaves") << "Alt+Z" << int(mrCancel);
    QTest::newRow("Escape leaves") << "Escape" << int(mrCancel);
    QTest::newRow("closing the window leaves") << "close" << int(mrCancel);
}

void TestSndBmpInfDlg::waysOut()
{
    QFETCH(QString, way);
    QFETCH(int, expected);
    // Set only after the page has gone. A check that fails earlier returns from the lambda and
    // leaves it false, which QVERIFY(closed) then reports.
    bool closed = false;
    const int result = runPage([&] {
        if (way == QStringLiteral("Weiter")) {
            QTest::mouseClick(m_page->OKBtn, Qt::LeftButton);
        } else if (way == QStringLiteral("Zurück")) {
            QTest::mouseClick(m_page->CancelBtn, Qt::LeftButton);
        } else if (way == QStringLiteral("Enter")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (way == QStringLiteral("click text, Enter")) {
            // A click on the text at (30, 20). The focus must stay on Weiter, so the Return that
            // follows still reaches the default button.
            QTest::mouseClick(m_page->xMemo->viewport(), Qt::LeftButton, {}, QPoint(30, 20));
            QCOMPARE(QApplication::focusWidget(), m_page->OKBtn);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (way == QStringLiteral("Alt+W")) {
            QTest::keyClick(m_page->windowHandle(), Qt::Key_W, Qt::AltModifier);
        } else if (way == QStringLiteral("Alt+Z")) {
            QTest::keyClick(m_page->windowHandle(), Qt::Key_Z, Qt::AltModifier);
        } else if (way == QStringLiteral("Escape")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            // close() stands in for the window's close box.
            m_page->close();
        }
        // An accelerator clicks its button animated.
        QTRY_VERIFY(!m_page->isVisible());
        closed = true;
    });
    QVERIFY(closed);
    QCOMPARE(result, expected);
    // None of the ways out may raise a message.
    QVERIFY(m_messages->entries.isEmpty());
}

QTEST_MAIN(TestSndBmpInfDlg)
#include "tst_sndbmpinfdlg.moc"
