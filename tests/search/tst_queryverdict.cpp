// What the word and picture queries decide on an answer and where their
// marks go, as numbers.

#include "QueryVerdict.h"
#include "TaskConfig.h"

#include <QTest>

Q_DECLARE_METATYPE(tQueryVerdict)

// Readable failures.
char *toString(const tQueryVerdict &v)
{
    return QTest::toString(QStringLiteral("chosen %1, sought %2, %3")
                               .arg(v.Chosen)
                               .arg(v.Sought)
                               .arg(v.Correct ? "right" : "wrong"));
}
char *toString(const tRowMarker &m)
{
    return QTest::toString(QStringLiteral("marker %1 at row %2").arg(int(m.Kind)).arg(m.Row));
}
char *toString(const tRing &r)
{
    return QTest::toString(QStringLiteral("ring %1 at %2").arg(int(r.Role)).arg(r.Position));
}

namespace {

const QStringList Cities{QStringLiteral("Rom"), QStringLiteral("Paris"), QStringLiteral("Wien"),
                         QStringLiteral("Oslo")};

tConfig hatTable()
{
    tConfig config;
    config.RowCount = 6;
    config.ColCount = 3;
    config.Cells(1, 2).Text = QStringLiteral("Hut");
    config.Cells(2, 2).Text = QStringLiteral("der");
    config.Cells(1, 3).Text = QStringLiteral("Sonnenbrille");
    config.Cells(2, 3).Text = QStringLiteral("die");
    for (int i = 1; i <= 4; ++i) {
        config.Cells(i + 2, 2).Text = QStringLiteral("Hut_%1").arg(i);
        config.Cells(i + 2, 3).Text = QStringLiteral("S_%1").arg(i);
    }
    return config;
}

} // namespace

class TestQueryVerdict : public QObject
{
    Q_OBJECT
private slots:
    void judgesThePick_data()
    {
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("target");
        QTest::addColumn<tQueryVerdict>("verdict");
        QTest::newRow("right on row 3") << Cities << 3 << "Wien" << tQueryVerdict{3, 3, true};
        QTest::newRow("wrong on row 1, sought on row 4")
            << Cities << 1 << "Oslo" << tQueryVerdict{1, 4, false};
        QTest::newRow("letter case counts") << Cities << 1 << "rom" << tQueryVerdict{1, 0, false};
        QTest::newRow("a trailing blank counts") << Cities << 2 << "Paris " << tQueryVerdict{2, 0, false};
        QTest::newRow("the first of two equal items is sought")
            << QStringList{"A", "B", "A", "C"} << 4 << "A" << tQueryVerdict{4, 1, false};
        QTest::newRow("either equal item is right")
            << QStringList{"A", "B", "A", "C"} << 3 << "A" << tQueryVerdict{3, 1, true};
        QTest::newRow("no pick") << Cities << 0 << "Wien" << tQueryVerdict{0, 3, false};
        QTest::newRow("pick beyond the items") << Cities << 5 << "Wien" << tQueryVerdict{0, 3, false};
        QTest::newRow("nothing shown") << QStringList{} << 1 << "Wien" << tQueryVerdict{0, 0, false};
    }
    void judgesThePick()
    {
        QFETCH(QStringList, shown);
        QFETCH(int, chosen);
        QFETCH(QString, target);
        QFETCH(tQueryVerdict, verdict);
        QCOMPARE(JudgeAnswer(shown, chosen, target), verdict);
    }

    void wordMarkers_data()
    {
        QTest::addColumn<tQueryVerdict>("verdict");
        QTest::addColumn<QList<tRowMarker>>("markers");
        using M = tWordMarker;
        QTest::newRow("right on row 3: only the green tick")
            << tQueryVerdict{3, 3, true} << QList<tRowMarker>{{M::RightTick, 3}};
        QTest::newRow("wrong on row 1: cross there, cyan tick at the sought row 4")
            << tQueryVerdict{1, 4, false} << QList<tRowMarker>{{M::SoughtTick, 4}, {M::WrongCross, 1}};
        QTest::newRow("sought word without a row of markers")
            << tQueryVerdict{2, 5, false} << QList<tRowMarker>{{M::WrongCross, 2}};
        QTest::newRow("no answer") << tQueryVerdict{} << QList<tRowMarker>{};
    }
    void wordMarkers()
    {
        QFETCH(tQueryVerdict, verdict);
        QFETCH(QList<tRowMarker>, markers);
        QCOMPARE(WordQueryMarkers(verdict), markers);
    }

    void wordRowsStandBesideTheirMarkers()
    {
        using namespace WordQueryLayout;
        const QList<int> tops{172, 252, 332, 410};
        for (int row = 1; row <= Rows; ++row) {
            QCOMPARE(markerRect(row), QRect(248, tops[row - 1], 30, 30));
            // The radio button's middle is the marker's middle, and the
            // button lies inside the list.
            const QRect button = rowRect(row).translated(ItemGroup.topLeft());
            QCOMPARE(button.center().y(), markerRect(row).center().y());
            QVERIFY(ItemGroup.contains(button));
            QVERIFY(button.left() > markerRect(row).right());
        }
        QVERIFY(markerRect(0).isNull());
        QVERIFY(markerRect(5).isNull());
        QVERIFY(rowRect(5).isNull());
        // A 24-pixel verdict (28 high) beside row 1 of 30 pixels.
        QCOMPARE(RowLabelTop(markerRect(1), 28), 173);
    }

    void ringsAndLabelsAroundAPicture()
    {
        using namespace PictureQueryLayout;
        QCOMPARE(pictureRect(1), QRect(152, 102, 170, 170));
        QCOMPARE(pictureRect(4), QRect(432, 330, 170, 170));
        QVERIFY(pictureRect(5).isNull());
        QCOMPARE(RingMargin(170), 52);
        QCOMPARE(RingMargin(30), 17);
        const QRect ring = RingRect(pictureRect(1));
        QCOMPARE(ring.topLeft(), QPoint(152 - 52, 102 - 52));
        QCOMPARE(ring.left() + ring.width(), 152 + 170 + 52);
        QCOMPARE(ring.top() + ring.height(), 102 + 170 + 52);
        // A label 22 pixels high ends 2 pixels above the picture.
        QCOMPARE(PictureLabelPos(pictureRect(2), 22), QPoint(432 + 15, 102 - 2 - 22));
    }

    void picturesRings_data()
    {
        QTest::addColumn<tQueryVerdict>("verdict");
        QTest::addColumn<QList<tRing>>("rings");
        using R = tRingRole;
        QTest::newRow("right: one ring") << tQueryVerdict{2, 2, true} << QList<tRing>{{R::Right, 2}};
        QTest::newRow("wrong on 2, sought on 1")
            << tQueryVerdict{2, 1, false} << QList<tRing>{{R::Wrong, 2}, {R::Sought, 1}};
        QTest::newRow("wrong, target not among the pictures") << tQueryVerdict{2, 0, false} << QList<tRing>{};
        QTest::newRow("no answer") << tQueryVerdict{} << QList<tRing>{};
    }
    void picturesRings()
    {
        QFETCH(tQueryVerdict, verdict);
        QFETCH(QList<tRing>, rings);
        QCOMPARE(PictureQueryRings(verdict), rings);
    }

    void questions_data()
    {
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<bool>("testRun");
        QTest::addColumn<QString>("question");
        QTest::newRow("word") << false << false << "Welches war der letzte Hut?";
        QTest::newRow("word, test run") << false << true << "Welches war der letzte Hut? (Hut_2, Level : 4)";
        QTest::newRow("picture") << true << false << "Welches war der letzte Hut?";
        QTest::newRow("picture, test run") << true << true << "Hut? (P.2,Hut_2,Lev.4)";
    }
    void questions()
    {
        QFETCH(bool, pictures);
        QFETCH(bool, testRun);
        QFETCH(QString, question);
        const tConfig config = hatTable();
        const QString asked = pictures
                                  ? PictureQueryQuestion(config, 2, QStringLiteral("Hut_2"), 2, 4, testRun)
                                  : WordQueryQuestion(config, 2, QStringLiteral("Hut_2"), 4, testRun);
        QCOMPARE(asked, question);
    }
};

QTEST_GUILESS_MAIN(TestQueryVerdict)
#include "tst_queryverdict.moc"
