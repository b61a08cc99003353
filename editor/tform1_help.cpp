#include "editor/tform1.h"

#include "editor/enterclicks.h"
#include "editor/formbuilding.h"
#include "help/helptext.h"
#include "platform/windowslook.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>

using namespace Qt::StringLiterals;
using namespace FormBuilding;

void TForm1::createHelpPanel()
{
    Panel2 =
        placeContainer(new QFrame(centralWidget()), u"Panel2"_s, QRect(6, 8, 620, 421), AllEdges);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Whatever lies beneath stays hidden while the help is read.
    Panel2->setAutoFillBackground(true);

    Bevel4 = place(new QFrame(Panel2), u"Bevel4"_s, QRect(12, 32, 596, 351), AllEdges);
    Bevel4->setFrameStyle(QFrame::Box | QFrame::Sunken);

    Label10 =
        place(new QLabel(u"С П Р А В К А"_s, Panel2), u"Label10"_s, QRect(261, 8, 101, 19), Top);
    QFont title = Label10->font();
    title.setBold(true);
    Label10->setFont(title);
    Label10->setAlignment(Qt::AlignCenter);

    Memo2 = place(new QPlainTextEdit(Panel2), u"Memo2"_s, QRect(18, 38, 584, 339), AllEdges);
    Memo2->setReadOnly(true);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo2->setFont(QFont(WindowsLook::defaultFont().family(), 10));
    QTextOption centred = Memo2->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    Memo2->document()->setDefaultTextOption(centred);
    Memo2->setPlainText(HelpText::lines().join(u'\n'));
    Memo2->setAccessibleName(u"Справка"_s);

    Button8 = place(new QPushButton(u"Закрыть справку"_s, Panel2), u"Button8"_s,
                    QRect(259, 392, 105, 21), Bottom);

    m_helpPanel.add(Panel2);
    m_helpPanel.hide();
}

// The window sees every key of its controls before they do (the filter is the application's),
// and lets each one go on to its control, except Enter on a push button, which clicks it.
bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *control = static_cast<QWidget *>(watched);
        // A key that the control passes up to its parents comes by again; it is seen once.
        const QWidget *receiver = QApplication::focusWidget() ? QApplication::focusWidget() : this;
        if (control == receiver && control->window() == this) {
            const auto &key = *static_cast<QKeyEvent *>(event);
            FormKeyDown(key);
            if (clickFocusedButtonOnEnter(control, key))
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Shift, Ctrl and Alt are not looked at. Escape closes the panel on top, as its own button does.
void TForm1::FormKeyDown(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_F1)
        m_helpPanel.show();
    else if (key.key() == Qt::Key_Escape && !Panel2->isHidden())
        Button8Click();
    else if (key.key() == Qt::Key_Escape && !Panel3->isHidden())
        Button11Click();
}

// The text keeps its scroll position, and the focus stays where it was.
void TForm1::N5Click()
{
    m_helpPanel.show();
}

void TForm1::Button8Click()
{
    m_helpPanel.hide();
}
