#include "editorfixture.h"

#include "platform/windowslook.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

void EditorFixture::prepareApplication()
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setQuitOnLastWindowClosed(false);
    WindowsLook::applyToApplication();
}

bool EditorFixture::start(FileServices *files)
{
    m_prompts.reset();
    m_previousDir = QDir::currentPath();
    m_startDir = std::make_unique<QTemporaryDir>();
    if (!m_startDir->isValid() || !QDir::setCurrent(m_startDir->path()))
        return false;
    m_form = std::make_unique<TForm1>(m_prompts, files ? *files : m_realFiles);
    m_form->show();
    m_form->activateWindow();
    return QTest::qWaitForWindowActive(m_form.get());
}

void EditorFixture::finish()
{
    m_prompts.verifyAllShown();
    m_form.reset();
    QDir::setCurrent(m_previousDir);
    m_startDir.reset();
}

QString EditorFixture::inStart(const QString &name) const
{
    return QDir(startDir()).filePath(name);
}

void EditorFixture::type(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void EditorFixture::enterName(const QString &name)
{
    auto *edit = control<QLineEdit>(QStringLiteral("Edit6"));
    edit->clear();
    type(edit, name);
}

bool EditorFixture::nameTest(const QString &name)
{
    enterName(name);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("Button4")), Qt::LeftButton);
    return QFileInfo(inStart(name)).isDir();
}

QStringList EditorFixture::entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

bool EditorFixture::writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray EditorFixture::contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}
