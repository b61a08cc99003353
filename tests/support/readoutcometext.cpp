/*
 * Names an outcome for QTest, in a fresh copy each time because QTest frees the text with
 * delete[].
 */
#include "readoutcometext.h"

#include <QTest>

char *toString(ReadOutcome outcome)
{
    switch (outcome) {
    case ReadOutcome::Read:
        return qstrdup("Read");
    case ReadOutcome::Faulty:
        return qstrdup("Faulty");
    case ReadOutcome::NoQuestions:
        return qstrdup("NoQuestions");
    }
    return qstrdup("<no outcome>");
}
