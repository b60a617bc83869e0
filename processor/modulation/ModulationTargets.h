#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The modulation target table: row 0 is "Off", rows 1..206 name one continuous
// parameter each. A slot's target choice index is the row number.
struct MatrixTargetDescriptor
{
    const char* displayName;
    const char* parameterID;
    float depthScale;
};

namespace solvane
{
constexpr int modulationTargetRowCount = 207;
constexpr int modulationSourceCount = 12;

const std::array<MatrixTargetDescriptor, modulationTargetRowCount>& getMatrixTargetDescriptors() noexcept;
const std::array<const char*, modulationSourceCount>& getMatrixSourceNameTable() noexcept;

// The row 1..206 whose parameter ID equals parameterID, or 0 (none, null or empty).
int findTargetRow (const char* parameterID) noexcept;

// The 207 display names in row order, as the matrix target choice lists use them.
juce::StringArray makeSolvaneTargetNames();
} // namespace solvane
