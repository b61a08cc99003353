/*
 * Supplies labelled JSON texts with a yes or no for each: whether a reader of the quiz format must
 * accept it. A caller walks the returned vector, feeds the bytes to its reader and compares the
 * verdict with the flag. Accepted texts settle what may vary, such as key order, unknown keys and
 * short arrays; refused ones carry a fault of type, size, repetition, syntax, encoding or nesting.
 */
#pragma once

#include <QByteArray>

#include <tuple>
#include <vector>

// JSON documents for the streaming reader of a test, and whether it takes each.
namespace KvzJsonDocuments {

// The first element of each tuple is a string literal, so the pointer stays valid after the vector
// is gone and can serve as the name of a test row. The vector is built anew on every call, so a
// caller may change its copy.
inline std::vector<std::tuple<const char *, QByteArray, bool>> documents()
{
    // The byte rows sit at the limits of UTF-8: E0 80 AF spells U+002F in three bytes instead of
    // one, ED A0 80 is the surrogate U+D800, and F4 90 80 80 is U+110000, one past the last code
    // point. A lone surrogate written as an escape is to be accepted, while one in raw bytes is
    // not. Bad bytes count even in a key or value that is otherwise ignored. In the last row the
    // 300 brackets balance, so depth is the only fault.
    return {
        {"nominal",
         QByteArray(
             "{\"title\": \"T\", \"questions\": [{\"text\": \"q\", \"answers\": [\"a\", \"b#\"], "
             "\"correct\": [false, true], \"sound\": \"s.wav\", \"picture\": \"p.jpg\"}], "
             "\"criteria\": [\"3\", \"2\", \"1\"], \"time\": \"1.5\", \"count\": 1}"),
         true},
        {"keys in any order, questions first",
         QByteArray("{\"questions\": [{\"correct\": [true], \"answers\": [\"a#\"], \"text\": "
                    "\"q\"}], \"time\": \"\", \"title\": \"T\"}"),
         true},
        {"unknown keys with nested values",
         QByteArray(
             "{\"x\": {\"questions\": [1, {\"a\": [[], {}]}]}, \"questions\": [{\"text\": \"q\", "
             "\"extra\": [{\"text\": 5}], \"n\": null}], \"y\": [true, 1.5e3, \"s\"]}"),
         true},
        {"escapes, cyrillic, emoji and a lone low surrogate",
         QByteArray("{\"title\": \"\\u0416\\\"\\\\\\n\\t/\\u0000\", \"questions\": [{\"text\": "
                    "\"Ёлка \\ud83d\\ude00 \\udc00\", \"answers\": [\"\\u00e9\"]}]}"),
         true},
        {"an option ending in # without its mark",
         QByteArray("{\"questions\": [{\"answers\": [\"C#\", \"a\"], \"correct\": [false]}]}"),
         true},
        {"questions and criteria at their largest",
         QByteArray("{\"questions\": [{}, {}, {}], \"criteria\": [\"\", \"\", \"\"]}"), true},
        {"empty questions", QByteArray("{\"questions\": []}"), false},
        {"no questions", QByteArray("{\"title\": \"T\"}"), false},
        {"questions not an array", QByteArray("{\"questions\": {}}"), false},
        {"question not an object", QByteArray("{\"questions\": [[]]}"), false},
        {"title a number", QByteArray("{\"title\": 1, \"questions\": [{}]}"), false},
        {"title null", QByteArray("{\"title\": null, \"questions\": [{}]}"), false},
        {"text an array", QByteArray("{\"questions\": [{\"text\": []}]}"), false},
        {"answers a string", QByteArray("{\"questions\": [{\"answers\": \"a\"}]}"), false},
        {"six answers",
         QByteArray("{\"questions\": [{\"answers\": [\"\", \"\", \"\", \"\", \"\", \"\"]}]}"),
         false},
        {"a mark not true or false", QByteArray("{\"questions\": [{\"correct\": [1]}]}"), false},
        {"four criteria",
         QByteArray("{\"questions\": [{}], \"criteria\": [\"\", \"\", \"\", \"\"]}"), false},
        {"time a number", QByteArray("{\"questions\": [{}], \"time\": 0.5}"), false},
        {"a key twice", QByteArray("{\"title\": \"a\", \"title\": \"b\", \"questions\": [{}]}"),
         false},
        {"a question key twice",
         QByteArray("{\"questions\": [{\"text\": \"a\", \"text\": \"b\"}]}"), false},
        {"an array at the top", QByteArray("[{\"questions\": [{}]}]"), false},
        {"garbage after the test", QByteArray("{\"questions\": [{}]} x"), false},
        {"cut short", QByteArray("{\"questions\": [{\"text\": \"q\""), false},
        {"not UTF-8", QByteArray("{\"questions\": [{\"text\": \"\xC0\"}]}"), false},
        {"UTF-8 of three and four bytes",
         QByteArray("{\"questions\": [{\"text\": \"\xE2\x82\xAC "
                    "\xF0\x9F\x98\x80\"}]}"),
         true},
        {"an overlong form", QByteArray("{\"questions\": [{\"text\": \"\xE0\x80\xAF\"}]}"), false},
        {"a surrogate as UTF-8", QByteArray("{\"questions\": [{\"text\": \"\xED\xA0\x80\"}]}"),
         false},
        {"above U+10FFFF", QByteArray("{\"questions\": [{\"text\": \"\xF4\x90\x80\x80\"}]}"),
         false},
        {"a lone continuation byte", QByteArray("{\"questions\": [{\"text\": \"a\x80\"}]}"), false},
        {"a character cut by the quote", QByteArray("{\"questions\": [{\"text\": \"\xD0\"}]}"),
         false},
        {"not UTF-8 in a key", QByteArray("{\"questions\": [{}], \"\xFF\": 1}"), false},
        {"not UTF-8 in a value skipped", QByteArray("{\"questions\": [{}], \"x\": [\"\xC1\xBF\"]}"),
         false},
        {"deep nesting in an unknown key",
         QByteArray("{\"questions\": [{}], \"x\":") + QByteArray(300, '[') + QByteArray(300, ']') +
             '}',
         false},
    };
}

} // namespace KvzJsonDocuments
