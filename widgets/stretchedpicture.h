#pragma once

#include <QObject>
#include <QString>

class QLabel;

// Shows a picture file in a label, stretched to fill it. The file is decoded at the label's size,
// so a large photograph never costs its full size; the picture box keeps its size however the
// window is resized, so the picture is never decoded again.
class StretchedPicture final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StretchedPicture)

public:
    explicit StretchedPicture(QLabel *label);

    // Loads the file into the label. On failure the label keeps what it showed and the reason
    // comes back; an empty string means it is shown.
    QString show(const QString &path);
    // Empties the label.
    void clear();
    QString path() const { return m_path; }

private:
    QLabel *m_label;
    QString m_path;
};
