#pragma once

#include <QObject>

class QWidget;

// Shows a control's hint just above it, instead of under the pointer, where a
// tall hint would lie over the buttons below and take their click.
class HintAbove final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HintAbove)

public:
    explicit HintAbove(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_control = nullptr;
};
