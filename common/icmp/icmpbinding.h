// Finding the ICMP echo library and its operations at run time.
#pragma once

#include "icmpapi.h"

#include <string>

struct IcmpFunctions {
    IcmpCreateFileFn createFile = nullptr;
    IcmpCloseHandleFn closeHandle = nullptr;
    IcmpSendEchoFn sendEcho = nullptr;
    IcmpSendEchoToFn sendEchoTo = nullptr;
    IcmpPostEchoFn postEcho = nullptr;
    IcmpNextEchoFn nextEcho = nullptr;
};

enum class IcmpLoadResult { Loaded, LibraryMissing, FunctionMissing };

// The library's file: beside the program that loads it (a build), else in the
// private library folder of an installed system.
std::string icmpLibraryPath(const std::string &programDirectory);

// Loads the library (it stays loaded for the life of the process) and looks the
// operations up by name.
IcmpLoadResult loadIcmpLibrary(const std::string &path, IcmpFunctions &functions);
