/*
 * Builds a print document in a QTextDocument and hands it to an outside program as a file. The
 * order of calls is connect, addDocument, any number of text and picture insertions, then release,
 * which writes and opens the file, or discard, which drops everything. Text is gathered in
 * m_pending and reaches the document only when a picture, a collapse or the release needs it
 * there. JPEG photographs travel beside the document in m_jpegs and are put into the file after it
 * is written. Failures return false and leave their reason in m_error.
 */
#include "platform/opendocumentwordprocessor.h"

#include "platform/odtjpegs.h"
#include "platform/pictureloader.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QSizeF>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextDocumentWriter>
#include <QTextImageFormat>
#include <QUrl>
#include <QtMath>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The text area of an A4 page with 2 cm margins, in the 96 pixels per inch in which the writer
// turns a picture's size into the document's units. A larger picture is shrunk to fit, as a word
// processor does when a picture is pasted.
constexpr QSizeF pageTextArea{642, 971};

// Never enlarges: 400 x 300 stays as it is, while 1284 x 971 is too wide and becomes 642 x 485.5.
QSizeF placedSize(QSizeF size)
{
    if (size.width() <= pageTextArea.width() && size.height() <= pageTextArea.height())
        return size;
    return size.scaled(pageTextArea, Qt::KeepAspectRatio);
}

// Pixels beyond about 300 per inch of the printed size are never seen on paper.
QSize storedSize(QSize size)
{
    constexpr double pixelsPerPrintedPixel = 300.0 / 96.0;
    // For 3000 x 2000 the placed size is 642 x 428, and 3.125 stored pixels for each placed one
    // give at most 2007 x 1338. A picture that fits the page unshrunk is always below its limit
    // and keeps its pixels.
    const QSizeF placed = placedSize(size);
    const QSize most(qCeil(placed.width() * pixelsPerPrintedPixel),
                     qCeil(placed.height() * pixelsPerPrintedPixel));
    if (size.width() <= most.width() && size.height() <= most.height())
        return size;
    return size.scaled(most, Qt::KeepAspectRatio);
}

// Applies only to photographs that are scaled down and encoded again; the others keep their own
// bytes.
constexpr int jpegQuality = 90;

// Must go on matching the file name template in writeDocument, or old prints would pile up. Other
// files in the folder do not match and are left alone.
const QString documentPattern = u"kvizory-*.odt"_s;

void removeDocumentsOlderThanADay(const QString &folder)
{
    const QDateTime dayAgo = QDateTime::currentDateTime().addDays(-1);
    QDirIterator documents(folder, {documentPattern}, QDir::Files);
    while (documents.hasNext()) {
        documents.next();
        if (documents.fileInfo().lastModified() < dayAgo)
            QFile::remove(documents.filePath());
    }
}

} // namespace

OpenDocumentWordProcessor::OpenDocumentWordProcessor(const QString &documentFolder)
    : m_documentFolder(documentFolder)
{
    removeDocumentsOlderThanADay(m_documentFolder);
}

QString OpenDocumentWordProcessor::defaultDocumentFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(u"prints"_s);
}

QString OpenDocumentWordProcessor::name() const
{
    // Looked up afresh rather than taken from m_program, so the name is known before connect() and
    // after release().
    const auto program = findWordProcessorProgram();
    if (const auto *found = std::get_if<WordProcessorProgram>(&program))
        return found->name;
    // The one to install; connecting will say that it is missing.
    return u"LibreOffice Writer"_s;
}

bool OpenDocumentWordProcessor::connect()
{
    auto program = findWordProcessorProgram();
    if (const auto *reason = std::get_if<QString>(&program))
        return fail(*reason);
    m_program = std::get<WordProcessorProgram>(std::move(program));
    return true;
}

bool OpenDocumentWordProcessor::makeVisible()
{
    // The program shows its window when it opens the document.
    if (!m_program)
        return fail(u"Нет связи с текстовым процессором."_s);
    return true;
}

bool OpenDocumentWordProcessor::addDocument()
{
    if (!m_program)
        return fail(u"Нет связи с текстовым процессором."_s);
    m_document = std::make_unique<QTextDocument>();
    // Nobody undoes a print's document: its steps are not kept.
    m_document->setUndoRedoEnabled(false);
    // The cursor starts as an empty selection at the beginning of the new document. Everything
    // kept from an earlier document is reset with it, since picture names start again from 1.
    m_selection = QTextCursor(m_document.get());
    m_pictureCount = 0;
    m_pending.clear();
    m_pendingLast = 0;
    m_jpegs.clear();
    return true;
}

bool OpenDocumentWordProcessor::insertAfterSelection(const QString &text)
{
    if (!requireDocument())
        return false;
    // Taken before the append, so it marks where this piece starts: after "ab" and then "cd" it is
    // 2, and the selection will later cover "cd".
    m_pendingLast = m_pending.size();
    // Every CR ends a paragraph, also one followed by LF, which the cursor would take as one
    // line end together with it.
    m_pending += QString(text).replace(u'\r', QChar::ParagraphSeparator);
    return true;
}

void OpenDocumentWordProcessor::insertPendingText()
{
    if (m_pending.isEmpty())
        return;
    // A second cursor does the inserting, because inserting through m_selection would replace the
    // text it has selected.
    QTextCursor insertion = m_selection;
    insertion.setPosition(m_selection.selectionEnd());
    insertion.insertText(m_pending.first(m_pendingLast));
    // The start is read from the cursor and not computed from string lengths, as the document
    // decides how many positions the inserted text takes.
    const int lastStart = insertion.position();
    insertion.insertText(m_pending.sliced(m_pendingLast));
    m_selection.setPosition(lastStart);
    m_selection.setPosition(insertion.position(), QTextCursor::KeepAnchor);
    m_pending.clear();
    m_pendingLast = 0;
}

bool OpenDocumentWordProcessor::collapseToEnd()
{
    if (!requireDocument())
        return false;
    // The pending text has to go in first, or the selection would collapse to a place before it.
    insertPendingText();
    m_selection.setPosition(m_selection.selectionEnd());
    return true;
}

bool OpenDocumentWordProcessor::pastePicture(const QImage &picture)
{
    if (!requireDocument())
        return false;
    if (picture.isNull())
        return fail(u"Пустой рисунок нельзя вставить в документ."_s);
    // The text given before the picture must stand before it in the document.
    insertPendingText();
    // Both kinds of picture share one counter, so a resource name is used once in a document.
    const QString resource = u"picture%1.png"_s.arg(++m_pictureCount);
    const QSize stored = storedSize(picture.size());
    m_document->addResource(QTextDocument::ImageResource, QUrl(resource),
                            stored == picture.size() ? picture
                                                     : picture.scaled(stored, Qt::KeepAspectRatio,
                                                                      Qt::SmoothTransformation));
    // The placed size comes from the original picture, not the stored one: fewer pixels must not
    // make it smaller on the page.
    insertPicture(resource, placedSize(picture.size()));
    return true;
}

bool OpenDocumentWordProcessor::pasteJpeg(const JpegPicture &picture)
{
    if (!requireDocument())
        return false;
    if (picture.bytes.isEmpty() || picture.size.isEmpty())
        return fail(u"Пустой рисунок нельзя вставить в документ."_s);
    // Shares the caller's data until it is changed; clearing this copy below leaves picture.bytes
    // whole.
    QByteArray bytes = picture.bytes;
    const QSize stored = storedSize(picture.size);
    if (stored != picture.size) {
        // Only a photograph finer than the paper shows is decoded, at a scale near its print, by
        // the picture helper.
        const QImage decoded = loadPictureBytes(picture.bytes, stored);
        // Checked before any pending text or resource goes in, so a photograph that cannot be read
        // leaves the document as it was.
        if (decoded.isNull())
            return fail(u"Рисунок JPEG не читается."_s);
        QBuffer smaller(&bytes);
        bytes.clear();
        smaller.open(QIODevice::WriteOnly);
        decoded.scaled(stored, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            .save(&smaller, "JPEG", jpegQuality);
    }
    insertPendingText();
    const QString resource = u"photo%1.jpg"_s.arg(++m_pictureCount);
    // The writer needs a picture to write; the bytes take its place in the written file.
    QImage stand(1, 1, QImage::Format_RGB32);
    stand.fill(Qt::white);
    m_document->addResource(QTextDocument::ImageResource, QUrl(resource), stand);
    // The key must equal the name given to the image format, since the written file's frames are
    // matched to the bytes by it.
    m_jpegs.insert(resource, bytes);
    insertPicture(resource, placedSize(picture.size));
    return true;
}

void OpenDocumentWordProcessor::insertPicture(const QString &resource, QSizeF size)
{
    QTextImageFormat format;
    format.setName(resource);
    format.setWidth(size.width());
    format.setHeight(size.height());
    // Inserting an image replaces the selected text, so a caller that wants to keep the last piece
    // calls collapseToEnd() first.
    m_selection.insertImage(format);
}

bool OpenDocumentWordProcessor::release()
{
    // Taken out at once, so that whatever happens below, the connection is over and a new print
    // has to begin with connect().
    const std::optional<WordProcessorProgram> program = std::exchange(m_program, std::nullopt);
    // Must come before the document is moved away, as the insertion works through m_selection, a
    // cursor into that document.
    if (m_document)
        insertPendingText();
    std::unique_ptr<QTextDocument> document = std::move(m_document);
    m_selection = QTextCursor();
    // Releasing without a program or a document is no error: there is simply nothing to print.
    if (!program || !document)
        return true;
    const std::optional<QString> file = writeDocument(*document);
    // Gone before the program is started: a process holding a photograph album's bytes forks
    // slowly.
    document.reset();
    m_jpegs.clear();
    if (!file)
        return false;
    // Set before the program is started, so the path is known even when the start fails; the file
    // is kept then and the message tells the user where it is.
    m_lastFile = *file;
    const QString notStarted = startWordProcessorProgram(*program, *file);
    if (!notStarted.isEmpty())
        return fail(notStarted + u"\nДокумент для печати сохранён в файле "_s +
                    QDir::toNativeSeparators(*file) + u'.');
    return true;
}

// Unlike release(), writes no file and starts no program. The last error and the last file's path
// stay readable.
void OpenDocumentWordProcessor::discard()
{
    m_program.reset();
    m_document.reset();
    m_selection = QTextCursor();
    m_pending.clear();
    m_pendingLast = 0;
    m_jpegs.clear();
}

bool OpenDocumentWordProcessor::fail(const QString &reason)
{
    m_error = reason;
    return false;
}

bool OpenDocumentWordProcessor::requireDocument()
{
    if (!m_document)
        return fail(u"В текстовом процессоре нет документа для печати."_s);
    return true;
}

std::optional<QString> OpenDocumentWordProcessor::writeDocument(const QTextDocument &document)
{
    QTemporaryFile file(QDir(m_documentFolder).filePath(u"kvizory-XXXXXX.odt"_s));
    // The file has to outlive this object, because another program opens it later; a failed write
    // therefore removes it explicitly below.
    file.setAutoRemove(false);
    if (!QDir().mkpath(m_documentFolder) || !file.open()) {
        fail(u"Не удалось создать документ для печати в папке %1: %2"_s.arg(
            QDir::toNativeSeparators(m_documentFolder), file.errorString()));
        return std::nullopt;
    }
    QTextDocumentWriter writer(&file, "ODF");
    // Flushing here brings out a full disk while it can still be reported as a failed write.
    const bool written = writer.write(&document) && file.flush();
    QString reason = file.errorString();
    // Closed before the JPEG bytes go in, since that step opens the file again by its path and
    // rewrites it.
    file.close();
    // From here an empty reason means success; a text from the JPEG step fails the whole document,
    // so none is handed over with its photographs missing.
    if (written && file.error() == QFileDevice::NoError)
        reason = putJpegsIntoDocument(file.fileName(), m_jpegs);
    if (!written || file.error() != QFileDevice::NoError || !reason.isEmpty()) {
        const QString path = file.fileName();
        file.remove();
        fail(u"Не удалось записать документ для печати %1: %2"_s.arg(QDir::toNativeSeparators(path),
                                                                     reason));
        return std::nullopt;
    }
    return file.fileName();
}
