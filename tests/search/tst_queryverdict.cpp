// What the word and picture queries decide on an answer and where their
// marks go, as numbers.

#include "QueryVerdict.h"
#include "TaskConfig.h"

#include <QTest>

// Lets tQueryVerdict be a QTest::addColumn type and be read back with QFETCH.
Q_DECLARE_METATYPE(tQueryVerdict)

// Readable failures.
char *toString(const tQueryVerdict &v)
{
    // For the verdict {1, 4, false} this prints "chosen 1, sought 4, wrong".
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

// Four distinct items, counted from 1 in the verdicts: Wien is row 3 and Oslo is row 4.
const QStringList Cities{QStringLiteral("Rom"), QStringLiteral("Paris"), QStringLiteral("Wien"),
                         QStringLiteral("Oslo")};

// A six-row, three-column table whose cells are indexed from 1. Rows 1 and 2 hold "Hut"/"der" in
// column 2 and "Sonnenbrille"/"die" in column 3.
tConfig hatTable()
{
    tConfig config;
    config.RowCount = 6;
    config.ColCount = 3;
    config.Cells(1, 2).Text = QStringLiteral("Hut");
    config.Cells(2, 2).Text = QStringLiteral("der");
    config.Cells(1, 3).Text = QStringLiteral("Sonnenbrille");
    config.Cells(2, 3).Text = QStringLiteral("die");
    // Fills rows 3 to 6. i = 1 puts "Hut_1" and "S_1" in row 3, and i = 4 puts "Hut_4" and "S_4"
    // in row 6.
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
        // The verdict is {Chosen, Sought, Correct}, with rows counted from 1 and 0 meaning none.
        QTest::newRow("right on row 3") << Cities << 3 << "Wien" << tQueryVerdict{3, 3, true};
        QTest::newRow("wrong on row 1, sought on row 4")
            << Cities << 1 << "Oslo" << tQueryVerdict{1, 4, false};
        // The target is compared exactly, so "rom" matches nothing and Sought is 0.
        QTest::newRow("letter case counts") << Cities << 1 << "rom" << tQueryVerdict{1, 0, false};
        QTest::newRow("a trailing blank counts") << Cities << 2 << "Paris " << tQueryVerdict{2, 0, false};
        // "A" stands at rows 1 and 3, and Sought is the first, 1. Row 4 holds "C", so the pick is
        // wrong.
        QTest::newRow("the first of two equal items is sought")
            << QStringList{"A", "B", "A", "C"} << 4 << "A" << tQueryVerdict{4, 1, false};
        // Picking the second "A" is right, although Sought still names row 1. Correctness goes by
        // text, not by the Sought index.
        QTest::newRow("either equal item is right")
            << QStringList{"A", "B", "A", "C"} << 3 << "A" << tQueryVerdict{3, 1, true};
        // Without a pick, Chosen stays 0 and the verdict is wrong, but the target is still located
        // at 3.
        QTest::newRow("no pick") << Cities << 0 << "Wien" << tQueryVerdict{0, 3, false};
        // A pick past the four items is reported as Chosen 0.
        QTest::newRow("pick beyond the items") << Cities << 5 << "Wien" << tQueryVerdict{0, 3, false};
        // With no items, both indices are 0.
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
        // QList comparison is order-sensitive, so the sought tick must come before the cross.
        QTest::newRow("wrong on row 1: cross there, cyan tick at the sought row 4")
            << tQueryVerdict{1, 4, false} << QList<tRowMarker>{{M::SoughtTick, 4}, {M::WrongCross, 1}};
        // Row 5 has no marker place, as markerRect(5) below is null. Only the cross at the pick is
        // given.
        QTest::newRow("sought word without a row of markers")
            << tQueryVerdict{2, 5, false} << QList<tRowMarker>{{M::WrongCross, 2}};
        // A default verdict yields no markers at all.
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
        // Expected marker tops for rows 1 to 4, indexed by row - 1, so Rows must not exceed four.
        const QList<int> tops{172, 252, 332, 410};
        for (int row = 1; row <= Rows; ++row) {
            QCOMPARE(markerRect(row), QRect(248, tops[row - 1], 30, 30));
            // The radio button's middle is the marker's middle, and the
            // button lies inside the list.
            const QRect button = rowRect(row).translated(ItemGroup.topLeft());
            // For row 1 the marker runs from y 172 to 201, so its centre is (172 + 201) / 2 = 186,
            // and the button's centre must equal it.
            QCOMPARE(button.center().y(), markerRect(row).center().y());
            QVERIFY(ItemGroup.contains(button));
            QVERIFY(button.left() > markerRect(row).right());
        }
        // Rows outside 1 to 4 get null rectangles.
        QVERIFY(markerRect(0).isNull());
        QVERIFY(markerRect(5).isNull());
        QVERIFY(rowRect(5).isNull());
        // A 24-pixel verdict (28 high) beside row 1 of 30 pixels.
        QCOMPARE(RowLabelTop(markerRect(1), 28), 173);
    }

    void ringsAndLabelsAroundAPicture()
    {
        QCOMPARE(RingMargin(170), 52);
        QCOMPARE(RingMargin(30), 17);
        const QRect picture(152, 102, 170, 170);
        // The ring grows the picture by the margin on every side: 152 - 52 = 100 on the left.
        const QRect ring = RingRect(picture);
        QCOMPARE(ring.topLeft(), QPoint(152 - 52, 102 - 52));
        // left + width is one past the last column, so the exclusive right edge is 152 + 170 + 52
        // = 374.
        QCOMPARE(ring.left() + ring.width(), 152 + 170 + 52);
        QCOMPARE(ring.top() + ring.height(), 102 + 170 + 52);
        // A label 22 pixels high stands centred on the picture, its bottom
        // clear of the ring's pen.
        const QPoint label = PictureLabelPos(picture, QSize(120, 22));
        // Centred: 152 + (170 - 120) / 2 = 177.
        QCOMPARE(label.x(), 152 + (170 - 120) / 2);
        // The label's bottom, y + 22, stays at or above the ring's top minus its pen width.
        QVERIFY(label.y() + 22 <= ring.top() - PictureQueryLayout::RingPen);
    }

    // The area between the question band and the status bar of the screens
    // the program is used on, and the verdict lines' heights there.
    void picturesAndRingsStayClear_data()
    {
        // Each row gives the area, the verdict line's height, the largest side allowed, and the
        // smallest side each picture must still reach.
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("labelHeight");
        QTest::addColumn<int>("largest");
        QTest::addColumn<int>("leastPicture");
        // The first two reproduce the fault: the upper rings ran through the
        // lower verdict lines and the lower rings into the status bar.
        QTest::newRow("800 x 600") << QRect(0, 47, 800, 513) << 22 << 170 << 120;
        QTest::newRow("1920 x 1080") << QRect(0, 85, 1920, 923) << 53 << 306 << 220;
        QTest::newRow("1366 x 768") << QRect(0, 60, 1366, 657) << 38 << 218 << 140;
        QTest::newRow("1024 x 768") << QRect(0, 60, 1024, 657) << 28 << 218 << 160;
        // With ample room the pictures reach the full size of 170.
        QTest::newRow("room to spare: the largest size") << QRect(0, 0, 2000, 2000) << 22 << 170 << 170;
    }
    void picturesAndRingsStayClear()
    {
        QFETCH(QRect, area);
        QFETCH(int, labelHeight);
        QFETCH(int, largest);
        QFETCH(int, leastPicture);
        using namespace PictureQueryLayout;
        // The checks below index places 0 to 3, so four places are expected.
        const auto places = picturePlaces(area, labelHeight, largest);
        // What each position can show: its ring (with the pen) and a verdict
        // line as wide as the picture's ring.
        QList<QRect> rings;
        QList<QRect> labels;
        for (const QRect &picture : places) {
            QCOMPARE(picture.width(), picture.height());
            QVERIFY(picture.width() <= largest);
            QVERIFY2(picture.width() >= leastPicture, qPrintable(QString::number(picture.width())));
            // Widened by the pen on every side, so the drawn stroke counts too.
            const QRect ring = RingRect(picture).adjusted(-RingPen, -RingPen, RingPen, RingPen);
            rings.append(ring);
            QVERIFY2(area.contains(ring), "a ring leaves the area between the bands");
            // The label is as wide as the ring without its pen.
            const QSize labelSize(RingRect(picture).width(), labelHeight);
            labels.append(QRect(PictureLabelPos(picture, labelSize), labelSize));
            QVERIFY(area.contains(labels.last()));
        }
        // Every ring is checked against every label, its own included, and against every other
        // ring. A ring always meets itself, hence a != b.
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b) {
                // Names the pair from 1, e.g. "1 / 3", in the failure message.
                const QByteArray where = QByteArray::number(a + 1) + " / " + QByteArray::number(b + 1);
                QVERIFY2(!rings[a].intersects(labels[b]), where.constData());
                if (a != b)
                    QVERIFY2(!rings[a].intersects(rings[b]), where.constData());
            }
        // Reading order: two rows of two.
        QCOMPARE(places[0].top(), places[1].top());
        QCOMPARE(places[2].top(), places[3].top());
        QVERIFY(places[0].left() < places[1].left());
        // bottom() is inclusive, so the rows must not share even one pixel line.
        QVERIFY(places[0].bottom() < places[2].top());
    }

    void picturesRings_data()
    {
        QTest::addColumn<tQueryVerdict>("verdict");
        QTest::addColumn<QList<tRing>>("rings");
        using R = tRingRole;
        QTest::newRow("right: one ring") << tQueryVerdict{2, 2, true} << QList<tRing>{{R::Right, 2}};
        QTest::newRow("wrong on 2, sought on 1")
            << tQueryVerdict{2, 1, false} << QList<tRing>{{R::Wrong, 2}, {R::Sought, 1}};
        // With no target among the pictures, not even the wrong pick is ringed, unlike the word
        // query, which still crosses it.
        QTest::newRow("wrong, target not among the pictures") << tQueryVerdict{2, 0, false} << QList<tRing>{};
        // A default verdict yields no rings.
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
        // Outside a test run both queries ask the same question. The test-run forms add Hut_2 and
        // the level 4, the picture form in shorter words.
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
        // The question is built from the table's column 2, whose heading is "Hut".
        const tConfig config = hatTable();
        const QString asked = pictures
                                  ? PictureQueryQuestion(config, 2, QStringLiteral("Hut_2"), 2, 4, testRun)
                                  : WordQueryQuestion(config, 2, QStringLiteral("Hut_2"), 4, testRun);
        QCOMPARE(asked, question);
    }
};

// The functions here need no widgets, so no GUI application is created.
QTEST_GUILESS_MAIN(TestQueryVerdict)
#include "tst_queryverdict.moc"
