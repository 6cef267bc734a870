// The information screen (library and database sizes) and the identity
// screen shown at start-up and on F10.
#pragma once

namespace kelvo {

// Build date and compiler, printed on the identity screen.
void setBuildInformation();
void showInformation();
void showIdentity();

} // namespace kelvo
