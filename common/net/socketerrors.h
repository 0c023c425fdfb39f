#pragma once

#include <QString>

// The text of a socket-layer error code: "CODE: Description", or
// "Error loading string" for a code without an entry.
QString socketErrorText(int code);
// Whether the code's text names an error ("CODE: Description"); the
// no-error entry and codes without an entry do not.
bool socketErrorKnown(int code);

// Splits "WSAEINTR: Interrupted system call" at its first ':' into the code
// name and the description (which starts two characters after the colon).
void SplitErrorText(const QString &text, QString &code, QString &description);

// The socket layer's code for a system errno value.
int socketErrorFromErrno(int error);

// The socket layer's code for a resolver h_errno value.
int socketErrorFromResolver(int resolverError);
