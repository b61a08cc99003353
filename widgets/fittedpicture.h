#pragma once

#include <QImage>
#include <QLabel>
#include <QString>

// Shows a picture file as large as the box allows without distorting it, centred; it follows the
// box's size, from the picture as loaded, so that a resize never reads the file again.
class FittedPicture final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FittedPicture)

public:
    explicit FittedPicture(QWidget *parent = nullptr);

    // Loads the file. On failure the box is empty and the reason comes back; an empty string
    // means it is shown.
    QString showFile(const QString &path);
    void clear();
    QString path() const { return m_path; }
    // The picture as drawn now, for a test that checks its proportions.
    QSize shownSize() const;

    QSize sizeHint() const override { return {205, 190}; }
    QSize minimumSizeHint() const override { return {32, 32}; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();

    QImage m_image;
    QString m_path;
};
