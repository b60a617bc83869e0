/*
 * Builds the editor window: a main page of orbs, macro knobs, a preset bar and mode buttons, plus
 * ten separate page components, all placed on a fixed design canvas that one scale-and-centre
 * transform maps into the real window. The constructor fixes the size limits and aspect ratio,
 * configures the controls, adds the children in a set stacking order and then binds controls to
 * processor parameters through value-tree attachments. setActivePage keeps the tab toggle states,
 * the main-page controls and the page components in step, so only one page shows at a time. A 20
 * Hz timer polls the processor for mode and preset changes and, on the main page only, for the
 * knobs' modulation amounts.
 */
#include "PluginEditor.h"

#include "EditorLookAndFeels.h"
#include "PluginProcessor.h"

namespace
{
// Each limit is the design canvas scaled by the same factor: 0.75 gives 885 x 579 and 2 gives 2360
// x 1544, so the limits agree with the fixed aspect ratio.
constexpr int minimumWidth = 885;
constexpr int minimumHeight = 579;
constexpr int maximumWidth = 2360;
constexpr int maximumHeight = 1544;
// 20 ticks a second, so timerCallback runs about every 50 ms.
constexpr int timerHz = 20;

// Matched by position with macroKnobs(): the i-th ID binds the i-th knob in makeAttachments and
// feeds that knob's modulation amount in timerCallback, so reordering either list pairs knobs with
// the wrong parameters (the SHIMMER knob, for one, takes sparkleAmount).
constexpr const char* knobParameterIds[] = {"mainDynamics", "mainDensity",   "mainSpread",   "mainTension",    "mainBrightness",
                                            "mainAir",      "mainRelease",   "chorusAmount", "ensembleAmount", "dimensionAmount",
                                            "reverbAmount", "sparkleAmount", "mainAttack"};
// Matched by position with the four toggles that makeAttachments lists.
constexpr const char* toggleParameterIds[] = {"chorus", "ensemble", "dimension", "reverb"};

// Takes ints so call sites stay short; each channel is meant to be 0 to 255, and anything outside
// that wraps in the narrowing cast.
juce::Colour rgb (int r, int g, int b)
{
    return juce::Colour (static_cast<juce::uint8> (r), static_cast<juce::uint8> (g), static_cast<juce::uint8> (b));
}
} // namespace

// Members are built in their header order rather than in this list's order; presetsPage receives
// the editor while it is still under construction, so the knobs and buttons declared after it
// don't exist yet.
SolvaneOrvinXAudioProcessorEditor::SolvaneOrvinXAudioProcessorEditor (SolvaneOrvinXAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit), processorRef (processorToEdit), gestureOrb ("GESTURE", rgb (132, 58, 82)),
      fieldOrb ("FIELD", rgb (82, 104, 140)), visionCore (processorToEdit), gesturePage (processorToEdit),
      morphPage (processorToEdit), envPage (processorToEdit), envelopePage (processorToEdit), filterPage (processorToEdit),
      lfoPage (processorToEdit), motionEnvelopePage (processorToEdit), fxPage (processorToEdit), matrixPage (processorToEdit),
      presetsPage (*this, processorToEdit), dynamicsKnob ("DYNAMICS", rgb (180, 190, 216)),
      densityKnob ("DENSITY", rgb (170, 182, 210)), spreadKnob ("SPREAD", rgb (92, 42, 62)),
      tensionKnob ("TENSION", rgb (82, 104, 140)), brightnessKnob ("BRIGHTNESS", rgb (116, 52, 76)),
      airKnob ("AIR", rgb (218, 224, 236)), releaseKnob ("RELEASE", rgb (180, 190, 216)),
      chorusKnob ("CHORUS", rgb (172, 188, 220)), ensembleKnob ("ENSEMBLE", rgb (136, 58, 82)),
      dimensionKnob ("DIMENSION", rgb (172, 188, 220)), reverbKnob ("REVERB", rgb (154, 72, 96)),
      shimmerKnob ("SHIMMER", rgb (218, 224, 236)), attackKnob ("ATTACK", rgb (170, 182, 210)), categoryBox (juce::String()),
      presetBox (juce::String())
{
    setSize (designWidth, designHeight);
    setResizable (true, true);
    setResizeLimits (minimumWidth, minimumHeight, maximumWidth, maximumHeight);
    // With the ratio fixed at 1180/772, width and height scale alike, so getGuiScale's two ratios
    // agree and the centring offsets in getGuiTransform stay close to zero.
    if (auto* sizeLimits = getConstrainer())
        sizeLimits->setFixedAspectRatio (static_cast<double> (designWidth) / static_cast<double> (designHeight));

    configureControls();
    // Each child added goes above the earlier ones: tabs first, then pages, then main-page
    // controls, so the main controls paint over the pages wherever they overlap.
    addChildrenInStackingOrder();
    handBackdropToPages();
    // The buttons change only on a press, a hover or a state change, each of which repaints
    // them: between those a frame blends their last picture instead of drawing them afresh.
    for (auto* button : styledButtons())
        button->setBufferedToImage (true);

    // Added after all other children so that it stacks above them; it stays hidden until
    // openAboutPanel.
    aboutPanel = std::make_unique<AboutOverlay> (*this);
    addAndMakeVisible (*aboutPanel);
    aboutPanel->setVisible (false);

    // Sets the visibility of every page and control before the attachments push parameter values
    // into the controls.
    setActivePage (Page::main);
    makeAttachments();

    // The timer hasn't ticked yet, so the preset bar and the mode restrictions are brought up to
    // date once here.
    refreshPresetControls();
    updatePerformanceRestrictedGui();
    fxPage.updatePerformanceModeRestrictions();

    startTimerHz (timerHz);
}

SolvaneOrvinXAudioProcessorEditor::~SolvaneOrvinXAudioProcessorEditor()
{
    // Stopped first, so timerCallback can't run on a half-dismantled editor.
    stopTimer();
    // Drops the editor's hold only; the launch callback keeps its own, so an open dialog can still
    // finish and then meet a null SafePointer.
    fileChooser.reset();
    aboutPanel.reset();

    // The attachments go here, before the controls they bind, which are destroyed only after this
    // body.
    outputAttachment.reset();
    ensembleCoreAttachment.reset();
    fieldAttachment.reset();
    gestureAttachment.reset();
    // Popped from the back, so the attachments are released in the reverse of the order they were
    // made.
    while (!knobAttachments.empty())
        knobAttachments.pop_back();
    while (!toggleAttachments.empty())
        toggleAttachments.pop_back();

    // Clears every look-and-feel so no button or box still points at one while it is torn down.
    for (auto* button : styledButtons())
        button->setLookAndFeel (nullptr);
    categoryBox.setLookAndFeel (nullptr);
    presetBox.setLookAndFeel (nullptr);
}

// Index for index the same order as tabPages, which setActivePage relies on to set each tab's
// toggle state.
std::array<juce::TextButton*, 11> SolvaneOrvinXAudioProcessorEditor::tabButtons() noexcept
{
    return {&mainTabButton,   &ensembleTabButton,  &gestureTabButton, &shapeTabButton,  &envTabButton,    &filterTabButton,
            &motionTabButton, &motionEnvTabButton, &fxTabButton,      &matrixTabButton, &presetsTabButton};
}

std::array<SolvaneOrvinXAudioProcessorEditor::SmallMacroKnob*, 13> SolvaneOrvinXAudioProcessorEditor::macroKnobs() noexcept
{
    return {&dynamicsKnob, &densityKnob,  &spreadKnob,    &tensionKnob, &brightnessKnob, &airKnob,   &releaseKnob,
            &chorusKnob,   &ensembleKnob, &dimensionKnob, &reverbKnob,  &shimmerKnob,    &attackKnob};
}

// The eleven tabs plus every other text button, in one list; the constructor buffers each one to
// an image and the destructor clears each one's look-and-feel.
std::array<juce::TextButton*, 29> SolvaneOrvinXAudioProcessorEditor::styledButtons() noexcept
{
    return {
        &mainTabButton,        &ensembleTabButton,  &gestureTabButton, &shapeTabButton,  &envTabButton,      &filterTabButton,
        &motionTabButton,      &motionEnvTabButton, &fxTabButton,      &matrixTabButton, &presetsTabButton,  &resetButton,
        &panicButton,          &inspireButton,      &evolveButton,     &fullModeButton,  &optimalModeButton, &cpuSaverModeButton,
        &ultraSaverModeButton, &chorusToggle,       &ensembleToggle,   &dimensionToggle, &reverbToggle,      &aboutButton,
        &previousPresetButton, &nextPresetButton,   &favouriteButton,  &saveButton,      &loadButton};
}

// Rebuilt on every call: 3 orbs, the 13 macro knobs, then 24 other controls, 40 in all; used for
// adding, transforming and showing or hiding the main page.
std::vector<juce::Component*> SolvaneOrvinXAudioProcessorEditor::mainPageControls()
{
    std::vector<juce::Component*> controls{&gestureOrb, &fieldOrb, &visionCore};
    for (auto* knob : macroKnobs())
        controls.push_back (knob);
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &titleLabel,           &subtitleLabel,     &outputSlider,       &aboutButton,
             &previousPresetButton, &nextPresetButton,  &favouriteButton,    &saveButton,
             &loadButton,           &categoryBox,       &presetBox,          &resetButton,
             &panicButton,          &inspireButton,     &evolveButton,       &performanceModeLabel,
             &fullModeButton,       &optimalModeButton, &cpuSaverModeButton, &ultraSaverModeButton,
             &chorusToggle,         &ensembleToggle,    &dimensionToggle,    &reverbToggle})
        controls.push_back (c);
    return controls;
}

// Ten entries because Page::main has no component of its own; its content is the set of
// mainPageControls.
std::array<juce::Component*, 10> SolvaneOrvinXAudioProcessorEditor::pageComponents() noexcept
{
    return {&gesturePage, &morphPage,          &envPage, &envelopePage, &filterPage,
            &lfoPage,     &motionEnvelopePage, &fxPage,  &matrixPage,   &presetsPage};
}

juce::Component* SolvaneOrvinXAudioProcessorEditor::pageComponent (Page page)
{
    // Note the pairings that the names don't suggest: ensemble shows envPage, shape shows
    // morphPage, motion shows lfoPage.
    switch (page)
    {
        case Page::gesture:
            return &gesturePage;
        case Page::shape:
            return &morphPage;
        case Page::ensemble:
            return &envPage;
        case Page::env:
            return &envelopePage;
        case Page::filter:
            return &filterPage;
        case Page::motion:
            return &lfoPage;
        case Page::motionEnv:
            return &motionEnvelopePage;
        case Page::fx:
            return &fxPage;
        case Page::matrix:
            return &matrixPage;
        case Page::presets:
            return &presetsPage;
        case Page::main:
            break;
    }
    // Callers get nullptr for main and must skip it.
    return nullptr;
}

void SolvaneOrvinXAudioProcessorEditor::addChildrenInStackingOrder()
{
    for (auto* tab : tabButtons())
        addAndMakeVisible (*tab);
    for (auto* page : pageComponents())
        addAndMakeVisible (*page);
    for (auto* control : mainPageControls())
        addAndMakeVisible (*control);
}

void SolvaneOrvinXAudioProcessorEditor::makeAttachments()
{
    auto& state = processorRef.getValueTreeState();
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    // Each ID must name a parameter in the processor's state, or the attachment has nothing to
    // bind.
    gestureAttachment = std::make_unique<SliderAttachment> (state, "mainGesture", gestureOrb.getSlider());
    fieldAttachment = std::make_unique<SliderAttachment> (state, "mainField", fieldOrb.getSlider());
    ensembleCoreAttachment = std::make_unique<SliderAttachment> (state, "mainEnsembleCore", visionCore.getSlider());
    outputAttachment = std::make_unique<SliderAttachment> (state, "output", outputSlider);
    // The attachment installs the parameter's own text; the knob reads in decibels.
    outputSlider.textFromValueFunction = solvane::outputLevelText;

    const auto knobs = macroKnobs();
    // One index walks both lists; both hold 13 entries.
    for (size_t i = 0; i < knobs.size(); ++i)
        knobAttachments.push_back (std::make_unique<SliderAttachment> (state, knobParameterIds[i], knobs[i]->getSlider()));

    const std::array<juce::TextButton*, 4> toggles{&chorusToggle, &ensembleToggle, &dimensionToggle, &reverbToggle};
    for (size_t i = 0; i < toggles.size(); ++i)
        toggleAttachments.push_back (std::make_unique<ButtonAttachment> (state, toggleParameterIds[i], *toggles[i]));
}

// The smaller ratio, so the whole canvas fits: a 1770 x 1200 window gives min(1.5, 1.554) = 1.5.
float SolvaneOrvinXAudioProcessorEditor::getGuiScale() const
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    return juce::jmin (w / static_cast<float> (designWidth), h / static_cast<float> (designHeight));
}

juce::AffineTransform SolvaneOrvinXAudioProcessorEditor::getGuiTransform() const
{
    const auto s = getGuiScale();
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    // Centres the scaled canvas: for 1770 x 1200 at 1.5 the canvas is 1770 x 1158, so tx = 0 and
    // ty = (1200 - 1158) / 2 = 21.
    const auto tx = w / 2.0f - static_cast<float> (designWidth) * s / 2.0f;
    const auto ty = h / 2.0f - static_cast<float> (designHeight) * s / 2.0f;
    return juce::AffineTransform (s, 0.0f, tx, 0.0f, s, ty);
}

juce::AffineTransform SolvaneOrvinXAudioProcessorEditor::getMainGuiTransform() const
{
    // The header is shifted by 52 design units, scaled: the main controls and pages then use
    // coordinates that start just below the tab row.
    return getGuiTransform().translated (0.0f, static_cast<float> (headerHeight) * getGuiScale());
}

void SolvaneOrvinXAudioProcessorEditor::resized()
{
    // A window of no area has no usable transform: every child keeps what it had.
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    // Runs before the transforms are applied to the main-page controls below.
    layOutMainPageControls();

    const auto gui = getGuiTransform();
    // The tabs take the unshifted transform because they live in the header band.
    for (auto* tab : tabButtons())
        tab->setTransform (gui);

    const auto main = getMainGuiTransform();
    for (auto* page : pageComponents())
    {
        // Every page sits at the design origin at 1180 x 720; the transform alone places and
        // scales it.
        page->setBounds (0, 0, designWidth, pageAreaHeight);
        page->setTransform (main);
    }
    for (auto* control : mainPageControls())
        control->setTransform (main);

    if (aboutPanel != nullptr)
        aboutPanel->setBounds (getLocalBounds());
}

void SolvaneOrvinXAudioProcessorEditor::setActivePage (Page page)
{
    activePage = page;

    const auto tabs = tabButtons();
    // Only the tab whose page matches is lit; no notification, so setting the toggle state doesn't
    // fire a click.
    for (size_t i = 0; i < tabs.size(); ++i)
        tabs[i]->setToggleState (tabPages[i] == page, juce::dontSendNotification);

    setMainPageVisible (page == Page::main);

    // Starts at 1 to skip main, whose controls setMainPageVisible just handled; runs through 10.
    for (auto value = 1; value < pageCount; ++value)
        if (auto* component = pageComponent (static_cast<Page> (value)))
            component->setVisible (static_cast<Page> (value) == page);

    if (page == Page::presets)
        refreshPresetBrowser();

    // The about panel belongs to the main page, so leaving the main page closes it.
    if (page != Page::main)
    {
        if (aboutPanel != nullptr)
            aboutPanel->setVisible (false);
        aboutButton.toFront (true);
    }

    repaint();
}

void SolvaneOrvinXAudioProcessorEditor::setMainPageVisible (bool visible)
{
    for (auto* control : mainPageControls())
        control->setVisible (visible);
}

void SolvaneOrvinXAudioProcessorEditor::openAboutPanel()
{
    if (aboutPanel == nullptr)
        return;
    // Bounds are set again here in case the window changed size while the panel was hidden.
    aboutPanel->setBounds (getLocalBounds());
    aboutPanel->setVisible (true);
    aboutPanel->toFront (true);
}

void SolvaneOrvinXAudioProcessorEditor::closeAboutPanel()
{
    if (aboutPanel != nullptr)
        aboutPanel->setVisible (false);
    aboutButton.toFront (true);
}

void SolvaneOrvinXAudioProcessorEditor::timerCallback()
{
    updatePerformanceSegmentButtons();
    updatePerformanceRestrictedGui();

    // The preset can change without the editor: a host restoring a session or a snapshot.
    if (processorRef.getCurrentPresetChangeCount() != shownPresetChange)
        refreshPresetControls();

    // The knobs are only visible on the main page, so the work below is skipped on the other
    // pages.
    if (activePage != Page::main)
        return;

    const auto knobs = macroKnobs();
    for (size_t i = 0; i < knobs.size(); ++i)
        knobs[i]->setModulationAmount (processorRef.getModulationLedAmountForParameter (knobParameterIds[i]));

    repaint();
}
