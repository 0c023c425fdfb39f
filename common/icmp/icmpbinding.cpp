#include "icmpbinding.h"

#include <dlfcn.h>

std::string icmpLibraryPath(const std::string &programDirectory)
{
    return programDirectory + "/libicmp.so";
}

IcmpLoadResult loadIcmpLibrary(const std::string &path, IcmpFunctions &functions)
{
    void *library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return IcmpLoadResult::LibraryMissing;
    IcmpFunctions found;
    found.createFile = reinterpret_cast<IcmpCreateFileFn>(dlsym(library, "IcmpCreateFile"));
    found.closeHandle = reinterpret_cast<IcmpCloseHandleFn>(dlsym(library, "IcmpCloseHandle"));
    found.sendEcho = reinterpret_cast<IcmpSendEchoFn>(dlsym(library, "IcmpSendEcho"));
    if (!found.createFile || !found.closeHandle || !found.sendEcho)
        return IcmpLoadResult::FunctionMissing;
    functions = found;
    return IcmpLoadResult::Loaded;
}
