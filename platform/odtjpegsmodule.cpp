/*
 * Rewrites pictures inside a finished OpenDocument file, which is a zip archive. It reads the
 * document's content and manifest, finds the archive entry behind each named picture frame, swaps
 * in the JPEG bytes and corrects the manifest to match. Replacements are only queued until
 * zip_close writes them all, so the caller's bytes and the local manifest must live until then,
 * and an earlier return changes nothing on disk.
 */
#include "platform/odtjpegsmodule.h"

#include <QFile>
#include <QRegularExpression>

#include <zip.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Discarding drops the queued changes and frees the archive, which is what every failed path
// needs.
struct ZipCloser
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ZipCloser>;

QString zipError(zip_t *archive)
{
    return QString::fromLocal8Bit(zip_strerror(archive));
}

std::optional<QByteArray> readEntry(zip_t *archive, const char *name)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, name, 0, &stat) != 0)
        return std::nullopt;
    zip_file_t *file = zip_fopen(archive, name, 0);
    if (!file)
        return std::nullopt;
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    // A short or failed read counts as no entry, so half a content or manifest is never worked on.
    if (read != zip_int64_t(stat.size))
        return std::nullopt;
    return bytes;
}

// Puts bytes in place of the named entry, stored as they are; the archive must keep them alive
// until it is closed.
bool replaceEntry(zip_t *archive, const QByteArray &name, const QByteArray &bytes, bool store)
{
    const zip_int64_t index = zip_name_locate(archive, name.constData(), 0);
    if (index < 0)
        return false;
    zip_source_t *source =
        zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    if (!source)
        return false;
    // The archive owns the source only once the replacement succeeds; until then it must be freed
    // here.
    if (zip_file_replace(archive, zip_uint64_t(index), source, 0) != 0) {
        zip_source_free(source);
        return false;
    }
    // JPEG data is already compressed, so deflating it again would cost time and save next to
    // nothing.
    return !store || zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0) == 0;
}

} // namespace

extern "C" Q_DECL_EXPORT QString
kvizoryPutJpegsIntoDocument(const QString &odtPath, const QHash<QString, QByteArray> &jpegs)
{
    if (jpegs.isEmpty())
        return {};
    int error = 0;
    Archive archive(zip_open(QFile::encodeName(odtPath).constData(), 0, &error));
    // With no archive to ask, the reason has to come from the error code that zip_open filled in.
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const QString text = QString::fromLocal8Bit(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        return text;
    }
    const std::optional<QByteArray> content = readEntry(archive.get(), "content.xml");
    std::optional<QByteArray> manifest = readEntry(archive.get(), "META-INF/manifest.xml");
    if (!content || !manifest)
        return u"В документе нет его содержания."_s;

    // <draw:frame draw:name="resource" ...><draw:image xlink:href="Pictures/PictureN"/>
    static const QRegularExpression frame(
        uR"re(<draw:frame draw:name="([^"]+)"[^>]*>\s*<draw:image xlink:href="([^"]+)")re"_s);
    std::vector<QByteArray> entries;
    auto matches = frame.globalMatch(QString::fromUtf8(*content));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const auto jpeg = jpegs.constFind(match.captured(1));
        // Pictures whose frame name is not in the map keep what the writer stored.
        if (jpeg == jpegs.cend())
            continue;
        const QByteArray entry = match.captured(2).toUtf8();
        if (!replaceEntry(archive.get(), entry, *jpeg, true))
            return zipError(archive.get());
        // The closing quote is part of the match, so that Pictures/Picture1 does not also change
        // Pictures/Picture10.
        manifest->replace(
            R"re(manifest:media-type="image/png" manifest:full-path=")re" + entry + '"',
            R"re(manifest:media-type="image/jpeg" manifest:full-path=")re" + entry + '"');
    }
    // The manifest goes in after the loop, once it holds the type of every replaced picture.
    if (!replaceEntry(archive.get(), "META-INF/manifest.xml", *manifest, false))
        return zipError(archive.get());
    if (zip_close(archive.get()) != 0)
        return zipError(archive.get());
    // A successful zip_close has already freed the archive, so the pointer is given up to keep
    // ZipCloser from freeing it twice. After a failed close the archive still exists and is
    // discarded.
    archive.release();
    return {};
}
