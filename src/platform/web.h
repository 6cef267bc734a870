// The web backend: the program in a browser page, compiled to WebAssembly.
// The picture (the graphics surface, or the console drawn in the 8 x 8
// font) goes onto the page's canvas, the console's rows into a text mirror
// that screen readers follow, keys and clicks come from the page, and the
// SOLK.* files live in a folder that the browser keeps (IndexedDB).
//
// Waiting yields to the browser: waitForInput sleeps until the page hands
// in a key or a click (or the time runs out), and a search that polls the
// keyboard gives the browser a moment whenever 100 ms have passed since it
// last had one, so the page repaints and Escape or a right click reach it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kelvo {

// Makes the web backend the active one: the browser's folder (mounted and
// loaded by the page before the program starts) becomes the current
// directory and receives the shipped SOLK.BIB and SOLK.OVR where it holds
// none or older ones. False when the folder cannot be used.
bool startWebPlatform();

// What the page's window.kelvo.state() answers: the game as key: value
// lines. Until one is given, nothing.
void setWebStateProvider(std::string (*provider)());

// A file the user hands to the page for SOLK.PAR: the handler checks it,
// stores it when it is sound, and returns the sentence the page shows.
void setWebImportHandler(std::string (*handler)(const uint8_t* bytes, size_t count));

} // namespace kelvo
