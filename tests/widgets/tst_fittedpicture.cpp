/*
 * Checks that FittedPicture scales pictures of five formats into a box with their proportions
 * kept, and that a failed load leaves nothing on view. showFile() returns an empty string on
 * success and the reason otherwise; shownSize() and path() then tell what is shown. The first test
 * runs on ten rows, five files in a wide and a tall box.
 */
#include "widgets/fittedpicture.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString fixtures = QStringLiteral(KVIZORY_MEDIA_FIXTURES);
}

class TestFittedPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyKind_fillsTheBoxWithoutDistortion_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("box");

        for (const QString &file :
             {u"flag.bmp"_s, u"flag.ico"_s, u"flag.jpg"_s, u"flag.wmf"_s, u"flag.emf"_s}) {
            QTest::addRow("%s in a wide box", qPrintable(file)) << file << QSize(400, 100);
            QTest::addRow("%s in a tall box", qPrintable(file)) << file << QSize(100, 400);
        }
    }

    void everyKind_fillsTheBoxWithoutDistortion()
    {
        QFETCH(QString, file);
        QFETCH(QSize, box);

        FittedPicture picture;
        picture.resize(box);
        picture.show();
        QCOMPARE(picture.showFile(fixtures + u'/' + file), QString());
        const QSize own = QImage(fixtures + u'/' + file).size();
        const QSize shown = picture.shownSize();
        // Touching the box in one direction and exceeding it in neither means the picture is as
        // large as it can be.
        QVERIFY(shown.width() == box.width() || shown.height() == box.height());
        QVERIFY(shown.width() <= box.width() && shown.height() <= box.height());
        // QImage gives an empty size for a format it cannot read, and there is no ratio to compare
        // then.
        if (!own.isEmpty()) {
            const double ownRatio = double(own.width()) / own.height();
            const double shownRatio = double(shown.width()) / shown.height();
            // Whole pixels bend the ratio a little: 33 by 100 in place of 33.3 by 100 is off by 1
            // percent, within the 5 allowed.
            QVERIFY2(qAbs(ownRatio - shownRatio) / ownRatio < 0.05,
                     qPrintable(u"%1 against %2"_s.arg(shownRatio).arg(ownRatio)));
        }

        // A larger box redraws it larger, from the picture already loaded.
        picture.resize(box * 2);
        QVERIFY(picture.shownSize().width() > shown.width());
        QCOMPARE(picture.path(), fixtures + u'/' + file);
    }

    void damagedPicture_saysWhyAndShowsNothing()
    {
        FittedPicture picture;
        picture.resize(200, 200);
        // A good picture comes first, so that the failure has something to clear.
        QCOMPARE(picture.showFile(fixtures + u"/flag.bmp"_s), QString());
        const QString error = picture.showFile(fixtures + u"/damaged.jpg"_s);
        QVERIFY(error.startsWith(u"Не удалось загрузить рисунок"_s));
        QCOMPARE(picture.shownSize(), QSize());
        QCOMPARE(picture.path(), QString());
    }
};

QTEST_MAIN(TestFittedPicture)
#include "tst_fittedpicture.moc"
