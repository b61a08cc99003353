/*
 * Offers the remembered font within the size limits and remembers a confirmed choice.
 */
#include "help/fontchoice.h"

#include "platform/prompts.h"

std::optional<QFont> FontChoice::execute(Prompts &prompts)
{
    std::optional<QFont> chosen = prompts.chooseFont(m_font, MinPointSize, MaxPointSize);
    if (chosen)
        m_font = *chosen;
    return chosen;
}
