// The editor of the three evaluation coefficients.
#pragma once

#include <cstdint>

extern int16_t coefficientWorkingCopy[3];

void editCoefficients();
void showCoefficientNames(int selected);
void showCoefficientValues();
