/*
 * Checks how AnchorLayout moves and stretches child widgets when their parent's size departs from
 * the size it was designed at. Before each test init builds a window with a shown parent at
 * exactly the design size and a layout on it; the tests then place children, resize the parent and
 * compare plain geometry. The design size is 200 × 100, so a parent of 300 × 160 has grown by 100
 * across and 60 down. cleanup deletes the window, and the parent and its children go with it.
 */
#include "editor/anchorlayout.h"

#include <QLabel>
#include <QTest>
#include <QWidget>

namespace {

// Typed as Qt::Edges, not Qt::Edge, because a row that streams a single anchor must match the
// column's type, which QtTest checks at run time.
constexpr Qt::Edges Left = Qt::LeftEdge;
constexpr Qt::Edges Top = Qt::TopEdge;
constexpr Qt::Edges Right = Qt::RightEdge;
constexpr Qt::Edges Bottom = Qt::BottomEdge;

const QSize designSize(200, 100);

} // namespace

class TestAnchorLayout : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_window;
    QWidget *m_parent = nullptr;
    AnchorLayout *m_layout = nullptr;

private Q_SLOTS:
    // The parent is a shown child of a window, so that resizing it tells it at once.
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 600);
        m_window->show();
        m_parent = new QWidget(m_window.get());
        m_parent->resize(designSize);
        m_parent->show();
        m_layout = new AnchorLayout(m_parent, designSize);
    }

    void cleanup() { m_window.reset(); }

    void resizedParent_movesOrStretchesTheChildByItsAnchors_data()
    {
        QTest::addColumn<Qt::Edges>("anchors");
        QTest::addColumn<QRect>("design");
        QTest::addColumn<QSize>("parentSize");
        QTest::addColumn<QRect>("expected");
        const QRect box(50, 30, 40, 20);
        const QSize grown(300, 160);
        QTest::newRow("left top: stays") << (Left | Top) << box << grown << box;
        QTest::newRow("right: keeps its right distance")
            << (Right | Top) << box << grown << QRect(150, 30, 40, 20);
        QTest::newRow("left and right: stretches across")
            << (Left | Right | Top) << box << grown << QRect(50, 30, 140, 20);
        // The centre lies at 50 + 20 = 70 of 200, or 0.35; at 300 wide that is 105, and half the
        // width back gives 85.
        QTest::newRow("neither side: keeps its centre at 0.35 of the width")
            << Top << box << grown << QRect(85, 30, 40, 20);
        QTest::newRow("bottom: keeps its bottom distance")
            << (Left | Bottom) << box << grown << QRect(50, 90, 40, 20);
        QTest::newRow("top and bottom: stretches down")
            << (Left | Top | Bottom) << box << grown << QRect(50, 30, 40, 80);
        QTest::newRow("neither top nor bottom: keeps its centre at 0.4 of the height")
            << Left << box << grown << QRect(50, 54, 40, 20);
        QTest::newRow("no anchor: centred both ways")
            << Qt::Edges() << box << grown << QRect(85, 54, 40, 20);
        QTest::newRow("all edges: stretches both ways")
            << (Left | Top | Right | Bottom) << box << grown << QRect(50, 30, 140, 80);
        QTest::newRow("smaller parent: stretched child shrinks")
            << (Left | Top | Right | Bottom) << box << QSize(180, 90) << QRect(50, 30, 20, 10);
        QTest::newRow("smaller parent: right-anchored child moves left")
            << (Right | Bottom) << box << QSize(180, 90) << QRect(30, 20, 40, 20);
        // The stretched width would be 40 - 100 = -60; the layout must stop at 0 while the left
        // edge stays.
        QTest::newRow("much smaller parent: stretched child shrinks to nothing")
            << (Left | Right | Top) << box << QSize(100, 100) << QRect(50, 30, 0, 20);
        QTest::newRow("design size again: back at the design place")
            << (Right | Bottom) << box << designSize << box;
    }

    void resizedParent_movesOrStretchesTheChildByItsAnchors()
    {
        QFETCH(Qt::Edges, anchors);
        QFETCH(QRect, design);
        QFETCH(QSize, parentSize);
        QFETCH(QRect, expected);
        auto *child = new QWidget(m_parent);
        m_layout->place(child, design, anchors);
        // The parent still has its design size here, so placing alone must not shift the child.
        QCOMPARE(child->geometry(), design);
        m_parent->resize(parentSize);
        QCOMPARE(child->geometry(), expected);
    }

    void placing_inAParentAlreadyResized_putsTheChildWhereTheAnchorsSay()
    {
        m_parent->resize(300, 160);
        auto *child = new QWidget(m_parent);
        m_layout->place(child, QRect(50, 30, 40, 20), Right | Bottom);
        QCOMPARE(child->geometry(), QRect(150, 90, 40, 20));
    }

    void resizeAfterResize_startsFromTheDesignEachTime()
    {
        auto *child = new QWidget(m_parent);
        m_layout->place(child, QRect(50, 30, 40, 20), Top);
        // 0.35 of 310, 190 and 430 are 108.5, 66.5 and 150.5, so a layout that went on from its
        // last rounded place could drift; back at 200 the child must stand exactly at 50.
        for (int width : {310, 190, 430, 200})
            m_parent->resize(width, 100);
        QCOMPARE(child->geometry(), QRect(50, 30, 40, 20));
    }

    // The inner layout of a hidden box would otherwise wait for the box to be shown.
    void hiddenContainer_laysOutItsChildrenWithIt()
    {
        auto *box = new QWidget(m_parent);
        auto *inner = new AnchorLayout(box, QSize(100, 50));
        m_layout->place(box, QRect(10, 10, 100, 50), Left | Top | Right | Bottom);
        auto *button = new QWidget(box);
        inner->place(button, QRect(70, 20, 20, 20), Right | Bottom);
        box->hide();
        m_parent->resize(300, 160);
        // The box grows by 100 and 60 like the parent, and the button, anchored right and bottom
        // in it, moves by the same: 70 + 100 and 20 + 60.
        QCOMPARE(box->geometry(), QRect(10, 10, 200, 110));
        QCOMPARE(button->geometry(), QRect(170, 80, 20, 20));
    }

    void ownSizedChild_keepsItsSizeAndFollowsItsAnchors()
    {
        auto *label = new QLabel(m_parent);
        label->resize(30, 13);
        m_layout->placeAt(label, QPoint(120, 40), Right | Top);
        QCOMPARE(label->geometry(), QRect(120, 40, 30, 13));
        label->resize(55, 13);
        m_parent->resize(300, 100);
        // placeAt leaves the size to the child: the left edge moves by the parent's growth, 120 +
        // 100 = 220, and the label's new width of 55 does not enter into it.
        QCOMPARE(label->geometry(), QRect(220, 40, 55, 13));
    }

    void ownSizedChild_anchoredBothSides_keepsToTheNearSide()
    {
        auto *label = new QLabel(m_parent);
        label->resize(30, 13);
        m_layout->placeAt(label, QPoint(20, 40), Left | Right | Top | Bottom);
        m_parent->resize(300, 160);
        QCOMPARE(label->geometry(), QRect(20, 40, 30, 13));
    }

    void deletedChild_isLeftOut()
    {
        auto *gone = new QWidget(m_parent);
        auto *kept = new QWidget(m_parent);
        m_layout->place(gone, QRect(0, 0, 10, 10), Right);
        m_layout->place(kept, QRect(0, 0, 10, 10), Right);
        delete gone;
        // The layout must have let go of the deleted widget by now, or this resize would reach a
        // dangling pointer.
        m_parent->resize(300, 100);
        QCOMPARE(kept->geometry(), QRect(100, 0, 10, 10));
    }

    void of_findsTheLayoutOfAParentOnly()
    {
        QCOMPARE(AnchorLayout::of(m_parent), m_layout);
        QCOMPARE(AnchorLayout::of(m_window.get()), nullptr);
    }
};

QTEST_MAIN(TestAnchorLayout)
#include "tst_anchorlayout.moc"
