/*
 * Builds the about box once, with fixed pixel positions, and then only shows and hides it. The
 * constructor loads the resources, sets the font and creates the controls as children that Qt
 * deletes with the box; showInFront can bring the same box back after OK.
 */
#include "help/taboutbox.h"

#include "help/helpresources.h"
#include "platform/windowslook.h"
#include "workflow/programtitle.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>

using namespace Qt::StringLiterals;

namespace {

// The emblem at the size it was drawn for, which the picture box then squeezes.
QPixmap emblem()
{
    QPixmap picture(97, 139);
    // A new pixmap holds undefined pixels; the transparent fill lets the panel show around the
    // emblem.
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(u":/help/emblem.svg"_s);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

// Measures last, when the text is set and the font inherited from the parent, and returns the
// control in its own type for direct assignment.
template <typename Control> Control *place(Control *control, const QString &name, QPoint at)
{
    control->setObjectName(name);
    control->move(at);
    control->adjustSize();
    return control;
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    // Has to come before emblem(), which draws from these resources.
    loadHelpResources();
    setObjectName(u"AboutBox"_s);
    setWindowTitle(u"О программе"_s);
    setFont(WindowsLook::defaultFont());
    setFixedSize(298, 213);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(u"Panel1"_s);
    Panel1->setGeometry(8, 8, 281, 161);
    // A lowered outer and a raised inner bevel make the etched frame.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(u"ProgramIcon"_s);
    ProgramIcon->setGeometry(24, 18, 73, 103);
    // Squeezes the 97 × 139 emblem into the label's 73 × 103, about three quarters of each side.
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(emblem());
    ProgramIcon->setAccessibleName(u"Эмблема Квизория"_s);

    ProductName = place(new QLabel(Workflow::programTitle(), Panel1), u"ProductName"_s, {120, 16});
    Version = place(new QLabel(u"Версия 1.1"_s, Panel1), u"Version"_s, {120, 30});
    Label1 = place(new QLabel(u"Авторы: разработчики проекта"_s, Panel1), u"Label1"_s, {120, 48});
    Label2 = place(new QLabel(u"Проект «Квизорий»,\nредактор тестов\nдля школы, 2026"_s, Panel1),
                   u"Label2"_s, {120, 68});
    Label3 = place(
        new QLabel(u"Исходный код и трекер\nзадач — в репозитории\nпроекта, см. README"_s, Panel1),
        u"Label3"_s, {120, 112});
    QPalette blue = Label3->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label3->setPalette(blue);

    OKButton = new QPushButton(u"OK"_s, this);
    OKButton->setObjectName(u"OKButton"_s);
    OKButton->setGeometry(111, 180, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    // Needs the fixed size set above: on a free area of 1920 × 1040 at the origin, (959, 519) less
    // (148, 106) puts the box at (811, 413).
    move(screen()->availableGeometry().center() - rect().center());
}

// On a box already open show() changes nothing, so raise() and activateWindow() are what bring it
// forward.
void TAboutBox::showInFront()
{
    show();
    raise();
    activateWindow();
}

void TAboutBox::OKButtonClick()
{
    hide();
}
