// What the browser test and the measurements share: their command-line options, the build
// folder they serve and the Chromium they drive.
"use strict";
const path = require("path");

const args = process.argv.slice(2);
/** The value after `name` on the command line, or `fallback`. */
function option(name, fallback) {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
}

module.exports = {
  option,
  root: path.resolve(option("--root", path.join(__dirname, "..", "..", "build", "web"))),
  chromium: process.env.BABY_CHROMIUM || "/usr/bin/chromium",
};
