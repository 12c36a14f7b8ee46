#pragma once
// A sound library loaded at run time, only when the sound device is opened, and the calls
// looked up in it. The library stays loaded for the rest of the run.

#include "sound/open_speaker.hpp"

#include <cstring>
#include <dlfcn.h>
#include <string>

namespace vantaborne::sound {

// Loads `file`; `what` names the library in the failure. Throws SoundUnavailable when the
// library cannot be loaded.
inline void* loadLibrary(const char* file, const char* what) {
    void* library = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = ::dlerror();
        throw SoundUnavailable(why != nullptr ? why : std::string(what) + " cannot be loaded");
    }
    return library;
}

// Finds the call `name` of the library and gives it its type. Throws SoundUnavailable when
// the library has no such call.
template <typename Function>
void resolve(void* library, const char* what, const char* name, Function& function) {
    void* symbol = ::dlsym(library, name);
    if (symbol == nullptr) {
        throw SoundUnavailable(std::string(what) + " has no " + name);
    }
    std::memcpy(&function, &symbol, sizeof function);
}

} // namespace vantaborne::sound
