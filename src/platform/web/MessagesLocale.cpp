#include "platform/MessagesLocale.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

locale_t messagesLocaleFor(const std::string& language)
{
    return newlocale(LC_MESSAGES_MASK, language.c_str(), nullptr);
}

// The C library reads a catalogue through this function of its own, which in this emscripten maps
// no file: it hands gettext a failed mapping as if it were the file, and the first look-up reads
// outside the memory. The catalogue read whole into the heap instead; gettext keeps it as long as
// the page lives.
extern "C" const unsigned char* __map_file(const char* path, std::size_t* size)
{
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path, "rb"), std::fclose);
    if (file == nullptr || std::fseek(file.get(), 0, SEEK_END) != 0) {
        return nullptr;
    }
    const long length = std::ftell(file.get());
    if (length <= 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        return nullptr;
    }
    auto* bytes = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(length)));
    if (bytes == nullptr || std::fread(bytes, 1, static_cast<std::size_t>(length), file.get()) != static_cast<std::size_t>(length)) {
        std::free(bytes);
        return nullptr;
    }
    *size = static_cast<std::size_t>(length);
    return bytes;
}
