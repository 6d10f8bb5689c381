#include "common/SafeFifo.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <fcntl.h>
#include <cerrno>

namespace SafeFifo
{
namespace
{
constexpr mode_t fifoMode = 0600;

// Checks and narrows through a descriptor opened without following links, so
// nothing swapped in after the lstat can be changed instead.
bool pinOwnFifo (const char* path)
{
    const int fd = ::open (path, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;

    struct stat info {};
    const bool ok = ::fstat (fd, &info) == 0
                    && S_ISFIFO (info.st_mode)
                    && info.st_uid == ::geteuid()
                    && ((info.st_mode & 07777) == fifoMode || ::fchmod (fd, fifoMode) == 0);
    ::close (fd);
    return ok;
}
}

Kind inspect (const juce::String& path)
{
    struct stat info {};
    if (::lstat (path.toRawUTF8(), &info) != 0)
        return Kind::missing;

    if (S_ISFIFO (info.st_mode) && info.st_uid == ::geteuid())
        return Kind::ownFifo;

    return Kind::other;
}

bool isOwnFifo (const juce::String& path)
{
    return inspect (path) == Kind::ownFifo;
}

bool prepare (const juce::String& path)
{
    const auto* p = path.toRawUTF8();

    switch (inspect (path))
    {
        case Kind::ownFifo:
            // Reused from an earlier run; narrow it in case it was made wider.
            return pinOwnFifo (p);

        case Kind::other:
            // unlink removes a symlink itself, never its target.
            if (::unlink (p) != 0)
                return false;
            break;

        case Kind::missing:
            break;
    }

    // mkfifo applies the umask, which can only narrow 0600; the pin restores it.
    if (::mkfifo (p, fifoMode) != 0 && errno != EEXIST)
        return false;

    return pinOwnFifo (p);
}

void removeOwnFifo (const juce::String& path)
{
    if (isOwnFifo (path))
        ::unlink (path.toRawUTF8());
}

int permissionBits (const juce::String& path)
{
    struct stat info {};
    if (::lstat (path.toRawUTF8(), &info) != 0)
        return -1;
    return (int) (info.st_mode & 07777);
}
} // namespace SafeFifo
