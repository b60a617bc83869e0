#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace testsupport
{
// Points HOME at a fresh folder for the life of the object, before JUCE or a processor
// looks at it, so that test and benchmark runs never read or write the user's real preset
// folder (JUCE on Linux finds the application-data folder through HOME).
class ScopedTemporaryHome
{
public:
    ScopedTemporaryHome()
    {
        char pattern[] = "/tmp/solvane-home-XXXXXX";
        if (auto* created = ::mkdtemp (pattern))
        {
            ::setenv ("HOME", created, 1);
            folder = juce::File (juce::String (created));
        }
    }

    ~ScopedTemporaryHome()
    {
        if (folder.isDirectory())
            folder.deleteRecursively();
    }

    ScopedTemporaryHome (const ScopedTemporaryHome&) = delete;
    ScopedTemporaryHome& operator= (const ScopedTemporaryHome&) = delete;

private:
    juce::File folder;
};
} // namespace testsupport
