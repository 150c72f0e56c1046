#pragma once

#include <locale.h>

#include <string>

// A messages locale in which gettext finds the catalogue of `language` ("de", "pt_BR"), or null.
// The desktop's C library follows LANGUAGE, which the caller sets, in its built-in C.UTF-8; the
// browser's knows no LANGUAGE and looks for a catalogue by the locale's own name.
locale_t messagesLocaleFor(const std::string& language);
