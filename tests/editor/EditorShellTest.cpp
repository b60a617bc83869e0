#include "PluginEditor.h"
#include "PluginProcessor.h"

#include <gtest/gtest.h>

TEST (EditorShell, OpensAtDesignSizeAndScalesAtItsAspectRatio)
{
    SolvaneOrvinXAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 1180);
    EXPECT_EQ (editor->getHeight(), 772);
    EXPECT_TRUE (editor->isResizable());

    auto* limits = editor->getConstrainer();
    ASSERT_NE (limits, nullptr);
    EXPECT_EQ (limits->getMinimumWidth(), 885);
    EXPECT_EQ (limits->getMinimumHeight(), 579);
    EXPECT_EQ (limits->getMaximumWidth(), 2360);
    EXPECT_EQ (limits->getMaximumHeight(), 1544);
    EXPECT_NEAR (limits->getFixedAspectRatio(), 1180.0 / 772.0, 1.0e-9);

    juce::Image image (juce::Image::ARGB, 1180, 772, true);
    juce::Graphics graphics (image);
    editor->paintEntireComponent (graphics, false);
    EXPECT_NE (image.getPixelAt (10, 10), juce::Colour());

    editor.reset();
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
}
