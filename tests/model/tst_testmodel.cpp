#include "model/testmodel.h"

#include <QTest>

class TestTestModel : public QObject
{
    Q_OBJECT

private:
    static Vopros filled(const char *text)
    {
        Vopros question;
        question.QuestionText = text;
        for (int place = 1; place <= Vopros::PlaceCount; ++place) {
            question.answer(place) = std::string(text) + char('0' + place);
            question.correct(place) = 1;
        }
        question.SoundFile = "q.wav";
        question.PictureFile = "q.jpg";
        return question;
    }

private Q_SLOTS:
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
            const bool blanked = i >= 1 && i <= count;
            QCOMPARE(model.Questions[std::size_t(i)] == Vopros{}, blanked);
        }
    }
};

QTEST_APPLESS_MAIN(TestTestModel)
#include "tst_testmodel.moc"
