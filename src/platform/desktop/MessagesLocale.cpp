#include "platform/MessagesLocale.h"

locale_t messagesLocaleFor(const std::string& /*language*/)
{
    // Unlike plain C, C.UTF-8 does not rule LANGUAGE out.
    return newlocale(LC_MESSAGES_MASK, "C.UTF-8", nullptr);
}
