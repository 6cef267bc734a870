// The editor of the three evaluation coefficients.
#pragma once

#include <cstdint>

namespace kelvo {

extern int16_t coefficientWorkingCopy[3];

void editCoefficients();
void showCoefficientNames(int selected);
void showCoefficientValues();

} // namespace kelvo
