/*
 * Turns a test into JSON text piece by piece, without building a document in memory. writeTestJson
 * walks the test and calls one JsonOut for every piece; array and writeQuestion use the same
 * object for the nested levels, so the order of calls is the order of the text. JsonOut gathers
 * the pieces and passes them on when enough have come. A failed write is remembered, not reported
 * at once, so the closing flush has to come last, and its answer covers the whole dump.
 */
#include "app/kvz/kvzjsonwriter.h"

#include "platform/cp1251.h"

#include <QByteArray>
#include <QIODevice>

#include <array>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Every byte of code page 1251 as it stands inside a JSON string of Qt's indented documents:
// UTF-8, with quotes, backslashes and control characters escaped.
const std::array<std::string, 256> &jsonBytes()
{
    // Built once, on the first call, so that a text costs a table look-up per byte instead of a
    // conversion through QString.
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> bytes;
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            std::string &json = bytes[static_cast<std::size_t>(byte)];
            switch (c) {
            case '"':
                json = "\\\"";
                break;
            case '\\':
                json = "\\\\";
                break;
            case '\b':
                json = "\\b";
                break;
            case '\f':
                json = "\\f";
                break;
            case '\n':
                json = "\\n";
                break;
            case '\r':
                json = "\\r";
                break;
            case '\t':
                json = "\\t";
                break;
            default:
                if (byte < 0x20) {
                    constexpr char hex[] = "0123456789abcdef";
                    json = std::string("\\u00") + hex[byte >> 4] + hex[byte & 15];
                } else {
                    json = Cp1251::toUnicode(std::string_view(&c, 1)).toUtf8().toStdString();
                }
            }
        }
        return bytes;
    }();
    return table;
}

class JsonOut final
{
public:
    explicit JsonOut(QIODevice &out) : m_out(out) { m_buffer.reserve(bufferSize + 4096); }

    // The text goes in unescaped. The size is checked after the append, so the buffer may pass
    // bufferSize by the length of one piece before it is emptied.
    JsonOut &raw(std::string_view text)
    {
        m_buffer.append(text);
        if (m_buffer.size() >= bufferSize)
            flush();
        return *this;
    }

    // The members of an object or array of one level: four spaces each.
    JsonOut &indent(int level)
    {
        m_buffer.append(std::size_t(level) * 4, ' ');
        return *this;
    }

    // The name is written as it stands, so it must hold nothing that JSON escapes.
    JsonOut &key(int level, std::string_view name)
    {
        indent(level);
        m_buffer += '"';
        m_buffer.append(name);
        return raw("\": ");
    }

    JsonOut &string(std::string_view text)
    {
        const std::array<std::string, 256> &bytes = jsonBytes();
        // No byte grows past six, so the buffer is made large enough once and written through
        // a plain cursor.
        const std::size_t at = m_buffer.size();
        // The two extra bytes are the quotes: a text of 10 bytes gets room for 62.
        m_buffer.resize(at + text.size() * 6 + 2);
        char *out = m_buffer.data() + at;
        *out++ = '"';
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            // Plain ASCII is the same byte in UTF-8 and skips the table; the rest, Cyrillic
            // letters among them, takes its bytes from there.
            if (byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\') {
                *out++ = c;
                continue;
            }
            const std::string &json = bytes[byte];
            std::memcpy(out, json.data(), json.size());
            out += json.size();
        }
        *out++ = '"';
        // Cuts off the room that was not used; without this the dump would hold stray zero bytes.
        // The empty raw then only runs the check for a full buffer.
        m_buffer.resize(std::size_t(out - m_buffer.data()));
        return raw({});
    }

    JsonOut &number(unsigned value)
    {
        std::array<char, 16> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
        return raw(std::string_view(digits.data(), std::size_t(end - digits.data())));
    }

    bool flush()
    {
        // After one failure m_ok stays false and nothing more is written, yet the buffer is still
        // emptied, so it does not grow through the rest of the dump. A short write counts as a
        // failure.
        if (m_ok && !m_buffer.empty())
            m_ok = m_out.write(m_buffer.data(), qint64(m_buffer.size())) == qint64(m_buffer.size());
        m_buffer.clear();
        return m_ok;
    }

private:
    static constexpr std::size_t bufferSize = 64 * 1024;

    QIODevice &m_out;
    std::string m_buffer;
    bool m_ok = true;
};

// An array of one level's members, each on a line of its own; Qt writes an empty one as "[",
// a line end and the closing bracket under its key.
template <typename Items, typename Write>
void array(JsonOut &json, int level, const Items &items, Write write)
{
    json.raw("[\n");
    bool first = true;
    for (const auto &item : items) {
        if (!first)
            json.raw(",\n");
        first = false;
        json.indent(level + 1);
        write(item);
    }
    if (!first)
        json.raw("\n");
    json.indent(level).raw("]");
}

// The calls must keep the keys in sorted order: answers, correct, picture, sound, text.
void writeQuestion(JsonOut &json, const Vopros &question)
{
    constexpr int level = 2;
    json.indent(level).raw("{\n");
    const std::array<const Text *, Vopros::PlaceCount> answers = {
        &question.Answer1, &question.Answer2, &question.Answer3, &question.Answer4,
        &question.Answer5};
    json.key(level + 1, "answers");
    array(json, level + 1, answers, [&](const Text *answer) { json.string(*answer); });
    json.raw(",\n").key(level + 1, "correct");
    const std::array<std::uint8_t, Vopros::PlaceCount> marks = {
        question.Correct1, question.Correct2, question.Correct3, question.Correct4,
        question.Correct5};
    array(json, level + 1, marks,
          [&](std::uint8_t mark) { json.raw(mark != 0 ? "true" : "false"); });
    json.raw(",\n").key(level + 1, "picture").string(question.PictureFile);
    json.raw(",\n").key(level + 1, "sound").string(question.SoundFile);
    json.raw(",\n").key(level + 1, "text").string(question.QuestionText);
    json.raw("\n").indent(level).raw("}");
}

} // namespace

namespace Kvz {

bool writeTestJson(const TestModel &model, QIODevice &out)
{
    // Qt's documents list an object's keys in their sorted order.
    JsonOut json(out);
    const Criteria &criteria = model.criteria;
    json.raw("{\n").key(1, "count").number(model.LoadedCount).raw(",\n");
    json.key(1, "criteria");
    const std::array<const std::string *, 3> thresholds = {&criteria.Five, &criteria.Four,
                                                           &criteria.Three};
    array(json, 1, thresholds, [&](const std::string *threshold) { json.string(*threshold); });
    json.raw(",\n").key(1, "questions").raw("[\n");
    // Slot 0 is not written. With QuestionCount 3 and four slots, end is 4 and questions 1 to 3 go
    // out; with three slots, end is 3 and question 3 is left out rather than read past the end. No
    // slots at all give end 0 and an empty array.
    const std::size_t end =
        std::min<std::size_t>(std::size_t{model.QuestionCount} + 1, model.Questions.size());
    for (std::size_t i = 1; i < end; ++i) {
        if (i > 1)
            json.raw(",\n");
        writeQuestion(json, model.Questions[i]);
    }
    if (end > 1)
        json.raw("\n");
    json.indent(1).raw("],\n");
    json.key(1, "time").string(criteria.Time).raw(",\n");
    json.key(1, "title").string(model.TestName).raw("\n}\n");
    return json.flush();
}

} // namespace Kvz
