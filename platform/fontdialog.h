#pragma once

#include <QDialog>
#include <QFont>

class QLabel;
class QListWidget;

// A font dialog that offers only the point sizes between two limits, which Qt's own dialog
// cannot be made to do: a family list, its styles, the sizes and a preview.
class LimitedFontDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LimitedFontDialog)

public:
    // A size of initial outside the limits starts at the nearest limit. The window's own
    // "MS Sans Serif" is always offered, and a family that exists only as a substitution is
    // listed under its own name.
    LimitedFontDialog(const QFont &initial, int minPointSize, int maxPointSize,
                      QWidget *parent = nullptr);

    QFont selectedFont() const;

private:
    void fillFamilies(const QString &initialFamily);
    void fillSizes(int minPointSize, int maxPointSize, int initialPointSize);
    void fillStyles();
    void showPreview();

    QListWidget *m_families = nullptr;
    QListWidget *m_styles = nullptr;
    QListWidget *m_sizes = nullptr;
    QLabel *m_preview = nullptr;
    // The style to keep as near as the next family allows: its weight and slant.
    int m_wantedWeight = QFont::Normal;
    bool m_wantedItalic = false;
};
