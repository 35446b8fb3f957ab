// Serves the built page on the loopback address only, for a person to play or for the
// browser test. A file's brotli or gzip copy (NAME.br, NAME.gz, made by pack.py) goes to a
// browser that takes it; every answer carries an ETag, so a visit checks its copies and fetches nothing
// that has not changed (the offline worker then serves them without asking at all). It also answers usage hits at /collect (they are counted and logged, not
// sent anywhere), so the page can be pointed at it with ?analytics-host=127.0.0.1:PORT.
//
// Usage: node proj.web/serve.js [--root build/web] [--port 8080]   (port 0 picks a free one)
"use strict";
const http = require("http");
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

/// Starts the server; resolves to { server, port, hits, files, answer } once it listens. Setting
/// `answer` to a function (response) => {...} makes it answer the next hits itself.
function startServer({ root, port = 0, quiet = false }) {
  const base = path.resolve(root);
  const hits = [];
  const files = [];  // the path of every file asked for, in order
  const state = { answer: null };
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    if (url.pathname !== "/collect") files.push(url.pathname);
    if (url.pathname === "/collect") {
      hits.push(url.search.slice(1));
      if (!quiet) console.log(`usage hit: ${url.search.slice(1)}`);
      if (state.answer) {
        state.answer(response);
        return;
      }
      response.writeHead(200, { "Content-Type": "text/plain", "Cache-Control": "no-store" });
      response.end("ok");
      return;
    }
    // Only files inside the root, by their plain path.
    let name;
    try {
      name = decodeURIComponent(url.pathname);
    } catch {
      name = "";
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.resolve(base, "." + path.posix.normalize("/" + name));
    if (!name || !file.startsWith(base + path.sep)) {
      response.writeHead(404).end();
      return;
    }
    const accepts = request.headers["accept-encoding"] || "";
    const encodings = [["br", ".br"], ["gzip", ".gz"]].filter(([name]) => new RegExp(`\\b${name}\\b`).test(accepts));
    const send = (bytes, encoding) => {
      const tag = `"${crypto.createHash("sha1").update(bytes).digest("base64url")}${encoding ? "-" + encoding : ""}"`;
      const headers = {
        "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
        "Cache-Control": "no-cache",
        ETag: tag,
        Vary: "Accept-Encoding",
      };
      if (request.headers["if-none-match"] === tag) {
        response.writeHead(304, headers).end();
        return;
      }
      if (encoding) headers["Content-Encoding"] = encoding;
      headers["Content-Length"] = bytes.length;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : bytes);
    };
    const plain = () => fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
        return;
      }
      send(bytes, null);
    });
    // The first copy there is of the encodings the browser takes, else the file itself.
    const tryEncoded = (at) => {
      if (at >= encodings.length) {
        plain();
        return;
      }
      const [encoding, suffix] = encodings[at];
      fs.readFile(file + suffix, (error, bytes) => (error ? tryEncoded(at + 1) : send(bytes, encoding)));
    };
    tryEncoded(0);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () =>
      resolve({ server, port: server.address().port, hits, files, set answer(f) { state.answer = f; } }));
  });
}

module.exports = { startServer };

if (require.main === module) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
  };
  const root = option("--root", path.join(__dirname, "..", "build", "web"));
  const port = Number(option("--port", "8080"));
  if (!fs.existsSync(path.join(root, "index.html"))) {
    console.error(`no page in ${root}: build it with proj.web/build.sh`);
    process.exit(1);
  }
  startServer({ root, port }).then(({ port: bound }) => {
    console.log(`Baby Care: http://127.0.0.1:${bound}/  (usage hits: http://127.0.0.1:${bound}/?analytics-host=127.0.0.1:${bound})`);
  }, (error) => {
    console.error(`cannot serve on 127.0.0.1:${port}: ${error.message}`);
    process.exit(1);
  });
}
