// What reaches a screen reader: the texts a run screen announces, heard as
// notifications without the focus moving, and the spoken names of buttons,
// which begin with what the button shows.

#include "Announce.h"
#include "AnnounceRecorder.h"
#include "Style.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

class TestAnnounce : public QObject
{
    Q_OBJECT
private slots:
    void aTextIsHeardWhereTheFocusStays_data()
    {
        // Each row is a sequence of texts that are shown and announced one after another.
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("a word") << QStringList{"Rom"};
        QTest::newRow("a digit") << QStringList{"7"};
        QTest::newRow("a verdict") << QStringList{"Leider falsch! Gesucht wurde: Bremen"};
        // A word shown twice in a row is heard twice.
        QTest::newRow("the same word again") << QStringList{"Hund", "Hund"};
        QTest::newRow("task line, then words") << QStringList{"Aufgabe 1 von 8: Kiel", "Blau", "Esel"};
    }
    void aTextIsHeardWhereTheFocusStays()
    {
        QFETCH(QStringList, texts);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *word = new QLabel(&window);
        // The button holds the focus, so the checks can show that announcing never takes it away.
        auto *button = new QPushButton(QStringLiteral("&Abbruch"), &window);
        layout->addWidget(word);
        layout->addWidget(button);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus();

        // The recorder collects every announcement made while it exists, together with the focus
        // widget at that moment.
        AnnounceRecorder heard;
        for (const QString &text : texts) {
            word->setText(text);
            Announce(word, text);
        }
        QCOMPARE(heard.texts, texts);
        // Focus stays on the button through every announcement.
        for (const auto &focus : heard.focusAt)
            QCOMPARE(focus.data(), button);
        QCOMPARE(QApplication::focusWidget(), button);

        // One presenter per window, out of the Tab order and the mouse's way.
        QWidget *presenter = AnnouncePresenter(button);
        QVERIFY(presenter);
        // Announcing from any widget of the window reaches the same presenter.
        QCOMPARE(AnnouncePresenter(word), presenter);
        QCOMPARE(presenter->focusPolicy(), Qt::NoFocus);
        QVERIFY(presenter->testAttribute(Qt::WA_TransparentForMouseEvents));
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(presenter);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Notification);
        // The presenter's name is the most recent text.
        QCOMPARE(face->text(QAccessible::Name), texts.last());
        // The window's other plain widgets keep their own role.
        auto *panel = new QWidget(&window);
        QVERIFY(QAccessible::queryAccessibleInterface(panel)->role() != QAccessible::Notification);
        QVERIFY(QAccessible::queryAccessibleInterface(&window)->role() != QAccessible::Notification);
    }

    void nothingIsHeardOfAnEmptyText()
    {
        QWidget window;
        window.show();
        AnnounceRecorder heard;
        // Empty text, text of spaces only and a null widget are all ignored.
        Announce(&window, QString());
        Announce(&window, QStringLiteral("  "));
        Announce(nullptr, QStringLiteral("Rom"));
        QVERIFY(heard.texts.isEmpty());
    }

    // Each window has its own presenter: a message above a run screen does
    // not take the run's.
    void eachWindowHasItsPresenter()
    {
        QWidget first;
        QWidget second;
        first.show();
        second.show();
        AnnounceRecorder heard;
        Announce(&first, QStringLiteral("Rom"));
        Announce(&second, QStringLiteral("Korrekt"));
        QCOMPARE(heard.texts, (QStringList{"Rom", "Korrekt"}));
        QVERIFY(AnnouncePresenter(&first));
        QVERIFY(AnnouncePresenter(&first) != AnnouncePresenter(&second));
        QCOMPARE(AnnouncePresenter(&second)->parentWidget(), &second);
        // A presenter is shown while its window is, and goes with it.
        QVERIFY(AnnouncePresenter(&first)->isVisible());
        first.hide();
        // Hiding one window hides only that window's presenter.
        QVERIFY(!AnnouncePresenter(&first)->isVisible());
        QVERIFY(AnnouncePresenter(&second)->isVisible());
    }

    void spokenNamesBeginWithTheCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("name");
        // The spoken name is the caption without its mnemonic, joined by a dash to the spoken
        // text, unless that text already begins with the caption, ignoring case.
        QTest::newRow("what it does follows") << "&Zurück"
                                              << "Tagesergebnisse schließen"
                                              << "Zurück – Tagesergebnisse schließen";
        QTest::newRow("the caption inside is not enough") << "&Schließen"
                                                          << "Ergebnisse schließen"
                                                          << "Schließen – Ergebnisse schließen";
        QTest::newRow("already begins with it") << "&Hilfe"
                                                << "Hilfe zur Nachrichtenzentrale"
                                                << "Hilfe zur Nachrichtenzentrale";
        QTest::newRow("begins with it in other case") << "&Drucken"
                                                      << "drucken"
                                                      << "drucken";
        // A line break in the caption becomes a space.
        QTest::newRow("caption on two lines") << "Auskunft (hier!)\n&starten"
                                              << "Auskunft starten"
                                              << "Auskunft (hier!) starten – Auskunft starten";
        // A doubled ampersand becomes a single one and marks no mnemonic.
        QTest::newRow("a doubled ampersand stays") << "Hilfe && Tipps"
                                                   << "Hilfe"
                                                   << "Hilfe & Tipps – Hilfe";
        // With no spoken text the name is the caption alone.
        QTest::newRow("nothing more to say") << "&Weiter" << QString() << "Weiter";
    }
    void spokenNamesBeginWithTheCaption()
    {
        QFETCH(QString, caption);
        QFETCH(QString, spoken);
        QFETCH(QString, name);
        // The name is checked twice, once from spokenName and once on a real button made by
        // statusButton, so both must agree.
        QCOMPARE(Style::spokenName(caption, spoken), name);
        QWidget bar;
        QPushButton *button = Style::statusButton(&bar, "Button", caption, spoken);
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), name);
    }
};

QTEST_MAIN(TestAnnounce)
#include "tst_announce.moc"
