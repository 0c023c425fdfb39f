#pragma once

#include "socketlayer.h"

// The application object: starts the socket layer, names the settings store,
// then runs the main window modally until it closes.
class CMainApp {
public:
    int start();

private:
    SocketLayerInfo socketLayer_;
};
