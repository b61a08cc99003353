#include "editor/tform1.h"

void TForm1::showCriteriaBox()
{
    m_criteriaBox.show();
}
