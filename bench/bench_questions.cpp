// A step between questions (check, store, move, show) on the largest test, beside the same step
// on a test of ten questions: the step must not grow with the test.
#include "bench/floorreporter.h"
#include "model/testmodel.h"
#include "workflow/navigation.h"
#include "workflow/questionform.h"
#include "workflow/questionrules.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Cyrillic in code page 1251: about 200 characters of question text, options of about 30.
std::string cyrillic(std::size_t length, int seed)
{
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(i % 7 == 6 ? ' ' : char(0xE0 + (seed + int(i)) % 32));
    return text;
}

TestModel testOf(std::uint16_t questionCount)
{
    TestModel model;
    model.Questions.resize(std::size_t(questionCount) + 1);
    for (std::size_t i = 1; i <= questionCount; ++i) {
        Vopros &question = model.Questions[i];
        question.QuestionText = cyrillic(200, int(i));
        for (int place = 1; place <= Vopros::PlaceCount; ++place)
            question.answer(place) = cyrillic(30, int(i) + place);
        question.Answer1 += '#';
        question.Correct1 = 1;
    }
    model.QuestionCount = questionCount;
    model.CurrentQuestion = questionCount / 2;
    return model;
}

// What the window does around the core for one step: read the boxes, check and store them,
// move, and put the next question into the boxes.
void stepForthAndBack(benchmark::State &state, std::uint16_t questionCount)
{
    TestModel model = testOf(questionCount);
    Workflow::QuestionForm onScreen = Workflow::shownForm(model.current());
    for (auto _ : state) {
        benchmark::DoNotOptimize(Workflow::ValidateQuestion(onScreen));
        Workflow::StoreQuestion(onScreen, model);
        benchmark::DoNotOptimize(Workflow::goToNextQuestion(model));
        benchmark::DoNotOptimize(Workflow::navigationOf(model));
        onScreen = Workflow::shownForm(model.current());

        Workflow::StoreQuestion(onScreen, model);
        Workflow::goToPreviousQuestion(model);
        benchmark::DoNotOptimize(Workflow::navigationOf(model));
        onScreen = Workflow::shownForm(model.current());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void registerStep(const std::string &name, std::uint16_t questionCount)
{
    benchmark::RegisterBenchmark((name + "/65535").c_str(), stepForthAndBack, questionCount)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly();
}

} // namespace

int main(int argc, char *argv[])
{
    registerStep("QuestionStep", 65535);
    registerStep("SmallTestStep", 10);

    return runBesideFloors(argc, argv,
                           {{"QuestionStep", "SmallTestStep", 1.2,
                             "the same next and previous step on a test of 10 questions"}});
}
