#pragma once

#include "platform/prompts.h"

// Modal Qt dialogs over the active window, titled with the application title.
class QtPrompts final : public Prompts
{
public:
    void notice(const QString &text) override;
    Answer question(const QString &text) override;
    void error(const QString &text) override;
    QString openFile(const QString &filter, const QString &defaultName) override;
    QString openPicture(const QString &defaultName) override;
    std::optional<QFont> chooseFont(const QFont &initial, int minPointSize,
                                    int maxPointSize) override;
    bool choosePrinter(QPrinter &printer) override;
};
