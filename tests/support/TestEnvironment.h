#pragma once

#include <juce_core/juce_core.h>

namespace testsupport
{
// The fresh HOME that this test process runs under; the processor's preset folder and
// favourites file live below it.
juce::File temporaryHome();
} // namespace testsupport
