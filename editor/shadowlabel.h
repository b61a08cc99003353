#pragma once

#include <QColor>
#include <QLabel>

// A label that draws its text a second time, one pixel down and right, in a shadow colour
// behind the text itself: the look of the window's title and question-number labels.
class ShadowLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShadowLabel)

public:
    explicit ShadowLabel(QWidget *parent = nullptr);

    // Until set, the palette's light colour.
    void setShadowColor(const QColor &color);
    QColor shadowColor() const;

    // The text as drawn: one too long for the label loses its middle, so that both ends stay.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    // A text cut short is shown whole as the label's hint.
    bool event(QEvent *event) override;

private:
    QColor m_shadowColor;
};
