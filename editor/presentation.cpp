#include "editor/presentation.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

void setCaption(QObject *control, const QString &caption)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(caption);
    else if (auto *action = qobject_cast<QAction *>(control))
        action->setText(caption);
    else
        qFatal("presentation: %s takes no caption", qPrintable(control->objectName()));
}

void setHint(QObject *control, const QString &hint)
{
    if (auto *widget = qobject_cast<QWidget *>(control))
        widget->setToolTip(hint);
    else if (auto *action = qobject_cast<QAction *>(control))
        action->setToolTip(hint);
}

void setEnabled(QObject *control, bool enabled)
{
    if (auto *widget = qobject_cast<QWidget *>(control))
        widget->setEnabled(enabled);
    else if (auto *action = qobject_cast<QAction *>(control))
        action->setEnabled(enabled);
}

// A read-only box shows the window's colour behind its text, as the platform's read-only boxes
// do, so that it does not look as if it could be typed into.
void showReadOnly(QWidget *box, bool readOnly)
{
    QPalette palette = QApplication::palette(box);
    if (readOnly)
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
}

void setReadOnly(QObject *control, bool readOnly)
{
    if (auto *line = qobject_cast<QLineEdit *>(control))
        line->setReadOnly(readOnly);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
        memo->setReadOnly(readOnly);
    else
        qFatal("presentation: %s takes no text", qPrintable(control->objectName()));
    showReadOnly(static_cast<QWidget *>(control), readOnly);
}

void apply(QObject *control, const ControlState &state)
{
    // A row names a control that has not been made yet: every start of the editor shows it.
    if (!control)
        qFatal("presentation: a row names a control that does not exist");
    if (state.caption)
        setCaption(control, *state.caption);
    if (state.hint)
        setHint(control, *state.hint);
    if (state.enabled)
        setEnabled(control, *state.enabled);
    if (state.readOnly)
        setReadOnly(control, *state.readOnly);
}

} // namespace

void applyPresentation(const QList<PresentationRow> &table, Presentation presentation)
{
    const auto column = static_cast<std::size_t>(presentation);
    for (const PresentationRow &row : table) {
        for (QObject *control : row.controls)
            apply(control, row.states.at(column));
    }
}
