#include "sound/quiet_output.hpp"

#include <SDL.h>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace vantaborne::sound {

QuietStandardError::QuietStandardError() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) {
        ::dup2(null, STDERR_FILENO);
    }
    if (null >= 0) {
        ::close(null);
    }
}

QuietStandardError::~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ >= 0) {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
}

namespace {

void ignoreSdlMessage(void*, int, SDL_LogPriority, const char*) {}

// The shape of ALSA's error handler and of the call that installs one.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA is reached through SDL; its handler is set only when the library is already loaded.
void muteAlsa() {
    void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (alsa == nullptr) {
        return;
    }
    if (void* symbol = ::dlsym(alsa, "snd_lib_error_set_handler")) {
        SetAlsaErrorHandler setHandler = nullptr;
        std::memcpy(&setHandler, &symbol, sizeof setHandler);
        setHandler(ignoreAlsaMessage);
    }
    ::dlclose(alsa);
}

} // namespace

void muteSoundLibraryMessages() {
    SDL_LogSetOutputFunction(ignoreSdlMessage, nullptr);
    muteAlsa();
}

} // namespace vantaborne::sound
