// Setting up any position as the start of a new game record.
#pragma once

void editPosition();
