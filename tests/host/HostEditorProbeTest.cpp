#include "ChildWindow.h"
#include "HostFixture.h"
#include "HostWindow.h"

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivsthostapplication.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// A host's side of the VST3 interfaces, called directly as a host calls them: the plug-in's own
// module, factory, component, controller and view, with a host context, a component handler and
// a window frame of our own.
namespace
{
using namespace Steinberg;
using Clock = std::chrono::steady_clock;

// The host's objects outlive every reference the plug-in takes, so counting is not needed.
template <typename First, typename... Others> class HostObject : public First, public Others...
{
public:
    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        *obj = nullptr;
        if (FUnknownPrivate::iidEqual (iid, FUnknown::iid) || FUnknownPrivate::iidEqual (iid, First::iid))
            *obj = static_cast<First*> (this);
        ((*obj == nullptr && FUnknownPrivate::iidEqual (iid, Others::iid) ? (*obj = static_cast<Others*> (this)) : nullptr), ...);
        return *obj != nullptr ? kResultOk : kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
};

class HostApplication : public HostObject<Vst::IHostApplication>
{
public:
    tresult PLUGIN_API getName (Vst::String128 name) override
    {
        const char text[] = "Probe Host";
        for (size_t i = 0; i < sizeof (text); ++i)
            name[i] = static_cast<Vst::TChar> (text[i]);
        return kResultOk;
    }
    tresult PLUGIN_API createInstance (TUID, TUID, void** obj) override
    {
        *obj = nullptr;
        return kNotImplemented;
    }
};

// Records every edit the plug-in reports; the plug-in may call it from its own message thread.
class EditRecorder : public HostObject<Vst::IComponentHandler>
{
public:
    tresult PLUGIN_API beginEdit (Vst::ParamID id) override { return record (begins, id); }
    tresult PLUGIN_API performEdit (Vst::ParamID id, Vst::ParamValue) override { return record (performs, id); }
    tresult PLUGIN_API endEdit (Vst::ParamID id) override { return record (ends, id); }
    tresult PLUGIN_API restartComponent (int32) override { return kResultOk; }

    int total() const { return begins + performs + ends; }
    std::vector<Vst::ParamID> editedIds() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return ids;
    }

    std::atomic<int> begins{0}, performs{0}, ends{0};

private:
    tresult record (std::atomic<int>& counter, Vst::ParamID id)
    {
        ++counter;
        const std::lock_guard<std::mutex> lock (mutex);
        ids.push_back (id);
        return kResultOk;
    }

    mutable std::mutex mutex;
    std::vector<Vst::ParamID> ids;
};

class ByteStream : public HostObject<IBStream>
{
public:
    ByteStream() = default;
    explicit ByteStream (std::vector<char> content) : bytes (std::move (content)) {}

    tresult PLUGIN_API read (void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        const auto available = static_cast<int64> (bytes.size()) - position;
        const auto count = static_cast<int32> (std::clamp<int64> (numBytes, 0, std::max<int64> (available, 0)));
        if (count > 0)
            std::memcpy (buffer, bytes.data() + position, static_cast<size_t> (count));
        position += count;
        if (numBytesRead != nullptr)
            *numBytesRead = count;
        return kResultOk;
    }
    tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        if (numBytes < 0)
            return kInvalidArgument;
        const auto end = static_cast<size_t> (position + numBytes);
        if (end > bytes.size())
            bytes.resize (end);
        std::memcpy (bytes.data() + position, buffer, static_cast<size_t> (numBytes));
        position += numBytes;
        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;
        return kResultOk;
    }
    tresult PLUGIN_API seek (int64 pos, int32 mode, int64* result) override
    {
        const auto base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? position : static_cast<int64> (bytes.size());
        if (base + pos < 0)
            return kInvalidArgument;
        position = base + pos;
        if (result != nullptr)
            *result = position;
        return kResultOk;
    }
    tresult PLUGIN_API tell (int64* pos) override
    {
        if (pos != nullptr)
            *pos = position;
        return kResultOk;
    }

    std::vector<char> bytes;

private:
    int64 position = 0;
};

// The frame around an attached view, with the host's run loop: once the plug-in registers its
// file descriptors here, the thread that pumps this loop is the plug-in's message thread.
class HostFrame : public HostObject<IPlugFrame, Linux::IRunLoop>
{
public:
    tresult PLUGIN_API resizeView (IPlugView* view, ViewRect* newSize) override
    {
        return view != nullptr && newSize != nullptr ? view->onSize (newSize) : kInvalidArgument;
    }

    tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        handlers.push_back ({handler, fd});
        return kResultOk;
    }
    tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override
    {
        handlers.erase (
            std::remove_if (handlers.begin(), handlers.end(), [handler] (const auto& h) { return h.handler == handler; }),
            handlers.end());
        return kResultOk;
    }
    tresult PLUGIN_API registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override
    {
        timers.push_back ({handler, std::chrono::milliseconds (milliseconds), Clock::now()});
        return kResultOk;
    }
    tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler* handler) override
    {
        timers.erase (std::remove_if (timers.begin(), timers.end(), [handler] (const auto& t) { return t.handler == handler; }),
                      timers.end());
        return kResultOk;
    }

    // Serves the registered descriptors and timers for a while, as the host's GUI loop does.
    void run (std::chrono::milliseconds duration)
    {
        for (const auto end = Clock::now() + duration; Clock::now() < end;)
        {
            const auto registered = handlers;
            std::vector<pollfd> fds;
            for (const auto& h : registered)
                fds.push_back ({h.fd, POLLIN, 0});
            poll (fds.data(), fds.size(), 5);
            for (size_t i = 0; i < fds.size(); ++i)
                if ((fds[i].revents & POLLIN) != 0 && isRegistered (registered[i]))
                    registered[i].handler->onFDIsSet (registered[i].fd);

            for (auto& timer : timers)
                if (Clock::now() >= timer.last + timer.interval)
                {
                    timer.last = Clock::now();
                    timer.handler->onTimer();
                }
        }
    }

    bool hasHandlers() const { return !handlers.empty(); }

private:
    struct Handler
    {
        Linux::IEventHandler* handler;
        Linux::FileDescriptor fd;
    };
    struct Timer
    {
        Linux::ITimerHandler* handler;
        std::chrono::milliseconds interval;
        Clock::time_point last;
    };

    bool isRegistered (const Handler& h) const
    {
        return std::any_of (handlers.begin(), handlers.end(),
                            [&h] (const Handler& other) { return other.handler == h.handler && other.fd == h.fd; });
    }

    std::vector<Handler> handlers;
    std::vector<Timer> timers;
};

// The bundle's shared library, entered as a host enters it.
class PluginModule
{
public:
    PluginModule()
    {
        const auto folder = hosttest::HostedPlugin::bundle().getChildFile ("Contents").getChildFile ("x86_64-linux");
        const auto libraries = folder.findChildFiles (juce::File::findFiles, false, "*.so");
        if (libraries.isEmpty())
            return;
        handle = dlopen (libraries[0].getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            return;
        using Entry = bool (*) (void*);
        using GetFactory = IPluginFactory*(PLUGIN_API*)();
        auto entry = reinterpret_cast<Entry> (dlsym (handle, "ModuleEntry"));
        auto getFactory = reinterpret_cast<GetFactory> (dlsym (handle, "GetPluginFactory"));
        if (entry == nullptr || getFactory == nullptr || !entry (handle))
            return;
        entered = true;
        factory = getFactory();
    }

    ~PluginModule()
    {
        if (factory != nullptr)
            factory->release();
        // The library stays loaded: its threads may outlive the exit call by a moment.
        if (entered)
            if (auto exitModule = reinterpret_cast<bool (*)()> (dlsym (handle, "ModuleExit")))
                exitModule();
    }

    IPluginFactory* factory = nullptr;

private:
    void* handle = nullptr;
    bool entered = false;
};

// One instance of the instrument: component and controller, initialised and connected.
class Instance
{
public:
    Instance (IPluginFactory& factory, HostApplication& host, EditRecorder& handler)
    {
        for (int32 i = 0; i < factory.countClasses() && component == nullptr; ++i)
        {
            PClassInfo info{};
            if (factory.getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
                factory.createInstance (info.cid, Vst::IComponent::iid, reinterpret_cast<void**> (&component));
        }
        if (component == nullptr || component->initialize (&host) != kResultOk)
            return;

        TUID controllerClass{};
        if (component->getControllerClassId (controllerClass) == kResultOk)
            factory.createInstance (controllerClass, Vst::IEditController::iid, reinterpret_cast<void**> (&controller));
        if (controller == nullptr)
            component->queryInterface (Vst::IEditController::iid, reinterpret_cast<void**> (&controller));
        if (controller == nullptr || controller->initialize (&host) != kResultOk)
            return;

        component->queryInterface (Vst::IConnectionPoint::iid, reinterpret_cast<void**> (&componentPoint));
        controller->queryInterface (Vst::IConnectionPoint::iid, reinterpret_cast<void**> (&controllerPoint));
        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->connect (controllerPoint);
            controllerPoint->connect (componentPoint);
        }
        controller->setComponentHandler (&handler);
        ready = true;
    }

    ~Instance()
    {
        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->disconnect (controllerPoint);
            controllerPoint->disconnect (componentPoint);
        }
        for (FUnknown* point : {static_cast<FUnknown*> (componentPoint), static_cast<FUnknown*> (controllerPoint)})
            if (point != nullptr)
                point->release();
        if (controller != nullptr)
        {
            controller->setComponentHandler (nullptr);
            controller->terminate();
            controller->release();
        }
        if (component != nullptr)
        {
            component->terminate();
            component->release();
        }
    }

    std::vector<char> getState() const
    {
        ByteStream stream;
        EXPECT_EQ (component->getState (&stream), kResultOk);
        return stream.bytes;
    }

    // What a host does when it opens a saved session.
    void restoreState (const std::vector<char>& bytes)
    {
        ByteStream forComponent (bytes);
        EXPECT_EQ (component->setState (&forComponent), kResultOk);
        ByteStream forController (bytes);
        controller->setComponentState (&forController);
    }

    bool ready = false;
    Vst::IComponent* component = nullptr;
    Vst::IEditController* controller = nullptr;

private:
    Vst::IConnectionPoint* componentPoint = nullptr;
    Vst::IConnectionPoint* controllerPoint = nullptr;
};

// The CPU time every thread of the process but the calling one has used: the plug-in's
// message thread and timer thread, and the test's own idle threads.
long long otherThreadsNanoseconds()
{
    namespace fs = std::filesystem;
    const auto self = std::to_string (static_cast<long long> (gettid()));
    long long total = 0;
    std::error_code error;
    for (const auto& task : fs::directory_iterator ("/proc/self/task", error))
    {
        if (task.path().filename() == self)
            continue;
        std::ifstream schedstat (task.path() / "schedstat");
        long long onCpu = 0;
        if (schedstat >> onCpu)
            total += onCpu;
    }
    return total;
}

// Waits until the plug-in's message thread has delivered what it was given. With nothing to do
// it polls once a millisecond, and the other threads sleep: the process beside the calling
// thread then uses next to no CPU time.
void waitForPluginMessageThreadIdle()
{
    constexpr auto window = std::chrono::milliseconds (50);
    constexpr long long busyNanoseconds = 15'000'000;
    constexpr int quietWindowsNeeded = 4;
    int quietWindows = 0;
    auto previous = otherThreadsNanoseconds();
    for (const auto deadline = Clock::now() + std::chrono::seconds (20);
         quietWindows < quietWindowsNeeded && Clock::now() < deadline;)
    {
        std::this_thread::sleep_for (window);
        const auto now = otherThreadsNanoseconds();
        quietWindows = now - previous < busyNanoseconds ? quietWindows + 1 : 0;
        previous = now;
    }
    EXPECT_EQ (quietWindows, quietWindowsNeeded) << "the plug-in's message thread never went idle";
}

// The parameter values a state holds, by parameter ID, and its preset identity.
struct StateContents
{
    std::map<juce::String, double> values;
    juce::String presetName;
    int presetIndex = -1;
};

StateContents contentsOf (const std::vector<char>& bytes)
{
    StateContents contents;
    const auto xml = juce::AudioProcessor::getXmlFromBinary (bytes.data(), static_cast<int> (bytes.size()));
    EXPECT_NE (xml, nullptr);
    if (xml == nullptr)
        return contents;
    for (auto* child : xml->getChildIterator())
        if (child->hasAttribute ("id") && child->hasAttribute ("value"))
            contents.values[child->getStringAttribute ("id")] = child->getDoubleAttribute ("value");
    contents.presetName = xml->getStringAttribute ("currentPresetName");
    contents.presetIndex = xml->getIntAttribute ("currentPresetIndex", -1);
    return contents;
}

juce::StringArray differingParameters (const StateContents& expected, const StateContents& actual)
{
    juce::StringArray differing;
    for (const auto& [id, value] : expected.values)
    {
        const auto found = actual.values.find (id);
        if (found == actual.values.end())
            differing.add (id + " missing");
        else if (found->second != value)
            differing.add (id + " " + juce::String (value) + " -> " + juce::String (found->second));
    }
    return differing;
}

juce::String titleOf (const Vst::ParameterInfo& info)
{
    juce::String title;
    for (auto c : info.title)
    {
        if (c == 0)
            break;
        title += static_cast<juce::juce_wchar> (c);
    }
    return title;
}

// Points and areas of the editor's window at its design size; the pages stand 52 below the
// window's top, under the header.
const juce::Point<int> nextPresetButton{225 + 15, 52 + 653 + 15};
const juce::Point<int> inspireButton{42 + 92, 52 + 568 + 12};
const juce::Point<int> mainTab{26 + 49, 30};
const juce::Point<int> presetsTab{26 + 103 * 10 + 49, 30};
// The Main page's preset bar: the category box, the preset box and the star.
const juce::Rectangle<int> presetBarArea{268, 52 + 653, 353, 30};
// The Presets page: the browser with its list, and the panels of the current sound.
const juce::Rectangle<int> pageArea{0, 52, 1180, 720};

// Creates a view on the calling thread and releases it without attaching it, as a host does to
// learn whether the plug-in has an editor.
void probeForEditor (Instance& instance)
{
    auto* view = instance.controller->createView (Vst::ViewType::kEditor);
    ASSERT_NE (view, nullptr);
    view->release();
}

// The editor open in a window of ours, attached as a host attaches it. While it runs, the
// host's frame serves the plug-in's events on the calling thread, which is then the plug-in's
// message thread; clicks and pixels reach the plug-in's window through the window system.
class OpenEditor
{
public:
    OpenEditor (Instance& instance, HostFrame& hostFrame) : frame (hostFrame)
    {
        view = instance.controller->createView (Vst::ViewType::kEditor);
        EXPECT_NE (view, nullptr);
        if (view == nullptr)
            return;
        EXPECT_EQ (view->getSize (&size), kResultOk);
        window = std::make_unique<hosttest::HostWindow> (size.getWidth(), size.getHeight());
        EXPECT_TRUE (window->isOpen());
        EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID), kResultTrue);
        view->setFrame (&frame);
        attached = window->isOpen() &&
                   view->attached (reinterpret_cast<void*> (window->id()), kPlatformTypeX11EmbedWindowID) == kResultOk;
        EXPECT_TRUE (attached);
        EXPECT_TRUE (frame.hasHandlers());
        if (attached)
        {
            EXPECT_TRUE (hosttest::keepChildWindowContents (window->id(), size.getWidth(), size.getHeight()));
        }
    }

    ~OpenEditor()
    {
        if (view == nullptr)
            return;
        if (attached)
            view->removed();
        view->setFrame (nullptr);
        view->release();
    }

    bool isOpen() const { return attached; }
    void run (std::chrono::milliseconds duration) { frame.run (duration); }

    // A click at a point of the editor at its design size.
    bool click (int x, int y) { return hosttest::clickInsideChildWindow (window->id(), size.getWidth(), size.getHeight(), x, y); }

    std::vector<std::uint32_t> pixels (juce::Rectangle<int> area) const
    {
        return hosttest::captureChildWindow (window->id(), size.getWidth(), size.getHeight(), area.getX(), area.getY(),
                                             area.getWidth(), area.getHeight());
    }

    // The pixels once the editor has drawn all it had to: two captures 100 ms apart agree. A
    // loaded machine or a sanitizer's build may take a while over a page's first picture.
    std::vector<std::uint32_t> settledPixels (juce::Rectangle<int> area)
    {
        auto last = pixels (area);
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            run (std::chrono::milliseconds (100));
            auto now = pixels (area);
            if (now == last)
                return now;
            last = std::move (now);
        }
        ADD_FAILURE() << "the editor kept drawing " << area.toString();
        return last;
    }

private:
    HostFrame& frame;
    IPlugView* view = nullptr;
    ViewRect size{};
    std::unique_ptr<hosttest::HostWindow> window;
    bool attached = false;
};

// Opens the editor in a window of ours for a while, serving the plug-in's events, then closes
// it; `whileOpen` runs with the editor on screen.
void openEditorInWindow (Instance& instance, HostFrame& frame, std::chrono::milliseconds keepOpen,
                         const std::function<void (OpenEditor&)>& whileOpen = {})
{
    OpenEditor editor (instance, frame);
    ASSERT_TRUE (editor.isOpen());
    editor.run (keepOpen);
    if (whileOpen)
    {
        whileOpen (editor);
        editor.run (std::chrono::milliseconds (400));
    }
}

// A session saved earlier: a factory preset other than the initial one, chosen with the
// editor's next-preset button, then every parameter moved to a random legal value through the
// controller, as host automation would leave it.
std::vector<char> savedSession (IPluginFactory& factory, HostApplication& host, int seed)
{
    EditRecorder handler;
    Instance instance (factory, host, handler);
    EXPECT_TRUE (instance.ready);
    const auto initialIndex = contentsOf (instance.getState()).presetIndex;

    HostFrame frame;
    openEditorInWindow (instance, frame, std::chrono::milliseconds (600),
                        [] (OpenEditor& editor) { EXPECT_TRUE (editor.click (nextPresetButton.x, nextPresetButton.y)); });
    waitForPluginMessageThreadIdle();
    EXPECT_NE (contentsOf (instance.getState()).presetIndex, initialIndex) << "the next factory preset was not chosen";

    juce::Random random (seed);
    for (int32 i = 0; i < instance.controller->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info{};
        if (instance.controller->getParameterInfo (i, info) != kResultOk)
            continue;
        // The instrument's own parameters, automatable or not; not the wrapper's bypass and MIDI
        // controller stand-ins.
        constexpr auto excluded = Vst::ParameterInfo::kIsBypass | Vst::ParameterInfo::kIsReadOnly |
                                  Vst::ParameterInfo::kIsProgramChange | Vst::ParameterInfo::kIsHidden;
        if ((info.flags & excluded) != 0 || titleOf (info).startsWith ("MIDI CC "))
            continue;
        // A stepped parameter gets one of its other steps, so that every one leaves its default.
        auto value = random.nextDouble();
        if (info.stepCount > 0)
        {
            const auto defaultStep = static_cast<int> (std::lround (info.defaultNormalizedValue * info.stepCount));
            auto step = random.nextInt (info.stepCount);
            step += step >= defaultStep ? 1 : 0;
            value = static_cast<double> (step) / info.stepCount;
        }
        instance.controller->setParamNormalized (info.id, value);
    }
    return instance.getState();
}

// Two sessions another instance saved with its editor open: the next factory preset, chosen
// with ">", then a generated sound, made with INSPIRE.
struct SavedSounds
{
    std::vector<char> factoryPreset;
    std::vector<char> generatedSound;
};

SavedSounds savedSounds (IPluginFactory& factory, HostApplication& host)
{
    EditRecorder handler;
    Instance instance (factory, host, handler);
    EXPECT_TRUE (instance.ready);
    SavedSounds sounds;
    HostFrame frame;
    openEditorInWindow (instance, frame, std::chrono::milliseconds (600),
                        [&] (OpenEditor& editor)
                        {
                            EXPECT_TRUE (editor.click (nextPresetButton.x, nextPresetButton.y));
                            editor.run (std::chrono::milliseconds (400));
                            sounds.factoryPreset = instance.getState();
                            EXPECT_TRUE (editor.click (inspireButton.x, inspireButton.y));
                            editor.run (std::chrono::milliseconds (400));
                            sounds.generatedSound = instance.getState();
                        });
    EXPECT_NE (contentsOf (sounds.factoryPreset).presetName, contentsOf (sounds.generatedSound).presetName);
    return sounds;
}

// A session's sound kept as a user preset file in the user preset folder, and the session as
// an instance that had loaded that preset would save it. The factory library's 280 presets
// come first, so the first user preset is preset 280.
std::vector<char> userPresetSession (const std::vector<char>& session, const juce::String& name)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (session.data(), static_cast<int> (session.size()));
    auto* sound = xml != nullptr ? xml->getChildByName ("SolvaneOrvinXPreset") : nullptr;
    EXPECT_NE (sound, nullptr);
    if (sound == nullptr)
        return {};
    sound->setAttribute ("name", name);
    sound->setAttribute ("category", "User");
    const auto folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                            .getChildFile ("Marlo Audio")
                            .getChildFile ("Solvane Orvin X")
                            .getChildFile ("Presets");
    EXPECT_TRUE (folder.createDirectory());
    EXPECT_TRUE (sound->writeTo (folder.getChildFile (name + ".tkpreset")));

    xml->setAttribute ("currentPresetName", name);
    xml->setAttribute ("currentPresetCategory", "User");
    xml->setAttribute ("currentPresetIsFactory", 0);
    xml->setAttribute ("currentPresetIndex", 280);
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*xml, block);
    const auto* bytes = static_cast<const char*> (block.getData());
    return {bytes, bytes + block.getSize()};
}

// How many pixels of two captures of one area differ clearly, by more than shading that moves
// could: a name or a mark that differs changes hundreds.
int clearlyDifferingPixels (const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    if (a.empty() || a.size() != b.size())
        return std::numeric_limits<int>::max();
    constexpr int clearChannelDifference = 48;
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (const auto shift : {0u, 8u, 16u})
            if (std::abs (static_cast<int> ((a[i] >> shift) & 0xffu) - static_cast<int> ((b[i] >> shift) & 0xffu)) >
                clearChannelDifference)
            {
                ++count;
                break;
            }
    return count;
}

// What the editor shows of the current sound: the Main page's preset bar and the Presets page.
struct ShownSound
{
    std::vector<std::uint32_t> presetBar;
    std::vector<std::uint32_t> presetsPage;
};

// Clicks a tab and lets the editor draw the page.
void showPage (OpenEditor& editor, juce::Point<int> tab)
{
    EXPECT_TRUE (editor.click (tab.x, tab.y));
    editor.run (std::chrono::milliseconds (300));
}
} // namespace

TEST (CrossThreadHostEditorProbe, ProbingAndOpeningTheEditorLeaveARestoredSessionAsItWas)
{
    PluginModule module;
    ASSERT_NE (module.factory, nullptr) << hosttest::HostedPlugin::bundle().getFullPathName();
    HostApplication host;

    const auto session = savedSession (*module.factory, host, 30);
    const auto initial = [&]
    {
        EditRecorder handler;
        Instance fresh (*module.factory, host, handler);
        return contentsOf (fresh.getState());
    }();

    EditRecorder handler;
    Instance instance (*module.factory, host, handler);
    ASSERT_TRUE (instance.ready);
    instance.restoreState (session);
    waitForPluginMessageThreadIdle();
    const auto restored = contentsOf (instance.getState());
    // The state as set, but for the two retired switches a loaded state always turns off.
    EXPECT_EQ (differingParameters (contentsOf (session), restored), juce::StringArray ({"breathe 1 -> 0", "infinite 1 -> 0"}));

    // The session moved the sound well away from the initial one.
    ASSERT_GT (restored.values.size(), 300u);
    EXPECT_NE (restored.presetIndex, initial.presetIndex);
    EXPECT_GT (differingParameters (initial, restored).size(), static_cast<int> (restored.values.size() * 9 / 10));

    // The host's GUI thread probes for an editor several times; the plug-in's message thread runs
    // between the probes and after them.
    for (int probe = 0; probe < 4; ++probe)
    {
        SCOPED_TRACE (probe);
        probeForEditor (instance);
        waitForPluginMessageThreadIdle();
    }

    // Once the user opens the editor in the host's window and leaves it open a while.
    HostFrame frame;
    openEditorInWindow (instance, frame, std::chrono::milliseconds (1500));
    waitForPluginMessageThreadIdle();

    probeForEditor (instance);
    waitForPluginMessageThreadIdle();

    const auto after = contentsOf (instance.getState());
    const auto differing = differingParameters (restored, after);
    EXPECT_TRUE (differing.isEmpty()) << differing.size() << " of " << restored.values.size()
                                      << " parameters changed: " << differing.joinIntoString (", ");
    EXPECT_EQ (after.presetName, restored.presetName);
    EXPECT_EQ (after.presetIndex, restored.presetIndex);

    EXPECT_EQ (handler.begins.load(), 0);
    EXPECT_EQ (handler.performs.load(), 0);
    EXPECT_EQ (handler.ends.load(), 0);
    const auto edited = handler.editedIds();
    EXPECT_TRUE (edited.empty()) << "first edited parameter ID: " << (edited.empty() ? 0u : edited.front());
}

// A host loads a session, a snapshot or an undo step through the state while the editor stays
// open. Once a view is attached, VST3 has the host set the state on the thread that shows the view
// (JUCE's wrapper asserts on any other), between its run loop's turns. Once the run loop has run a
// few ticks of the editor's timer, the editor shows the sound as an editor opened afresh on that
// state does; the host was told of no edit, and the state reads back as it was set.
TEST (CrossThreadHostEditorProbe, AStateRestoredWhileTheEditorIsOpenShowsAsInAnEditorOpenedAfterIt)
{
    PluginModule module;
    ASSERT_NE (module.factory, nullptr) << hosttest::HostedPlugin::bundle().getFullPathName();
    HostApplication host;

    const auto saved = savedSounds (*module.factory, host);
    const std::pair<const char*, std::vector<char>> sessions[] = {
        {"another factory preset", saved.factoryPreset},
        {"a generated sound", saved.generatedSound},
        {"a user preset", userPresetSession (saved.factoryPreset, "Probe Strings")},
    };

    EditRecorder handler;
    Instance instance (*module.factory, host, handler);
    ASSERT_TRUE (instance.ready);
    HostFrame frame;
    auto editor = std::make_unique<OpenEditor> (instance, frame);
    ASSERT_TRUE (editor->isOpen());
    editor->run (std::chrono::milliseconds (600));
    showPage (*editor, presetsTab);

    for (const auto& [what, session] : sessions)
    {
        SCOPED_TRACE (what);
        const auto before = editor->settledPixels (pageArea);

        // The restore arrives while the Presets page shows; the Main page is looked at after.
        instance.restoreState (session);
        editor->run (std::chrono::milliseconds (300));
        ShownSound shown;
        shown.presetsPage = editor->settledPixels (pageArea);
        showPage (*editor, mainTab);
        shown.presetBar = editor->settledPixels (presetBarArea);

        const auto set = contentsOf (session);
        const auto readBack = contentsOf (instance.getState());
        const auto differing = differingParameters (set, readBack);
        EXPECT_TRUE (differing.isEmpty()) << differing.joinIntoString (", ");
        EXPECT_EQ (readBack.presetName, set.presetName);
        EXPECT_EQ (readBack.presetIndex, set.presetIndex);

        // The editor a user gets by closing and opening it again; it stays open, on the Presets
        // page, for the next restore.
        editor.reset();
        editor = std::make_unique<OpenEditor> (instance, frame);
        ASSERT_TRUE (editor->isOpen());
        editor->run (std::chrono::milliseconds (600));
        ShownSound reopened;
        reopened.presetBar = editor->settledPixels (presetBarArea);
        showPage (*editor, presetsTab);
        reopened.presetsPage = editor->settledPixels (pageArea);

        EXPECT_GT (clearlyDifferingPixels (before, reopened.presetsPage), 100) << "the restore changed nothing to show";
        EXPECT_LT (clearlyDifferingPixels (shown.presetsPage, reopened.presetsPage), 10);
        EXPECT_LT (clearlyDifferingPixels (shown.presetBar, reopened.presetBar), 10);
    }
    editor.reset();

    EXPECT_EQ (handler.begins.load(), 0);
    EXPECT_EQ (handler.performs.load(), 0);
    EXPECT_EQ (handler.ends.load(), 0);
}
