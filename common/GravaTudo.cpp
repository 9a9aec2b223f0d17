/*
 * Loops on write() until the buffer is used up; a size of zero succeeds without a call.
 */
#include "GravaTudo.h"

#include <cerrno>
#include <unistd.h>

bool GravaTudo(int fd, const char* bytes, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        // Retrying a zero return could loop forever.
        if (n <= 0)
            return false;
        bytes += n;
        size -= n;
    }
    return true;
}
