#include "language/GameLanguage.h"

#include "platform/MessagesLocale.h"

#include <libintl.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The system's messages locale, or C's when the system names one it does not have.
locale_t systemMessages()
{
    locale_t messages = newlocale(LC_MESSAGES_MASK, "", nullptr);
    return messages != nullptr ? messages : newlocale(LC_MESSAGES_MASK, "C", nullptr);
}

// A messages locale in which gettext finds `language`, whatever the system's is.
locale_t messagesIn(const std::string& language)
{
    locale_t messages = messagesLocaleFor(language);
    return messages != nullptr ? messages : systemMessages();
}

// gettext keeps what it has looked up; a new language must not find the last one's.
void forgetLookUps()
{
    textdomain(textdomain(nullptr));
}

// Looks up under `messages` and puts the thread's locale back.
const char* lookUpIn(locale_t messages, const char* key)
{
    const locale_t before = uselocale(messages);
    const char* found = dgettext(GameLanguage::domain, key);
    uselocale(before);
    return found;
}

} // namespace

GameLanguage::GameLanguage(const std::filesystem::path& catalogues, const std::string& language)
{
    if (const char* found = std::getenv("LANGUAGE")) {
        systemLanguage = found;
    }
    bindtextdomain(domain, catalogues.c_str());
    bind_textdomain_codeset(domain, "UTF-8");
    choose(language);
}

GameLanguage::~GameLanguage()
{
    // The environment as found: a game started after this one finds the system's language there.
    if (systemLanguage) {
        setenv("LANGUAGE", systemLanguage->c_str(), 1);
    } else {
        unsetenv("LANGUAGE");
    }
    freelocale(messages);
}

std::filesystem::path GameLanguage::installedCatalogues()
{
    std::error_code error;
    const std::filesystem::path beside = "assets/locale";
    return std::filesystem::is_directory(beside, error) ? beside : std::filesystem::path(BRINE_LOCALE_DIR);
}

void GameLanguage::choose(const std::string& language)
{
    if (language.empty() && systemLanguage) {
        setenv("LANGUAGE", systemLanguage->c_str(), 1);
    } else if (language.empty()) {
        unsetenv("LANGUAGE");
    } else {
        setenv("LANGUAGE", language.c_str(), 1);
    }
    if (messages != nullptr) {
        freelocale(messages);
    }
    messages = language.empty() ? systemMessages() : messagesIn(language);
    forgetLookUps();
    // TRANSLATORS: the decimal separator of numbers shown on screen (times, the frame rate): "," in
    // German and French.
    separator = lookUp("decimal separator", ".");
    ++choices;
}

const char* GameLanguage::lookUp(const char* english) const
{
    return lookUpIn(messages, english);
}

const char* GameLanguage::lookUp(const char* context, const char* english) const
{
    // gettext's catalogues keep a context and its text as one key, parted by EOT. Put together here,
    // not on the heap: the menu looks words up while it draws, which allocates nothing.
    char key[256];
    const int length = std::snprintf(key, sizeof key, "%s\004%s", context, english);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof key) {
        return english;
    }
    const char* found = lookUpIn(messages, key);
    return found == key ? english : found;
}
