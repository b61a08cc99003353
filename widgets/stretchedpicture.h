#pragma once

#include <QObject>
#include <QString>

#include <functional>

class PictureDecoder;
class QLabel;

// Shows a picture file in a label, stretched to fill it. The file is decoded at the label's size
// by the picture helper, so a large photograph never costs its full size and a hostile one never
// holds the window; the picture box keeps its size however the window is resized, so the
// picture is never decoded again.
class StretchedPicture final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StretchedPicture)

public:
    // Empty when the picture is shown, else why it is not.
    using Done = std::function<void(const QString &refusal)>;

    StretchedPicture(QLabel *label, PictureDecoder &decoder);

    // Starts loading the file and returns at once. Once it is decoded the label shows it and done
    // runs with an empty reason; if it will not open, the label keeps what it showed and done gets
    // the reason. A later load or clear drops this one, and its done never runs.
    void load(const QString &path, Done done);
    // Empties the label and drops a load under way.
    void clear();
    // A load is under way.
    bool isLoading() const { return m_loading; }
    // The file the label shows.
    QString path() const { return m_path; }

Q_SIGNALS:
    // A load ended, shown or not.
    void settled();

private:
    QLabel *m_label;
    PictureDecoder *m_decoder;
    QString m_path;
    // Which load an answer belongs to; an answer to an earlier one is dropped.
    quint64 m_generation = 0;
    bool m_loading = false;
};
