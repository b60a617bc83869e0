#include "FuzzSupport.h"

#include <atomic>

namespace
{
std::atomic<bool> inputRunning{false};

// An input that reaches one of JUCE's assertions is a finding: the run ends as on a crash and
// libFuzzer keeps the input. Outside an input an assertion is only written out: at exit JUCE's
// leak check names what the process keeps until then on purpose (see initialiseProcess).
class AssertionsEndTheRun final : public juce::Logger
{
    void logMessage (const juce::String& message) override
    {
        outputDebugString (message);
        if (inputRunning && message.startsWith ("JUCE Assertion failure"))
            fuzzsupport::fail ("an input reaches none of JUCE's assertions");
    }
};
} // namespace

// Called once by libFuzzer's driver, before the first input.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // Kept for the life of the process: JUCE's leak check logs at exit.
    juce::Logger::setCurrentLogger (new AssertionsEndTheRun());
    fuzzsupport::initialiseProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    inputRunning = true;
    const auto result = fuzzsupport::testOneInput (data, size);
    inputRunning = false;
    return result;
}
