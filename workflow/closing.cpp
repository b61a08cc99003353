#include "workflow/closing.h"

#include "model/testmodel.h"

using namespace Qt::StringLiterals;

namespace Workflow {

ClosingDecision decideClosing(const TestModel &model, bool unstoredTyping)
{
    // A saved test, and a test that is only being looked at, have nothing to lose.
    if ((model.TestSaved == 1 && !unstoredTyping) || model.ViewMode == ViewModes::Viewing)
        return {{u"Закрыть программу?"_s, DiscardQuestion::CloseBox::Keeps}, false};
    return {{u"Закрыть программу без сохранения?"_s, DiscardQuestion::CloseBox::Keeps}, true};
}

} // namespace Workflow
