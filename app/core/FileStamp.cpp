/*
 * Fills a stamp from POSIX stat; an empty path or a failed stat returns the default stamp with
 * exists false. macOS names the modification time st_mtimespec, other systems st_mtim.
 */
#include "core/FileStamp.h"

#include <sys/stat.h>

FileStamp FileStamp::of (const juce::File& file)
{
    FileStamp stamp;
    const auto path = file.getFullPathName();
    struct stat info;
    if (path.isEmpty() || ::stat (path.toRawUTF8(), &info) != 0)
        return stamp;

   #if JUCE_MAC
    const auto& modified = info.st_mtimespec;
   #else
    const auto& modified = info.st_mtim;
   #endif
    stamp.exists = true;
    stamp.size = (juce::int64) info.st_size;
    stamp.modifiedSeconds = (juce::int64) modified.tv_sec;
    stamp.modifiedNanoseconds = (juce::int64) modified.tv_nsec;
    stamp.device = (juce::uint64) info.st_dev;
    stamp.inode = (juce::uint64) info.st_ino;
    return stamp;
}
