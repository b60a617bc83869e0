/*
 * Runs every Google Test case inside a temporary home, with JUCE's GUI subsystem initialised.
 */
#include "TemporaryHome.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    const testsupport::ScopedTemporaryHome home;
    ::testing::InitGoogleTest (&argc, argv);

    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
