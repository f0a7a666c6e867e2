// A static server for the browser build on 127.0.0.1 (an ephemeral port): node tests/web/serve.js DIR
// prints "http://127.0.0.1:PORT/" once it listens.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const kTypes = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".png": "image/png", ".webmanifest": "application/manifest+json",
};

function serve(root, port = 0) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    const url = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.resolve(base, "." + (url.endsWith("/") ? url + "index.html" : url));
    if (!file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {"Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
                               "Cache-Control": "no-cache"});
      response.end(bytes);
    });
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

module.exports = {serve};

if (require.main === module) {
  serve(process.argv[2] || ".", Number(process.argv[3] || 0))
      .then((server) => console.log("http://127.0.0.1:" + server.address().port + "/"));
}
