/*
 * Exercises the model's texts and questions: how Text compares and joins, the place accessors of
 * Vopros, ClearQuestions, and above all which storage a text relies on once its TestModel is
 * copied, moved or swapped. For the last, inArena builds a model whose texts sit in its own arena,
 * one operation from the data function runs on it, and textsLiveWithTheModel looks at both sides.
 * The source is destroyed before the target is checked, so a text still looking into the source's
 * arena is found out.
 */
#include "model/testmodel.h"

#include <QTest>

#include <functional>
#include <utility>

class TestTestModel : public QObject
{
    Q_OBJECT

private:
    static Vopros filled(const char *text)
    {
        Vopros question;
        question.QuestionText = text;
        // Places count from 1, and the digit added makes the answers differ: answer 5 of
        // filled("x") is "x5", so a mixed-up place shows in a comparison. '0' + place stays a
        // digit up to 9.
        for (int place = 1; place <= Vopros::PlaceCount; ++place) {
            question.answer(place) = std::string(text) + char('0' + place);
            question.correct(place) = 1;
        }
        question.SoundFile = "q.wav";
        question.PictureFile = "q.jpg";
        return question;
    }

    // A test as reading leaves it: every text kept by the test's own arena.
    static TestModel inArena(const char *text)
    {
        TestModel model;
        model.textArena.renew(64);
        // Three elements for two questions: element 0 is spare and stays blank, since questions
        // are counted from 1.
        model.Questions.resize(3);
        model.QuestionCount = 2;
        for (std::size_t i = 1; i <= 2; ++i) {
            Vopros &question = model.Questions[i];
            // plain dies at the end of each pass, so the question must take what the arena kept,
            // not the texts of plain itself. PictureFile is not carried over and stays empty.
            const Vopros plain = filled(text);
            question.QuestionText = Text::kept(model.textArena.keep(plain.QuestionText));
            for (int place = 1; place <= Vopros::PlaceCount; ++place)
                question.answer(place) = Text::kept(model.textArena.keep(plain.answer(place)));
            question.SoundFile = Text::kept(model.textArena.keep(plain.SoundFile));
        }
        return model;
    }

    // Whether every text holds its own bytes or looks at the model's own arena, which lives as
    // long as it.
    static bool textsLiveWithTheModel(const TestModel &model)
    {
        for (const Vopros &question : model.Questions) {
            for (const Text *text : {&question.QuestionText, &question.Answer1, &question.Answer2,
                                     &question.Answer3, &question.Answer4, &question.Answer5,
                                     &question.SoundFile, &question.PictureFile}) {
                // An empty text has no bytes to lose and passes whatever it points at; the spare
                // element and the blank PictureFile rely on that.
                if (!text->empty() && !text->ownsBytes() && !model.textArena.holds(text->data()))
                    return false;
            }
        }
        return true;
    }

private Q_SLOTS:
    void textsCompareAndJoinAsStrings()
    {
        Text text = std::string("ab");
        const std::string plain = "ab";
        QVERIFY(text == plain && plain == text && text == "ab" && text == std::string_view("ab"));
        QVERIFY(text != "abc");
        QCOMPARE("<" + text + ">" + plain + '!', std::string("<ab>ab!"));
        text += plain;
        const std::string copied = text;
        QCOMPARE(copied, std::string("abab"));
    }

    void copyingOrMovingATest_keepsEveryTextWhereItLives_data()
    {
        using Operation = std::function<void(TestModel & source, TestModel & target)>;
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<bool>("targetReadBefore");
        // The last entry copies the questions without their arena, so it passes only if the copied
        // texts own their bytes. Six operations onto two kinds of target give twelve rows.
        const std::pair<const char *, Operation> operations[] = {
            {"copy assigned", [](TestModel &source, TestModel &target) { target = source; }},
            {"move assigned",
             [](TestModel &source, TestModel &target) { target = std::move(source); }},
            {"copy constructed",
             [](TestModel &source, TestModel &target) { target = TestModel(source); }},
            {"move constructed",
             [](TestModel &source, TestModel &target) {
                 TestModel moved(std::move(source));
                 std::swap(target, moved);
             }},
            {"swapped", [](TestModel &source, TestModel &target) { std::swap(source, target); }},
            {"questions copied",
             [](TestModel &source, TestModel &target) { target.Questions = source.Questions; }},
        };
        for (const auto &[name, operation] : operations) {
            QTest::addRow("%s onto a fresh test", name) << operation << false;
            QTest::addRow("%s onto a read test", name) << operation << true;
        }
    }

    void copyingOrMovingATest_keepsEveryTextWhereItLives()
    {
        using Operation = std::function<void(TestModel & source, TestModel & target)>;
        QFETCH(Operation, operation);
        QFETCH(bool, targetReadBefore);
        const char *longText = "a question text far longer than any short string holds";
        TestModel target =
            targetReadBefore ? inArena("another text, long enough for the heap") : TestModel{};
        {
            TestModel source = inArena(longText);
            operation(source, target);
            // A moved-from or swapped source is checked as well: it must not be left looking into
            // the target's arena.
            QVERIFY(textsLiveWithTheModel(source));
        }
        QVERIFY(textsLiveWithTheModel(target));
        QCOMPARE(target.Questions.size(), std::size_t{3});
        QCOMPARE(target.Questions[2].QuestionText, longText);
        QCOMPARE(target.Questions[2].Answer5, std::string(longText) + '5');
    }

    void placeAccessors_reachTheNamedFields()
    {
        Vopros question;
        question.answer(1) = "a";
        question.answer(5) = "e";
        question.correct(3) = 1;
        QCOMPARE(question.Answer1, "a");
        QCOMPARE(question.Answer5, "e");
        QCOMPARE(question.Correct3, 1);
        QCOMPARE(question.Correct1 + question.Correct2 + question.Correct4 + question.Correct5, 0);
    }

    void clearQuestions_blanksTheTestAndKeepsItsSize_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("count");
        QTest::newRow("opened test with its spare element") << 5 << 3;
        // With 3 elements and a count of 7, elements 1 and 2 are blanked and the work must stop at
        // the array's end, yet the count stays 7.
        QTest::newRow("count past the array") << 3 << 7;
        QTest::newRow("empty test") << 0 << 0;
    }

    void clearQuestions_blanksTheTestAndKeepsItsSize()
    {
        QFETCH(int, length);
        QFETCH(int, count);
        TestModel model;
        model.Questions.assign(std::size_t(length), filled("x"));
        model.QuestionCount = std::uint16_t(count);

        ClearQuestions(model);
        QCOMPARE(int(model.Questions.size()), length);
        QCOMPARE(int(model.QuestionCount), count);
        for (int i = 0; i < length; ++i) {
            // Element 0 is never blanked, nor is one past the count: with length 5 and count 3,
            // elements 1 to 3 become blank while 0 and 4 stay filled.
            const bool blanked = i >= 1 && i <= count;
            QCOMPARE(model.Questions[std::size_t(i)] == Vopros{}, blanked);
        }
    }
};

QTEST_APPLESS_MAIN(TestTestModel)
#include "tst_testmodel.moc"
