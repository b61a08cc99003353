/*
 * Answers the program's prompts from a script, as a user would. The expect functions append steps;
 * each prompt goes to take(), which removes the oldest step and compares its kind and text, and
 * the prompt then answers from that step. When they differ or the script is empty, the test fails
 * and the prompt gives a refusal or an empty choice. verifyAllShown() belongs at the end, to
 * report the steps left over.
 */
#include "scriptedprompts.h"

#include <QPrinter>
#include <QTest>

namespace {

const char *kindName(int kind)
{
    // Indexed by the value of Kind, so the names must keep its order.
    static const char *const names[] = {"notice",       "question",    "error",       "open file",
                                        "open picture", "font dialog", "print dialog"};
    return names[kind];
}

void fail(const QString &message)
{
    // The place reported is this line, not the test's, so the message has to say what went wrong.
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

} // namespace

void ScriptedPrompts::expectNotice(const QString &text)
{
    m_script.append({Kind::Notice, text, {}, {}, {}, {}});
}

void ScriptedPrompts::expectQuestion(const QString &text, Answer answer)
{
    m_script.append({Kind::Question, text, answer, {}, {}, {}});
}

void ScriptedPrompts::expectError(const QString &containing)
{
    m_script.append({Kind::Error, containing, {}, {}, {}, {}});
}

void ScriptedPrompts::expectOpenFile(const QString &filter, const QString &chosenPath,
                                     std::optional<QString> expectedDefault)
{
    m_script.append({Kind::OpenFile, filter, {}, chosenPath, {}, std::move(expectedDefault)});
}

void ScriptedPrompts::expectOpenPicture(const QString &chosenPath,
                                        std::optional<QString> expectedDefault)
{
    // The text stays empty because this prompt has no filter to compare; openPicture() passes an
    // empty one too.
    m_script.append({Kind::OpenPicture, {}, {}, chosenPath, {}, std::move(expectedDefault)});
}

void ScriptedPrompts::checkDefaultName(const Step &step, const QString &defaultName)
{
    // Without an expected name any offer passes. A wrong one fails the test, but the caller still
    // returns the chosen path.
    if (step.defaultName && *step.defaultName != defaultName)
        fail(QStringLiteral("expected the default file name \"%1\", offered \"%2\"")
                 .arg(*step.defaultName, defaultName));
}

void ScriptedPrompts::expectFont(std::optional<QFont> chosen)
{
    m_script.append({Kind::Font, {}, {}, {}, std::move(chosen), {}});
}

void ScriptedPrompts::expectPrintDialog(const QString &documentName, const QString &pdfPath)
{
    // An empty pdfPath makes choosePrinter() return false, as a cancelled dialog does.
    m_script.append({Kind::PrintDialog, documentName, {}, pdfPath, {}, {}});
}

void ScriptedPrompts::verifyAllShown()
{
    for (const Step &step : std::as_const(m_script))
        fail(QStringLiteral("expected %1 was never shown: \"%2\"")
                 .arg(QLatin1String(kindName(int(step.kind))), step.text));
    // Emptied so that a second check does not report the same steps again.
    m_script.clear();
}

void ScriptedPrompts::reset()
{
    m_script.clear();
    m_shown.clear();
    m_fontOffers.clear();
    m_onShown = {};
}

std::optional<ScriptedPrompts::Step> ScriptedPrompts::take(Kind kind, const QString &text)
{
    m_shown.append(text);
    // The script is looked at only after this hook, so the hook can still add the step for this
    // very prompt.
    if (m_onShown)
        m_onShown(text);
    if (m_script.isEmpty()) {
        fail(QStringLiteral("unexpected %1: \"%2\"").arg(QLatin1String(kindName(int(kind))), text));
        return std::nullopt;
    }
    // The step is used up even when it does not match, so the next prompt is compared with the one
    // after it.
    const Step step = m_script.takeFirst();
    // An error needs only to contain the expected words: "full" matches "disk full". Other kinds
    // must match whole.
    const bool textMatches = kind == Kind::Error ? text.contains(step.text) : text == step.text;
    if (step.kind != kind || !textMatches) {
        fail(QStringLiteral("expected %1 \"%2\", shown %3 \"%4\"")
                 .arg(QLatin1String(kindName(int(step.kind))), step.text,
                      QLatin1String(kindName(int(kind))), text));
        return std::nullopt;
    }
    return step;
}

void ScriptedPrompts::notice(const QString &text)
{
    take(Kind::Notice, text);
}

Prompts::Answer ScriptedPrompts::question(const QString &text)
{
    const std::optional<Step> step = take(Kind::Question, text);
    return step ? step->answer : Answer::No;
}

void ScriptedPrompts::error(const QString &text)
{
    take(Kind::Error, text);
}

QString ScriptedPrompts::openFile(const QString &filter, const QString &defaultName)
{
    const std::optional<Step> step = take(Kind::OpenFile, filter);
    if (!step)
        return {};
    checkDefaultName(*step, defaultName);
    return step->path;
}

QString ScriptedPrompts::openPicture(const QString &defaultName)
{
    const std::optional<Step> step = take(Kind::OpenPicture, QString());
    if (!step)
        return {};
    checkDefaultName(*step, defaultName);
    return step->path;
}

std::optional<QFont> ScriptedPrompts::chooseFont(const QFont &initial, int minPointSize,
                                                 int maxPointSize)
{
    // Kept before the script is asked, so even an unexpected font dialog leaves its offer and size
    // limits.
    m_fontOffers.append({initial, minPointSize, maxPointSize});
    const std::optional<Step> step = take(Kind::Font, QString());
    return step ? step->font : std::nullopt;
}

bool ScriptedPrompts::choosePrinter(QPrinter &printer)
{
    const std::optional<Step> step = take(Kind::PrintDialog, printer.docName());
    if (!step || step->path.isEmpty())
        return false;
    // The output goes to a PDF file with a fixed page, so it does not depend on the machine's
    // printers.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    printer.setOutputFileName(step->path);
    return true;
}
