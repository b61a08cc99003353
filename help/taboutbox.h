#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// "О программе": a window of its own beside the main window, made once and only shown and
// hidden after that.
class TAboutBox final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TAboutBox)

public:
    explicit TAboutBox(QWidget *parent = nullptr);

    // Shows the box without making it modal, or brings it to the front when it is shown.
    void showInFront();

private:
    void OKButtonClick();

    QFrame *Panel1 = nullptr;
    QLabel *ProgramIcon = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *OKButton = nullptr;
};
