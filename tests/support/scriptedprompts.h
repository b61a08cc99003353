#pragma once

#include "platform/prompts.h"

#include <QList>
#include <QStringList>

#include <functional>

// The user as a test scripts them: each prompt the editor shows must be the next one expected,
// with the same text; anything else fails the running test.
class ScriptedPrompts final : public Prompts
{
public:
    void expectNotice(const QString &text);
    void expectQuestion(const QString &text, Answer answer);
    // System errors carry the system's own wording; the script names a part of it.
    void expectError(const QString &containing);
    // An empty chosenPath is a cancelled dialog. With expectedDefault, the dialog must offer
    // that default file name.
    void expectOpenFile(const QString &filter, const QString &chosenPath,
                        std::optional<QString> expectedDefault = std::nullopt);
    void expectOpenPicture(const QString &chosenPath,
                           std::optional<QString> expectedDefault = std::nullopt);
    void expectFont(std::optional<QFont> chosen);
    // The print dialog of the document so named; pdfPath chosen as the file to print to, on A4
    // with margins of 20 mm, or empty for a cancelled dialog.
    void expectPrintDialog(const QString &documentName, const QString &pdfPath);

    // Fails the running test if a scripted prompt was never shown; call from cleanup().
    void verifyAllShown();
    void reset();

    // Runs whenever a prompt is shown, for a test that looks at the world at that moment.
    void setOnShown(std::function<void(const QString &text)> onShown)
    {
        m_onShown = std::move(onShown);
    }

    // Every text shown so far, in order.
    QStringList shownTexts() const { return m_shown; }

    // What each font dialog shown so far started from and which sizes it was limited to.
    struct FontOffer
    {
        QFont initial;
        int minPointSize = 0;
        int maxPointSize = 0;
    };
    QList<FontOffer> fontOffers() const { return m_fontOffers; }

    void notice(const QString &text) override;
    Answer question(const QString &text) override;
    void error(const QString &text) override;
    QString openFile(const QString &filter, const QString &defaultName) override;
    QString openPicture(const QString &defaultName) override;
    std::optional<QFont> chooseFont(const QFont &initial, int minPointSize,
                                    int maxPointSize) override;
    bool choosePrinter(QPrinter &printer) override;

private:
    enum class Kind { Notice, Question, Error, OpenFile, OpenPicture, Font, PrintDialog };
    struct Step
    {
        Kind kind = Kind::Notice;
        QString text;
        Answer answer = Answer::No;
        QString path;
        std::optional<QFont> font;
        std::optional<QString> defaultName;
    };

    void checkDefaultName(const Step &step, const QString &defaultName);

    // The next expected step if it is of this kind and text, else nothing (and the test fails).
    std::optional<Step> take(Kind kind, const QString &text);

    QList<Step> m_script;
    QStringList m_shown;
    QList<FontOffer> m_fontOffers;
    std::function<void(const QString &)> m_onShown;
};
