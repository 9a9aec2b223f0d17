#pragma once
// Every byte to a file descriptor: a write cut short or interrupted by a signal goes on where it
// stopped.

#include <QtGlobal>

// False at the first write that fails (errno says why) or writes nothing.
bool GravaTudo(int fd, const char* bytes, qint64 size);
