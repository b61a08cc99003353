/*
 * Gives each outcome its fixed text; the return after the switch covers a value outside the
 * enumeration.
 */
#include "storage/readoutcome.h"

QString readOutcomeMessage(ReadOutcome outcome)
{
    using namespace Qt::StringLiterals;
    switch (outcome) {
    case ReadOutcome::Read:
        return {};
    case ReadOutcome::Faulty:
        return u"Тест неисправен"_s;
    case ReadOutcome::NoQuestions:
        return u"Ошибка теста.Тест неисправен."_s;
    }
    return {};
}
