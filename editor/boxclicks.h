#pragma once

#include <QObject>

class QWidget;

// Tells of a click on a container's own surface, not on one of its controls: group boxes have
// no click of their own.
class BoxClicks final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BoxClicks)

public:
    explicit BoxClicks(QWidget *box);

Q_SIGNALS:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_box = nullptr;
};
