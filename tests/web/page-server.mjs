// The web build's pages on 127.0.0.1 for the tests and the benchmarks: /NAME/FILE is FILE of the
// page folder NAME (index.html when no file is named), and every name of `inputs` (an input
// script) is served beside every page, as a page's ?replay=FILE asks for it.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const types = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm"};

// Resolves to {server, base}: base is the server's address ending in "/".
export async function servePages(pages, inputs = {}) {
  const server = http.createServer((request, response) => {
    const parts = new URL(request.url, "http://page").pathname.split("/");
    const folder = pages[parts[1]];
    const rest = parts.slice(2).join("/") || "index.html";
    // normalize("/" + rest) keeps a request inside its page's folder.
    const file = inputs[rest] || (folder && path.join(folder, path.normalize("/" + rest)));
    fs.readFile(file || "", (error, data) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, {"Content-Type": types[path.extname(file)] || "application/octet-stream"});
      response.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {server, base: `http://127.0.0.1:${server.address().port}/`};
}
