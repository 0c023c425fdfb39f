#include "icmpbinding.h"

#include <dlfcn.h>
#include <unistd.h>

std::string icmpLibraryPath(const std::string &programDirectory)
{
    // A build keeps the library beside the programs; an installed system in
    // its private library folder.
    const std::string beside = programDirectory + "/libicmp.so";
    const std::string installed = programDirectory + "/" ICMP_INSTALLED_FOLDER "/libicmp.so";
    return access(beside.c_str(), F_OK) == 0 || access(installed.c_str(), F_OK) != 0 ? beside : installed;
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
    found.sendEchoTo = reinterpret_cast<IcmpSendEchoToFn>(dlsym(library, "IcmpSendEchoTo"));
    found.postEcho = reinterpret_cast<IcmpPostEchoFn>(dlsym(library, "IcmpPostEcho"));
    found.nextEcho = reinterpret_cast<IcmpNextEchoFn>(dlsym(library, "IcmpNextEcho"));
    if (!found.createFile || !found.closeHandle || !found.sendEcho || !found.sendEchoTo || !found.postEcho
        || !found.nextEcho)
        return IcmpLoadResult::FunctionMissing;
    functions = found;
    return IcmpLoadResult::Loaded;
}
