// Setting up any position as the start of a new game record.
#pragma once

namespace kelvo {

void editPosition();

} // namespace kelvo
