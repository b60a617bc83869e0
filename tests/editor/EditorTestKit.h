#pragma once

#include "EditorTestAccess.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace editortest
{
using Editor = SolvaneOrvinXAudioProcessorEditor;
using Page = Editor::Page;

// The user preset folder under the test's HOME.
inline juce::File presetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Marlo Audio")
        .getChildFile ("Solvane Orvin X")
        .getChildFile ("Presets");
}

// Empties the preset folder; as a base listed before EditorFixture it runs before the
// fixture's processor scans the folder.
struct EmptyPresetFolder
{
    EmptyPresetFolder()
    {
        presetFolder().deleteRecursively();
        presetFolder().createDirectory();
    }
};

// A processor and, on request, its editor. Every editor test process has HOME in a fresh
// temporary folder (the test main sets it before any processor exists).
class EditorFixture : public ::testing::Test
{
protected:
    Editor& openEditor()
    {
        editor.reset (static_cast<Editor*> (processor->createEditor()));
        return *editor;
    }

    void closeEditor() { editor.reset(); }

    void TearDown() override { closeEditor(); }

    // Writes a parameter as a host would (normalised value, notifying listeners).
    void setParameter (const juce::String& id, float plainValue)
    {
        auto* parameter = processor->getValueTreeState().getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    float rawValue (const juce::String& id) const
    {
        auto* value = processor->getValueTreeState().getRawParameterValue (id);
        return value != nullptr ? value->load() : -12345.0f;
    }

    // Routes LFO 1 at full amount to the parameter through matrix route 1 and plays a held
    // chord, so the modulation indicators have a live amount; returns that amount.
    float modulateWithLfo1 (const juce::String& parameterId, int blocks = 16)
    {
        const auto target = processor->findMatrixTargetIndex (parameterId);
        EXPECT_GT (target, 0) << parameterId;
        setParameter ("matrix1Enabled", 1.0f);
        setParameter ("matrix1Source", 1.0f);
        setParameter ("matrix1Target", static_cast<float> (target));
        setParameter ("matrix1Amount", 1.0f);
        playChord (blocks);
        return processor->getModulationLedAmountForParameter (parameterId);
    }

    // Renders a few blocks with a held chord so that meters and read-outs move.
    void playChord (int blocks = 8, int blockSize = 512, double sampleRate = 48000.0)
    {
        if (!prepared)
        {
            processor->prepareToPlay (sampleRate, blockSize);
            prepared = true;
        }
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int block = 0; block < blocks; ++block)
        {
            juce::MidiBuffer midi;
            if (!chordStarted)
            {
                for (int note : {48, 55, 60, 64, 67})
                    midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
                chordStarted = true;
            }
            buffer.clear();
            processor->processBlock (buffer, midi);
        }
    }

    std::unique_ptr<SolvaneOrvinXAudioProcessor> processor = std::make_unique<SolvaneOrvinXAudioProcessor>();
    std::unique_ptr<Editor> editor;
    bool prepared = false;
    bool chordStarted = false;
};

// A mouse event on `component` at a point in its own coordinates, from the main mouse source.
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                                      juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier, int clickCount = 1)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (source, position, modifiers, juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component, &component,
                             now, position, now, clickCount, false);
}

// A press, drags through `path` and a release, sent straight to the component's handlers.
inline void dragThrough (juce::Component& component, const std::vector<juce::Point<float>>& path,
                         juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier)
{
    if (path.empty())
        return;
    component.mouseDown (mouseEventAt (component, path.front(), modifiers));
    for (size_t i = 1; i < path.size(); ++i)
        component.mouseDrag (mouseEventAt (component, path[i], modifiers));
    component.mouseUp (mouseEventAt (component, path.back(), modifiers));
}

// Records the change gestures and values a parameter reports, as a host sees them.
class GestureRecorder : private juce::AudioProcessorParameter::Listener
{
public:
    enum class Kind
    {
        begin,
        set,
        end
    };
    struct Event
    {
        Kind kind;
        float value;
    };

    GestureRecorder (SolvaneOrvinXAudioProcessor& processor, const juce::String& parameterId)
        : parameter (processor.getValueTreeState().getParameter (parameterId))
    {
        if (parameter != nullptr)
            parameter->addListener (this);
    }

    ~GestureRecorder() override
    {
        if (parameter != nullptr)
            parameter->removeListener (this);
    }

    int count (Kind kind) const
    {
        int n = 0;
        for (auto& event : events)
            n += event.kind == kind ? 1 : 0;
        return n;
    }
    int begins() const { return count (Kind::begin); }
    int ends() const { return count (Kind::end); }
    int sets() const { return count (Kind::set); }
    bool balanced() const { return begins() == ends(); }

    std::vector<Event> events;

private:
    void parameterValueChanged (int, float newValue) override { events.push_back ({Kind::set, newValue}); }
    void parameterGestureChanged (int, bool starting) override { events.push_back ({starting ? Kind::begin : Kind::end, 0.0f}); }

    juce::RangedAudioParameter* parameter = nullptr;
};

// Paints a component (and its children) into an image at `scale` and reads pixels from it.
class PixelProbe
{
public:
    explicit PixelProbe (juce::Component& component, float scale = 1.0f)
        : image (component.createComponentSnapshot (component.getLocalBounds(), true, scale)), scaleFactor (scale)
    {
    }

    // The colour at a point in the component's own coordinates.
    juce::Colour at (float x, float y) const
    {
        return image.getPixelAt (juce::roundToInt (x * scaleFactor), juce::roundToInt (y * scaleFactor));
    }

    float brightness (float x, float y) const { return at (x, y).getPerceivedBrightness(); }

    const juce::Image& getImage() const { return image; }

private:
    juce::Image image;
    float scaleFactor;
};

// True when the two images hold the same bytes.
inline bool sameImage (const juce::Image& a, const juce::Image& b)
{
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// The largest difference of any colour channel between two images of one size: how far a
// cheaper drawing of the same picture strays from the one it replaces.
inline int largestChannelDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            largest = juce::jmax (largest, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                  std::abs (p.getBlue() - q.getBlue()));
        }
    return largest;
}

// Counts the repaints a component asks for (a cached image is told of every one) and keeps the
// regions of those that are not of the whole component; install it with setCachedComponentImage,
// which takes ownership.
struct RepaintCounter : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return ++count, ++wholeCount, true; }
    bool invalidate (const juce::Rectangle<int>& area) override { return ++count, regions.push_back (area), true; }
    void releaseResources() override {}
    int count = 0;
    int wholeCount = 0;
    std::vector<juce::Rectangle<int>> regions;
};

// Installs a RepaintCounter on the component, cleared of the repaint its installation asks for.
inline RepaintCounter& countRepaints (juce::Component& component)
{
    auto* counter = new RepaintCounter;
    component.setCachedComponentImage (counter);
    *counter = {};
    return *counter;
}

// Every child with an area lies inside its parent's own area, and no two of them overlap.
inline void expectChildrenInsideAndApart (juce::Component& parent)
{
    const auto area = parent.getLocalBounds();
    std::vector<juce::Component*> placed;
    for (auto* child : parent.getChildren())
        if (!child->getBounds().isEmpty())
            placed.push_back (child);
    for (size_t i = 0; i < placed.size(); ++i)
    {
        const auto bounds = placed[i]->getBounds();
        EXPECT_TRUE (area.contains (bounds)) << "child " << i << " at " << bounds.toString() << " outside " << area.toString();
        for (size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE (bounds.intersects (placed[j]->getBounds()))
                << "children " << i << " and " << j << " overlap: " << bounds.toString() << ", "
                << placed[j]->getBounds().toString();
    }
}

// What the processor tells its host: every value write and gesture, from any thread.
class HostNotifications : private juce::AudioProcessorListener
{
public:
    explicit HostNotifications (juce::AudioProcessor& processorToWatch) : processor (processorToWatch)
    {
        processor.addListener (this);
    }
    ~HostNotifications() override { processor.removeListener (this); }

    std::atomic<int> valueWrites{0};
    std::atomic<int> gestureBegins{0};
    std::atomic<int> firstWrittenIndex{-1};

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        int none = -1;
        firstWrittenIndex.compare_exchange_strong (none, index);
        ++valueWrites;
    }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestureBegins; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    juce::AudioProcessor& processor;
};

// Runs the message loop until every message posted so far has been delivered.
inline void deliverPendingMessages()
{
    std::atomic<bool> reached{false};
    juce::MessageManager::callAsync ([&reached] { reached = true; });
    while (!reached)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
}

// Runs `work` on a thread of its own while the message thread keeps delivering messages, as a
// host's GUI thread works beside the plug-in's own message thread.
inline void onAnotherThread (const std::function<void()>& work)
{
    std::atomic<bool> done{false};
    std::thread thread (
        [&]
        {
            work();
            done = true;
        });
    while (!done)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    thread.join();
}

// Builds or destroys under the message-manager lock from another thread, as the VST3 client
// does while no view is attached.
inline void lockedOnAnotherThread (const std::function<void()>& work)
{
    onAnotherThread (
        [&work]
        {
            const juce::MessageManagerLock lock;
            work();
        });
}

// The window rectangle a child covers: its design bounds through its transform.
inline juce::Rectangle<float> windowRectangle (const juce::Component& child)
{
    return child.getBounds().toFloat().transformedBy (child.getTransform());
}
} // namespace editortest
