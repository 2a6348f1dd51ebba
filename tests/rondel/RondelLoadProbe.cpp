// Loads libRondel into a process that has not loaded it and reports what the
// library printed around that: "loaded" after dlopen, and with "close",
// "closed" after dlclose; with "exit" the process ends with the library
// loaded. Exit status 0 when the library loaded and gave its version.
//
//   RondelLoadProbe <library> close|exit

#include <cstdio>
#include <cstring>
#include <dlfcn.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;

    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
    {
        std::fprintf(stderr, "%s\n", dlerror());
        return 3;
    }

    using VersionFunction = const char* (*)();
    const auto version = reinterpret_cast<VersionFunction>(dlsym(library, "GetCurrentVersion"));

    if (version == nullptr || std::strcmp(version(), "0.5") != 0)
        return 4;

    std::fputs("loaded\n", stdout);
    std::fflush(stdout);

    if (std::strcmp(argv[2], "close") == 0)
    {
        if (dlclose(library) != 0)
            return 5;

        std::fputs("closed\n", stdout);
    }

    return 0;
}
