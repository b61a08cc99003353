/*
 * Lets the user pick a family, a style and a point size from three lists and shows a sample of the
 * result. The constructor fills sizes, then families, then styles, because the styles depend on
 * the current family and the preview reads the lists. Afterwards a new family refills the styles,
 * a new style is remembered as the wanted weight and slant, and either, like a new size, redraws
 * the sample. selectedFont builds the font from the current rows.
 */
#include "platform/fontdialog.h"

#include "platform/windowslook.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The face that draws a family: itself when installed, else what it is substituted by.
QString drawingFamily(const QString &family)
{
    if (QFontDatabase::hasFamily(family))
        return family;
    // QFontInfo tells which font is really used for the request, and that family's styles can then
    // be listed.
    return QFontInfo(QFont(family)).family();
}

// Font files name their styles in English; the usual ones are shown as a Russian user
// knows them.
QString styleCaption(const QString &style)
{
    static const QHash<QString, QString> captions{
        {u"Regular"_s, u"Обычный"_s},
        {u"Normal"_s, u"Обычный"_s},
        {u"Book"_s, u"Обычный"_s},
        {u"Roman"_s, u"Обычный"_s},
        {u"Italic"_s, u"Курсив"_s},
        {u"Oblique"_s, u"Наклонный"_s},
        {u"Bold"_s, u"Полужирный"_s},
        {u"Bold Italic"_s, u"Полужирный курсив"_s},
        {u"Bold Oblique"_s, u"Полужирный наклонный"_s},
    };
    // A style outside the table is its own caption. Regular, Normal, Book and Roman share one
    // caption, so a caption cannot lead back to its style; fillStyles keeps the font's own style
    // name beside it.
    return captions.value(style, style);
}

// Puts a caption above its list in one grid column. The widgets start without a parent and get the
// dialog as theirs when the grid joins its layout. The buddy makes the caption's & shortcut move
// the focus to the list.
QListWidget *choiceList(const QString &name, const QString &caption, QGridLayout *grid, int column)
{
    auto *label = new QLabel(caption);
    auto *list = new QListWidget;
    list->setObjectName(name);
    label->setBuddy(list);
    grid->addWidget(label, 0, column);
    grid->addWidget(list, 1, column);
    return list;
}

} // namespace

LimitedFontDialog::LimitedFontDialog(const QFont &initial, int minPointSize, int maxPointSize,
                                     QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(u"Шрифт"_s);

    auto *grid = new QGridLayout;
    m_families = choiceList(u"families"_s, u"&Шрифт:"_s, grid, 0);
    m_styles = choiceList(u"styles"_s, u"&Начертание:"_s, grid, 1);
    m_sizes = choiceList(u"sizes"_s, u"&Размер:"_s, grid, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);

    auto *sample = new QGroupBox(u"Образец"_s);
    m_preview = new QLabel(u"АаБбВвЯя AaBbYyZz 123"_s);
    m_preview->setObjectName(u"preview"_s);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setMinimumHeight(48);
    (new QVBoxLayout(sample))->addWidget(m_preview);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(sample);
    layout->addWidget(buttons);

    // These must be set before fillStyles runs, since it measures the styles against them.
    m_wantedWeight = initial.weight();
    m_wantedItalic = initial.italic();
    // A font sized in pixels reports a pointSize() of -1, so its size in points is taken from
    // QFontInfo.
    const int initialPointSize =
        initial.pointSize() > 0 ? initial.pointSize() : QFontInfo(initial).pointSize();
    fillSizes(minPointSize, maxPointSize, initialPointSize);
    fillFamilies(initial.family());
    fillStyles();
    showPreview();

    // Connected after the first filling, so that setting the initial rows runs no handler.
    connect(m_families, &QListWidget::currentRowChanged, this, &LimitedFontDialog::fillStyles);
    connect(m_styles, &QListWidget::currentRowChanged, this, [this] {
        const QFont font = selectedFont();
        m_wantedWeight = font.weight();
        m_wantedItalic = font.italic();
        showPreview();
    });
    connect(m_sizes, &QListWidget::currentRowChanged, this, &LimitedFontDialog::showPreview);
    resize(440, 320);
}

void LimitedFontDialog::fillFamilies(const QString &initialFamily)
{
    QStringList families;
    for (const QString &family : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(family))
            families.append(family);
    }
    // The window's own "MS Sans Serif" is offered, though only its substitute is installed.
    for (const QString &family : {WindowsLook::defaultFont().family(), initialFamily}) {
        if (!families.contains(family, Qt::CaseInsensitive))
            families.append(family);
    }
    families.sort(Qt::CaseInsensitive);
    m_families->addItems(families);

    const auto isInitial = [&](const QString &family) {
        return family.compare(initialFamily, Qt::CaseInsensitive) == 0;
    };
    // The search always finds a row, because the loop above added initialFamily unless it was
    // there in some letter case.
    m_families->setCurrentRow(
        int(std::find_if(families.cbegin(), families.cend(), isInitial) - families.cbegin()));
}

void LimitedFontDialog::fillSizes(int minPointSize, int maxPointSize, int initialPointSize)
{
    for (int size = minPointSize; size <= maxPointSize; ++size)
        m_sizes->addItem(QString::number(size));
    // Row 0 holds minPointSize, so the row is the clamped size less the minimum: with limits 8 and
    // 14, a size of 20 becomes 14 and row 6. The minimum must not exceed the maximum, or
    // std::clamp is undefined.
    m_sizes->setCurrentRow(std::clamp(initialPointSize, minPointSize, maxPointSize) - minPointSize);
}

void LimitedFontDialog::fillStyles()
{
    const QString family = drawingFamily(m_families->currentItem()->text());
    // Lightest first and upright before slanted, as the usual font dialogs list them.
    QStringList styles = QFontDatabase::styles(family);
    std::stable_sort(styles.begin(), styles.end(), [&family](const QString &a, const QString &b) {
        // Pairs compare the weight first, then false before true: 400 upright, 400 italic, 700
        // upright.
        return std::pair(QFontDatabase::weight(family, a), QFontDatabase::italic(family, a)) <
               std::pair(QFontDatabase::weight(family, b), QFontDatabase::italic(family, b));
    });

    // With the signal blocked, a style that is merely the nearest in this family does not
    // overwrite the wanted one, which returns when a later family has it.
    const QSignalBlocker keepWanted(m_styles);
    m_styles->clear();
    int nearest = 0;
    int nearestDistance = 0;
    for (int row = 0; row < styles.size(); ++row) {
        auto *item = new QListWidgetItem(styleCaption(styles[row]), m_styles);
        item->setData(Qt::UserRole, styles[row]);
        // Font weights run from 1 to 1000, so a wrong slant outweighs any difference in weight.
        // With 700 italic wanted, 400 upright scores 1300, 700 upright 1000 and 400 italic 300, so
        // 400 italic is taken. On a tie the earlier, lighter row stays.
        const int distance =
            std::abs(QFontDatabase::weight(family, styles[row]) - m_wantedWeight) +
            (QFontDatabase::italic(family, styles[row]) == m_wantedItalic ? 0 : 1000);
        if (row == 0 || distance < nearestDistance) {
            nearest = row;
            nearestDistance = distance;
        }
    }
    m_styles->setCurrentRow(nearest);
    // The blocked signal cannot refresh the preview, so it is done here.
    showPreview();
}

QFont LimitedFontDialog::selectedFont() const
{
    const QString family = m_families->currentItem()->text();
    const int pointSize = m_sizes->currentItem()->text().toInt();
    // Null when the family lists no styles; the font is then made from the family name and size
    // alone.
    const QListWidgetItem *style = m_styles->currentItem();
    QFont font = style ? QFontDatabase::font(drawingFamily(family),
                                             style->data(Qt::UserRole).toString(), pointSize)
                       : QFont(family, pointSize);
    // Chosen under its own name, a substituted family stays that name.
    font.setFamily(family);
    font.setPointSize(pointSize);
    return font;
}

void LimitedFontDialog::showPreview()
{
    m_preview->setFont(selectedFont());
}
