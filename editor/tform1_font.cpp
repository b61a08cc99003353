#include "editor/tform1.h"

#include <QLineEdit>
#include <QPlainTextEdit>

// The question and answer boxes take the chosen font until the program ends; nothing else does.
void TForm1::N10Click()
{
    const std::optional<QFont> font = FontDialog1.execute(m_prompts);
    if (!font)
        return;
    Memo1->setFont(*font);
    for (QLineEdit *box : {Edit1, Edit2, Edit3, Edit4, Edit5})
        box->setFont(*font);
}
