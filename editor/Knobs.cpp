/*
 * Builds the twelve rotary knobs from one table of parameter, face, size and relative centre, and
 * lays them out from the same table on resize. The constructor gives each knob the look-and-feel
 * of its face, adds it and then binds it to its parameter. resized sizes each knob as a fraction
 * of this component and then centres it.
 */
#include "editor/Knobs.h"

#include "processor/ParameterIds.h"

namespace
{
enum class Face
{
    bigFace,
    mediumFace,
    smallFace
};

// Holds one knob's parameter and face, with its size and centre given as fractions of the
// component's width and height.
struct KnobPlace
{
    const char* parameterId;
    Face face;
    float width;
    float height;
    float centreX;
    float centreY;
};

// Index order is the order of construction and of stacking (later knobs lie on top).
constexpr std::array<KnobPlace, Knobs::numKnobs> knobTable{{
    {ParameterIds::trim, Face::mediumFace, 0.04f, 0.23f, 0.069f, 0.49f},
    {ParameterIds::inputTube, Face::smallFace, 0.04f, 0.2f, 0.1315f, 0.465f},
    {ParameterIds::freqTube, Face::bigFace, 0.08f, 0.34f, 0.2f, 0.465f},
    {ParameterIds::qTube, Face::bigFace, 0.08f, 0.34f, 0.2795f, 0.465f},
    {ParameterIds::gainTube, Face::bigFace, 0.08f, 0.34f, 0.359f, 0.465f},
    {ParameterIds::outputTube, Face::smallFace, 0.04f, 0.2f, 0.4265f, 0.465f},
    {ParameterIds::inputSolid, Face::smallFace, 0.04f, 0.2f, 0.5675f, 0.465f},
    {ParameterIds::freqSolid, Face::bigFace, 0.08f, 0.34f, 0.6332f, 0.465f},
    {ParameterIds::qSolid, Face::bigFace, 0.08f, 0.34f, 0.715f, 0.465f},
    {ParameterIds::gainSolid, Face::bigFace, 0.08f, 0.34f, 0.795f, 0.465f},
    {ParameterIds::outputSolid, Face::smallFace, 0.04f, 0.2f, 0.859f, 0.465f},
    {ParameterIds::master, Face::mediumFace, 0.04f, 0.23f, 0.918f, 0.505f},
}};
} // namespace

Knobs::Knobs(PluginAudioProcessor& processorToUse) : processor(processorToUse)
{
    for (size_t i = 0; i < knobTable.size(); ++i)
    {
        const auto& place = knobTable[i];
        sliders[i] = std::make_unique<juce::Slider>(juce::Slider::RotaryHorizontalVerticalDrag,
                                                    juce::Slider::NoTextBox);
        // The switch covers every face, so every slider gets a look-and-feel.
        switch (place.face)
        {
        case Face::bigFace:
            sliders[i]->setLookAndFeel(&bigKnobLookAndFeel);
            break;
        case Face::mediumFace:
            sliders[i]->setLookAndFeel(&mediumKnobLookAndFeel);
            break;
        case Face::smallFace:
            sliders[i]->setLookAndFeel(&smallKnobLookAndFeel);
            break;
        }
        addAndMakeVisible(*sliders[i]);
        // Each attachment is created after its slider is added, one per slider at the same index.
        attachments[i] = std::make_unique<tarnwick::SliderAttachment>(processor.valueTreeState,
                                                                      place.parameterId, *sliders[i]);
    }
}

Knobs::~Knobs() = default;

void Knobs::resized()
{
    for (size_t i = 0; i < knobTable.size(); ++i)
    {
        const auto& place = knobTable[i];
        // The size must be set before the centre, because centring keeps the current size. In a
        // 1000 by 400 component, the freqTube knob becomes 80 by 136, centred at 200, 186.
        sliders[i]->setBoundsRelative(0.0f, 0.0f, place.width, place.height);
        sliders[i]->setCentreRelative(place.centreX, place.centreY);
    }
}
