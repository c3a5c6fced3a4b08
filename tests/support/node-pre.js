// Prepended to the test suites built for Node. This emscripten's loader
// fetches the .wasm whenever a fetch function exists, and Node's own fetch
// refuses a file path; without one, the loader reads the file.
var fetch = undefined;
