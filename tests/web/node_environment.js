// Put at the head of the unit-test suites that run under node: the
// program's environment (which emscripten keeps apart from node's) gets
// node's TMPDIR, so that each suite makes its scratch folders where its
// runner says. The wasm C library names temporary folders from a clock
// that does not move between tries, so suites that run side by side in
// one folder would pick the same names.
Module.preRun = (Module.preRun || []).concat([function () {
  if (process.env.TMPDIR) ENV.TMPDIR = process.env.TMPDIR;
}]);
