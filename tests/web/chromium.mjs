// What the browser checks share: a static server on the loopback for the
// page and the bench, and Debian's Chromium started headless with a
// profile of its own and nothing reaching out to the network.
import { createServer } from 'node:http';
import { existsSync, readFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// Serves files by URL prefix: routes maps a prefix ("/bench/") to a folder,
// or a whole path to a file. Resolves to the server's origin and the server.
export async function serve(routes) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    let file = null;
    if (path in routes && !routes[path].endsWith('/')) file = routes[path];
    for (const [prefix, folder] of Object.entries(routes)) {
      if (file === null && prefix.endsWith('/') && path.startsWith(prefix)) {
        file = join(folder, path.slice(prefix.length) || 'index.html');
      }
    }
    if (file === null || path.includes('..') || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { origin: `http://127.0.0.1:${server.address().port}`, server };
}

export function launchChromium(executablePath, userDataDir) {
  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  // Chromium refuses to start as root with its sandbox.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath, headless: true, args, userDataDir });
}

// Runs kelvo-bench in a page (bench.html) and gives its output lines.
export async function benchInPage(browser, origin, full) {
  const page = await browser.newPage();
  await page.goto(`${origin}/bench/bench.html${full ? '?full' : ''}`);
  await page.waitForFunction(() => window.benchDone === true, { timeout: 0, polling: 200 });
  const lines = await page.evaluate(() => window.benchOutput);
  await page.close();
  return lines;
}
