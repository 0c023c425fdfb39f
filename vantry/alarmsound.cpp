#include "alarmsound.h"

#include <QApplication>

#include <dlfcn.h>

namespace {

// libcanberra is loaded by name, so a system without it still runs Vantry.
struct SoundTheme {
    using CreateFn = int (*)(void **context);
    using PlayFn = int (*)(void *context, uint32_t id, ...);

    SoundTheme()
    {
        void *library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return;
        const auto create = reinterpret_cast<CreateFn>(dlsym(library, "ca_context_create"));
        play = reinterpret_cast<PlayFn>(dlsym(library, "ca_context_play"));
        if (!create || !play || create(&context) != 0)
            context = nullptr;
    }

    bool sound() const
    {
        return context
            && play(context, 0, "event.id", "dialog-error", "event.description", "Host check failed", nullptr) == 0;
    }

    void *context = nullptr;
    PlayFn play = nullptr;
};

} // namespace

void soundAlarm()
{
    static const SoundTheme theme;
    if (!theme.sound())
        QApplication::beep();
}
