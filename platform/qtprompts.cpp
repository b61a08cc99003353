#include "platform/qtprompts.h"

#include "platform/fontdialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString title()
{
    return QApplication::applicationDisplayName();
}

QString startPath(const QString &defaultName)
{
    return QDir::current().filePath(defaultName);
}

} // namespace

void QtPrompts::notice(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

Prompts::Answer QtPrompts::question(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title(), text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    // Left alone, the box would take No for its close box and Escape; a hidden button of its
    // own keeps that outcome apart from No.
    QPushButton *dismiss = box.addButton(QMessageBox::Cancel);
    dismiss->hide();
    box.setEscapeButton(dismiss);
    box.exec();
    const QAbstractButton *clicked = box.clickedButton();
    if (clicked == box.button(QMessageBox::Yes))
        return Answer::Yes;
    if (clicked == box.button(QMessageBox::No))
        return Answer::No;
    return Answer::Closed;
}

void QtPrompts::error(const QString &text)
{
    QMessageBox::critical(QApplication::activeWindow(), title(), text);
}

QString QtPrompts::openFile(const QString &filter, const QString &defaultName)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(),
                                        startPath(defaultName), filter);
}

QString QtPrompts::openPicture(const QString &defaultName)
{
    const QString filter = QStringLiteral(
        "Все рисунки (*.bmp *.ico *.emf *.wmf *.jpg *.jpeg);;Точечные рисунки (*.bmp);;"
        "Значки (*.ico);;Расширенные метафайлы (*.emf);;Метафайлы (*.wmf);;"
        "Изображения JPEG (*.jpg *.jpeg)");
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(),
                                        startPath(defaultName), filter);
}

std::optional<QFont> QtPrompts::chooseFont(const QFont &initial, int minPointSize, int maxPointSize)
{
    LimitedFontDialog dialog(initial, minPointSize, maxPointSize, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}
