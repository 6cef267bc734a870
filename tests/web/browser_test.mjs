// Kelvo's page in Debian's headless Chromium, driven by puppeteer-core as a
// player would drive it: the identity screen, a typed move and the
// program's reply, a click on a square, the F1 menu, a game written to
// slot A00, the page reloaded and A00 read back, the games file exported
// and imported (and a wrong file refused), the text mirror equal to the
// screen at every step, settings kept with the console drawn as text and
// the beep, a long search live on the page and stopped by a right click,
// a second tab held back while the first runs, Quit, and the bench's node
// count in the browser.
//   node browser_test.mjs CHROMIUM PAGE_DIR WEB_BIN_DIR
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, existsSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { benchInPage, launchChromium, serve } from './chromium.mjs';

const [chromium, pageDir, binDir] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const started = Date.now();
const STEP_MS = 30000;

// The page, and the bench beside it, on the loopback.
const { origin, server } = await serve({ '/bench/bench.html': join(here, 'bench.html'),
                                         '/bench/': binDir, '/': pageDir });
const profile = mkdtempSync(join(tmpdir(), 'kelvo-chromium-'));
const downloads = mkdtempSync(join(tmpdir(), 'kelvo-downloads-'));
let browser = null;
let failed = false;
try {
  browser = await launchChromium(chromium, profile);
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  await page.setViewport({ width: 1024, height: 800 });

  const step = (what) => console.log(`${((Date.now() - started) / 1000).toFixed(1)}s ${what}`);
  const screen = () => page.evaluate(() => window.kelvo.screen());
  const state = () => page.evaluate(() => window.kelvo.state());
  const waitForScreen = async (text, what) => {
    try {
      await page.waitForFunction((t) => window.kelvo && window.kelvo.screen().join('\n').includes(t),
                                 { timeout: STEP_MS, polling: 50 }, text);
    } catch (error) {
      console.log((await screen()).join('\n'));
      throw new Error(`${what}: the screen never showed "${text}"`);
    }
  };
  const waitForState = async (pattern, what) => {
    try {
      await page.waitForFunction((p) => new RegExp(p, 'm').test(window.kelvo.state()),
                                 { timeout: STEP_MS, polling: 50 }, pattern.source);
    } catch (error) {
      console.log(await state());
      throw new Error(`${what}: the state never matched ${pattern}`);
    }
  };
  // What a screen reader gets is what the screen shows.
  const mirrorMatches = async (what) => {
    const [rows, mirror] = await page.evaluate(() => [window.kelvo.screen(), window.kelvo.mirror()]);
    assert.equal(rows.length, 25, `${what}: 25 rows`);
    assert.deepEqual(mirror, rows, `${what}: the text mirror differs from the screen`);
  };
  const moves = (text) => (/^moves:(.*)$/m.exec(text)[1].trim().split(/\s+/).filter(Boolean));

  // Step 1. The identity screen, under the page's title.
  await page.goto(`${origin}/index.html`);
  await waitForScreen('Nom du programme : KELVO', 'the identity screen');
  assert.equal(await page.title(), 'Kelvo');
  await mirrorMatches('the identity screen');
  step('identity screen');

  // Step 2. Any key shows the board; a typed move gets the program's reply.
  await page.keyboard.press('Space');
  await waitForScreen('Votre coup', 'the board');
  await page.keyboard.type('f5');
  await waitForState(/^count: 2$/, 'the reply to F5');
  const afterReply = await state();
  assert.equal(moves(afterReply)[0], 'F5');
  const reply = moves(afterReply)[1];
  await waitForScreen(`Derniers coups : F5 ${reply}`, 'the reply on the screen');
  await mirrorMatches('after the reply');
  step(`typed F5, the program replied ${reply}`);

  // Step 3. A click on a square where Black may play.
  const square = legalSquare(afterReply, 'X');
  const cell = cellOfSquare(await screen(), square);
  const box = await (await page.$('#picture')).boundingBox();
  await page.mouse.click(box.x + (cell.column - 0.5) * box.width / 80,
                         box.y + (cell.row - 0.5) * box.height / 25);
  await waitForState(new RegExp(`^moves: F5 ${reply} ${square}`), `the click on ${square}`);
  await waitForState(/^count: 4$/, 'the reply to the click');
  await mirrorMatches('after the click');
  step(`clicked ${square}`);

  // Step 4. The function menu, and out of it again.
  await page.keyboard.press('F1');
  await waitForScreen('Q : Quitte Kelvo', 'the F1 menu');
  await mirrorMatches('the F1 menu');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !window.kelvo.screen().join('\n').includes('Quitte Kelvo'),
                             { timeout: STEP_MS, polling: 50 });
  step('F1 menu');

  // Step 5. The game written to slot A00 under a title.
  const saved = moves(await state());
  await altKey(page, 'KeyE');
  await waitForScreen('A00', 'the list of slots');
  await page.keyboard.press('Enter');
  await waitForScreen('Partie choisie : A00', 'the title prompt');
  await page.keyboard.type('Dans le navigateur');
  await page.keyboard.press('Enter');
  await page.keyboard.type('O');
  await page.waitForFunction(() => !window.kelvo.screen().join('\n').includes('Partie choisie'),
                             { timeout: STEP_MS, polling: 50 });
  await mirrorMatches('after saving');
  step(`wrote ${saved.join(' ')} to A00`);

  // Step 6. The games file leaves the browser: the export downloads it.
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.click('#export');
  const exported = join(downloads, 'SOLK.PAR');
  for (let i = 0; i < 100 && !existsSync(exported); ++i) await new Promise((r) => setTimeout(r, 100));
  const bytes = readFileSync(exported);
  assert.equal(bytes.length, 56000, 'the exported games file');
  assert.equal(bytes.subarray(0, 18).toString('latin1'), 'Dans le navigateur');
  step('exported SOLK.PAR');

  // Step 7. The page reloaded: the kept folder still holds A00.
  await page.reload();
  await waitForScreen('Nom du programme : KELVO', 'the identity screen after the reload');
  await page.keyboard.press('Space');
  await waitForScreen('Votre coup', 'the board after the reload');
  await readSlotA00(page, waitForScreen);
  await waitForState(new RegExp(`^moves: ${saved.join(' ')}$`), 'slot A00 read back');
  await mirrorMatches('after reading A00');
  step('reloaded, read A00 back');

  // Step 8. A file that is no games file is refused, and A00 stays; the
  // exported file goes back in.
  const refused = await page.evaluate(() => window.kelvo.importGames(new Uint8Array(1000)));
  assert.equal(refused, 'Not imported: a games file holds 56000 bytes, this file 1000.');
  const damaged = Buffer.from(bytes);
  damaged[36] = 99; // a ply number beyond the move count in A00
  writeFileSync(join(downloads, 'damaged.PAR'), damaged);
  await (await page.$('#import')).uploadFile(join(downloads, 'damaged.PAR'));
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Not'),
                             { timeout: STEP_MS, polling: 50 });
  assert.equal(await page.$eval('#status', (e) => e.textContent),
               'Not imported: slot A00 of this file holds no sound game.');
  await (await page.$('#import')).uploadFile(exported);
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Imported: 1 game.',
                             { timeout: STEP_MS, polling: 50 });
  await page.reload();
  await waitForScreen('Nom du programme : KELVO', 'the identity screen after the import');
  await page.keyboard.press('Space');
  await waitForScreen('Votre coup', 'the board after the import');
  await readSlotA00(page, waitForScreen);
  await waitForState(new RegExp(`^moves: ${saved.join(' ')}$`), 'slot A00 after the import');
  step('import refused a wrong file and took the exported one');

  // Step 9. Settings saved in the browser are those of the next visit: the
  // beep on and the character console (drawn on the canvas as text).
  const pictureSize = () => page.evaluate(() => window.kelvo.pictureSize());
  assert.deepEqual(await pictureSize(), [640, 350], 'the graphics picture');
  await altKey(page, 'KeyC');
  await page.keyboard.type('B');
  await altKey(page, 'KeyC');
  await page.keyboard.type('G');
  await waitForScreen('┌───┬───┬', 'the board in the console');
  assert.deepEqual(await pictureSize(), [640, 200], 'the console picture');
  // The save asks for a confirmation in a box of the panel; once the box
  // is gone the settings are stored.
  const box33 = '┌' + '─'.repeat(33) + '┐';
  await altKey(page, 'KeyC');
  await page.keyboard.type('S');
  await waitForScreen(box33, 'the confirmation of the save');
  await page.keyboard.type('O');
  await page.waitForFunction((b) => !window.kelvo.screen().join('\n').includes(b),
                             { timeout: STEP_MS, polling: 50 }, box33);
  await page.reload();
  await waitForScreen('Nom du programme : KELVO', 'the identity screen after the settings');
  await page.keyboard.press('Space');
  await waitForScreen('┌───┬───┬', 'the console kept');
  assert.deepEqual(await pictureSize(), [640, 200], 'the console picture kept');
  await mirrorMatches('the console');
  await page.keyboard.type('f5');
  await waitForState(/^count: 2$/, 'the reply in the console');
  assert.ok(await page.evaluate(() => window.kelvo.beeps) >= 1, 'the reply beeps');
  await altKey(page, 'KeyC');
  await page.keyboard.type('G');
  await page.waitForFunction(() => window.kelvo.pictureSize()[1] === 350,
                             { timeout: STEP_MS, polling: 50 });
  step('settings kept: the beep and the console');

  // Step 10. A long search (level 5: two minutes a move, out of the opening
  // library) keeps the page live and stops at a right click.
  await altKey(page, 'KeyF');
  await page.keyboard.type('O');
  await waitForState(/^count: 0$/, 'a new game');
  await altKey(page, 'KeyN');
  await page.keyboard.type('5');
  await waitForState(/^level: 5$/, 'level 5');
  await altKey(page, 'KeyM');
  await page.keyboard.type('F5F4E3D6');
  await waitForState(/^count: 4$/, 'four plies by two players');
  await altKey(page, 'KeyM');
  await page.keyboard.type('C4');
  await waitForScreen('Noeuds:', 'the search display');
  // The node count on the screen moves on while the search runs.
  const first = /Noeuds:(\d+)/.exec((await screen()).join('\n'))[1];
  await page.waitForFunction((n) => /Noeuds:(\d+)/.exec(window.kelvo.screen().join('\n'))?.[1] !== n,
                             { timeout: STEP_MS, polling: 100 }, first);
  assert.equal(moves(await state()).length, 5, 'the search goes on');
  // Chromium hands a busy page the test's own commands late, so the wait
  // is long; still only half the two minutes the search would take.
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { button: 'right' });
  await page.waitForFunction(() => /^count: 6$/m.test(window.kelvo.state()),
                             { timeout: 60000, polling: 100 });
  step('a right click stopped the search');

  // Step 11. One tab at a time: a second tab waits while the first runs,
  // and starts with what the first saved once the first is closed.
  const second = await browser.newPage();
  second.on('pageerror', (error) => errors.push(error.message));
  await second.setViewport({ width: 1024, height: 800 });
  await second.goto(`${origin}/index.html`);
  await second.waitForFunction(() => window.kelvo.status().includes('another tab'),
                               { timeout: STEP_MS, polling: 50 });
  assert.equal(await second.evaluate(() => window.kelvo.started), false, 'the second tab waits');
  await page.close();
  await second.waitForFunction(
    () => window.kelvo.screen().join('\n').includes('Nom du programme : KELVO'),
    { timeout: STEP_MS, polling: 50 });
  await second.keyboard.press('Space');
  await second.waitForFunction(() => window.kelvo.screen().join('\n').includes('Votre coup'),
                               { timeout: STEP_MS, polling: 50 });
  await readSlotA00(second, async (text) => second.waitForFunction(
    (t) => window.kelvo.screen().join('\n').includes(t), { timeout: STEP_MS, polling: 50 }, text));
  await second.waitForFunction((p) => new RegExp(p, 'm').test(window.kelvo.state()),
                               { timeout: STEP_MS, polling: 50 }, `^moves: ${saved.join(' ')}$`);
  step('a second tab waited for the first and read A00');

  // Step 12. Quit ends the program and the page says so.
  await altKey(second, 'KeyQ');
  await second.waitForFunction(() => window.kelvo.screen().join('\n').includes('Quitter Kelvo ?'),
                               { timeout: STEP_MS, polling: 50 });
  await second.keyboard.type('O');
  await second.waitForFunction(() => window.kelvo.ended, { timeout: STEP_MS, polling: 50 });
  assert.equal(await second.evaluate(() => window.kelvo.status()),
               'Kelvo has ended. Reload the page to play again.');
  step('quit');

  // Step 13. The bench in the browser searches the signature's node count.
  const output = (await benchInPage(browser, origin, false)).join('\n');
  console.log(output);
  const expected = /^quick (\d+)$/m.exec(readFileSync(join(here, '../../bench/signature'), 'utf8'))[1];
  assert.equal(/^nodes (\d+)/m.exec(output)[1], expected, 'the quick bench in Chromium');
  step('bench in Chromium');

  assert.deepEqual(errors, [], 'errors on the page');
} catch (error) {
  failed = true;
  console.log(error.stack || String(error));
} finally {
  if (browser) await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
  rmSync(downloads, { recursive: true, force: true });
}
console.log(`browser test ${failed ? 'FAILED' : 'passed'} in ${((Date.now() - started) / 1000).toFixed(1)} s`);
process.exit(failed ? 1 : 0);

// --- helpers --------------------------------------------------------------

async function readSlotA00(page, waitForScreen) {
  await altKey(page, 'KeyL');
  await waitForScreen('Dans le navigateur', 'slot A00 in the list');
  await page.keyboard.press('Enter');
  await page.keyboard.type('O');
}

async function altKey(page, code) {
  await page.keyboard.down('Alt');
  await page.keyboard.press(code);
  await page.keyboard.up('Alt');
}

// A square ("C4") where `side` (X or O) may play on the board of a state.
function legalSquare(text, side) {
  const lines = text.split('\n');
  const at = lines.indexOf('board:');
  const board = lines.slice(at + 1, at + 9);
  const other = side === 'X' ? 'O' : 'X';
  for (let row = 0; row < 8; ++row) {
    for (let column = 0; column < 8; ++column) {
      if (board[row][column] !== '.') continue;
      for (const [dr, dc] of [[-1, -1], [-1, 0], [-1, 1], [0, -1], [0, 1], [1, -1], [1, 0], [1, 1]]) {
        let r = row + dr, c = column + dc, seen = 0;
        while (r >= 0 && r < 8 && c >= 0 && c < 8 && board[r][c] === other) { r += dr; c += dc; ++seen; }
        if (seen > 0 && r >= 0 && r < 8 && c >= 0 && c < 8 && board[r][c] === side) {
          return 'ABCDEFGH'[column] + String(row + 1);
        }
      }
    }
  }
  throw new Error('no legal square');
}

// The text cell (1-based) of a square, found from the board's labels.
function cellOfSquare(rows, square) {
  const header = rows.findIndex((row) => /^\s+A {3}B {3}C/.test(row));
  const column = rows[header].indexOf(square[0]) + 1;
  const row = rows.findIndex((line) => line.startsWith(` ${square[1]} `)) + 1;
  assert.ok(header >= 0 && column > 0 && row > 0, `the cell of ${square}`);
  return { column, row };
}
