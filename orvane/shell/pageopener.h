#pragma once

#include <QString>

#include <functional>

class QObject;

// Opens a local page with the desktop's opener, xdg-open, run as a program
// (never through a shell). The desktop-services call reports success as soon
// as the opener starts; here the opener's exit status tells whether a browser
// took the page, and notOpened runs (in context, while it lives) when none did.
void openLocalPage(const QString &path, QObject *context, std::function<void()> notOpened);
