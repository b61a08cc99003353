// A model source that reaches for a header of the editor, which the model does not link: it
// must not compile.
#include "model/testmodel.h"
#include "editor/presentation.h"
