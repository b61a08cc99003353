#include "platform/qtprompts.h"

#include "platform/fontdialog.h"
#include "platform/picturehelper.h"
#include "platform/pictureloader.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTreeView>

namespace {

using namespace Qt::StringLiterals;

// The highlighted picture, fitted into its box as the question will show it. The helper
// decodes it while the dialog goes on; the box says so meanwhile.
class PicturePreview final : public QLabel
{
public:
    explicit PicturePreview(QWidget *parent) : QLabel(parent)
    {
        setObjectName(u"preview"_s);
        setAccessibleName(u"Просмотр рисунка"_s);
        setFixedSize(previewSize);
        setAlignment(Qt::AlignCenter);
        setFrameShape(QFrame::StyledPanel);
        setWordWrap(true);
    }

    void showFile(const QString &path)
    {
        const quint64 generation = ++m_generation;
        clear();
        if (!QFileInfo(path).isFile())
            return;
        setText(u"Загрузка рисунка…"_s);
        loadPictureLater(m_decoder, path, size(), PictureFit::Within, this,
                         [this, generation](const LoadedPicture &picture) {
                             if (generation != m_generation)
                                 return;
                             clear();
                             if (picture.isLoaded())
                                 setPixmap(QPixmap::fromImage(picture.image));
                         });
    }

private:
    static constexpr QSize previewSize{205, 190};

    HelperPictureDecoder m_decoder;
    // Which file an answer belongs to; the answer for a file highlighted before is dropped.
    quint64 m_generation = 0;
};

// The messages break their lines with a bare CR, as the form's platform did; Qt breaks them at LF.
// They are plain text: the names in them come from test files, where a tag is no formatting.
QString shownLines(QString text)
{
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    return text;
}

QString title()
{
    return QApplication::applicationDisplayName();
}

// Qt's own dialog, not the desktop's: it is the same everywhere, takes a path typed into its
// file name box, and has room for the picture preview.
// Qt's Russian translation leaves the type of a folder in English.
class RussianFileTypes final : public QFileIconProvider
{
public:
    QString type(const QFileInfo &info) const override
    {
        return info.isDir() ? u"Папка"_s : QFileIconProvider::type(info);
    }
};

// The list of files shows every column whole.
void fitColumns(QFileDialog &dialog)
{
    if (auto *details = dialog.findChild<QTreeView *>(u"treeView"_s))
        details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void prepareOpenDialog(QFileDialog &dialog, const QString &filter, const QString &defaultName)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    static RussianFileTypes fileTypes;
    dialog.setIconProvider(&fileTypes);
    fitColumns(dialog);
    const QFileInfo start(defaultName);
    const QString name = start.isAbsolute() ? start.fileName() : defaultName;
    dialog.setDirectory(start.isAbsolute() ? start.dir() : QDir::current());
    if (!name.isEmpty())
        dialog.selectFile(name);
}

QString chosenFile(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void addPicturePreview(QFileDialog &dialog)
{
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    if (!grid)
        return;
    auto *preview = new PicturePreview(&dialog);
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &PicturePreview::showFile);
}

} // namespace

void QtPrompts::notice(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title(), shownLines(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

Prompts::Answer QtPrompts::question(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title(), shownLines(text),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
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
    QMessageBox box(QMessageBox::Critical, title(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString QtPrompts::openFile(const QString &filter, const QString &defaultName)
{
    QFileDialog dialog(QApplication::activeWindow());
    prepareOpenDialog(dialog, filter, defaultName);
    return chosenFile(dialog);
}

QString QtPrompts::openPicture(const QString &defaultName)
{
    const QString filter = QStringLiteral(
        "Все рисунки (*.bmp *.ico *.emf *.wmf *.jpg *.jpeg);;Точечные рисунки (*.bmp);;"
        "Значки (*.ico);;Расширенные метафайлы (*.emf);;Метафайлы (*.wmf);;"
        "Изображения JPEG (*.jpg *.jpeg)");
    QFileDialog dialog(QApplication::activeWindow());
    prepareOpenDialog(dialog, filter, defaultName);
    addPicturePreview(dialog);
    return chosenFile(dialog);
}

std::optional<QFont> QtPrompts::chooseFont(const QFont &initial, int minPointSize, int maxPointSize)
{
    LimitedFontDialog dialog(initial, minPointSize, maxPointSize, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

bool QtPrompts::choosePrinter(QPrinter &printer)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}
