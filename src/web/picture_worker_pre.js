// The picture worker's program stopping (its WebAssembly did not load, or it failed) must reach
// the page, which then makes the worker's pictures another way: an error thrown in a turn of its
// own (not inside a promise) is reported to the page's Worker object.
Module['onAbort'] = function (what) {
  setTimeout(function () { throw new Error('the picture worker stopped: ' + what); }, 0);
};
