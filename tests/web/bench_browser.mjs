// kelvo-bench of the web build in headless Chromium: prints its lines as
// the native bench prints them.
//   node bench_browser.mjs CHROMIUM WEB_BIN_DIR [--quick]
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { benchInPage, launchChromium, serve } from './chromium.mjs';

const [chromium, binDir, option] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const { origin, server } = await serve({ '/bench/bench.html': join(here, 'bench.html'),
                                         '/bench/': binDir });
const profile = mkdtempSync(join(tmpdir(), 'kelvo-chromium-'));
let browser = null;
try {
  browser = await launchChromium(chromium, profile);
  for (const line of await benchInPage(browser, origin, option !== '--quick')) console.log(line);
} finally {
  if (browser) await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
